#pragma once
// A class card of the upgrade screen: its background by rarity, the hero's portrait at its prestige
// look and its badge when the next level is affordable.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/UpgrdBtnStt.h"

class UpgradeInfor;

class UnitCardUI : public engine::Component {
public:
    int m_UnitClass = 0;
    int id = 0;
    Rarity m_Rarity = Rarity::COMMON;
    engine::Ref<engine::Button> cardBtn;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> img_UnitIcon;
    engine::Ref<engine::Image> img_Lock;
    engine::Ref<engine::Text> txt_Rarity;
    engine::Ref<engine::SceneObject> go_NotiNewUnit;
    UpgradeInfor* upgradeInfor = nullptr;
    std::array<engine::Vec4, 2> cardStt{}; // [0] normal, [1] selected

    // Interactable, the prestige look, the portrait and the background; the badge of an unlocked class.
    void UpdateUnlockUnitOnStart();
    // Badge when the gold covers the next level (which also lights the main screen's badge).
    void CheckNewUnit();
    void SetBgSprite(bool selected);

    // The rarity's card colour and its label colour.
    static engine::Vec4 RarityColor(Rarity r);
};
