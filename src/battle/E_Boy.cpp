/*
 * Dresses the Boy's extra renderers, whose material is written twice during an enable.
 */
#include "battle/E_Boy.h"

#include "battle/UnitMaterials.h"

void E_Boy::OnEnable() {
    // This reaches SetupModelByPresLv below, which applies materials[0], so the enemy material has
    // to follow it.
    CommonEnable();
    for (auto& r : skinmesh_MiscAppearance) {
        if (r) r->SetMaterials({UnitMaterials::kEnemy});
    }
}

void E_Boy::SetupModelByPresLv(int presLv) {
    for (auto& r : skinmesh_MiscAppearance) {
        if (r && !materials.empty()) r->SetMaterials({materials[0]});
    }
    E_Unit::SetupModelByPresLv(presLv);
}
