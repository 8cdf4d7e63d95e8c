#pragma once
// One of the special reward's three items: a hero, a second item or a sum of gold, with its picture.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SpecialRewardItem : public engine::Component {
public:
    static constexpr int kGoldId = -2;

    engine::Ref<engine::Image> img_Background;
    engine::Ref<engine::Image> img_Icon;
    engine::Ref<engine::Text> txt_Number;
    // An inventory item id (0-3 weapons, 4-11 heroes) or kGoldId.
    int id = kGoldId;
    int level = 0;
    int amount = 0;

    void SetItem(int itemId, int itemLevel, int itemAmount);
    // Gold goes to the balance and the HUD; an item goes `amount` times into the inventory.
    void Claim();
};
