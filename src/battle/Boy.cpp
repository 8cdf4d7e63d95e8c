#include "battle/Boy.h"

#include "battle/UnitMaterials.h"

void Boy::OnEnable() {
    P_Unit::OnEnable();
    for (auto& r : skinmesh_MiscAppearance) {
        if (r) r->SetMaterials({UnitMaterials::kEnemy});
    }
}

void Boy::SetupModelByPresLv(int presLv) {
    for (auto& r : skinmesh_MiscAppearance) {
        if (r && !materials.empty()) r->SetMaterials({materials[0]});
    }
    P_Unit::SetupModelByPresLv(presLv);
}
