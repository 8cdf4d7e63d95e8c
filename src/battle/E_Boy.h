#pragma once
// The Boy enemy: the Boy's extra renderers in the enemy look.
#include <vector>

#include "battle/E_Unit.h"

class E_Boy : public E_Unit {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> skinmesh_MiscAppearance;

    void OnEnable() override;
    void SetupModelByPresLv(int presLv) override;
};
