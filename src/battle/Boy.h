#pragma once
// The Boy hero: extra renderers (cap, shoes) that follow the body material.
#include <vector>

#include "battle/P_Unit.h"

class Boy : public P_Unit {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> skinmesh_MiscAppearance;

    void OnEnable() override;
    void SetupModelByPresLv(int presLv) override;
};
