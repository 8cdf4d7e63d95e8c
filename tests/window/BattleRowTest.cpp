// The battle weapon row draws its items: inside a dealt button's icon the item's own colour shows
// (the class colour of a hero, the level rung of a weapon), not the button's bare background.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/ScriptRunner.h"
#include "engine/ui/UiQuery.h"
#include "game/GameManager.h"
#include "inventory/Button_Weapon.h"
#include "inventory/ItemColors.h"
#include "inventory/WeaponManager.h"

namespace windowtest {
namespace {

// The dark card of the item background sprites (ItemSprites' "item_bg" inner colour).
const Vec4 kCard{0.16f, 0.17f, 0.24f, 1.0f};

TEST(BattleRow, WeaponButtonsShowTheirItemsIcons) {
    int buttons = 0;
    ScriptResult run = RunWithFrameChecks(
        "give 1 3\ntap Btn_InventPopup\ndrag slot_10 slot_4\ntap btn_CloseInventory\nfight\nwait 1\n"
        "check_frame\n",
        "battle row",
        [&](const GameFrame& f) {
            const FrameImage& img = f.image;
            WeaponManager* wm = WeaponManager::Instance();
            for (Button_Weapon* b : wm->buttonSlot_Weapons) {
                const std::string name =
                    b == wm->slot_Next ? "slot_Next" : "weapon_" + std::to_string(b->index);
                SCOPED_TRACE(name + " showing " + std::to_string(b->id_Weapon) + "," +
                             std::to_string(b->level_Weapon));
                if (b->id_Weapon < 0) {
                    ADD_FAILURE() << "nothing dealt";
                    continue;
                }
                SceneObject* o = UiFind(f.harness.GetScene(), name);
                if (!o) {
                    ADD_FAILURE() << "not on screen";
                    continue;
                }
                Vec2 c = f.ToImage(*UiScreenCenter(*o));
                const float size = (b == wm->slot_Next ? 130.0f : 200.0f) * f.unit;
                const Vec4 item = WeaponManager::IsCharacter(b->id_Weapon)
                                      ? ItemColors::Hero(b->id_Weapon)
                                      : ItemColors::Level(b->level_Weapon);
                // The icon's own tile, at its right edge (clear of the drawing in its middle; the image's y
                // runs down, the icon sits 6 units above the button's centre).
                Vec2 inIcon = c + Vec2(0.27f * size, -0.03f * size);
                // Between the icon and the button's rim: the background card.
                Vec2 inCard = c + Vec2(0.41f * size, -0.03f * size);
                EXPECT_GT(RegionMatch(img, inIcon, 2, item), 0.6f) << "the icon does not show";
                EXPECT_LT(RegionMatch(img, inIcon, 2, kCard), 0.2f)
                    << "a blank panel where the icon should be";
                EXPECT_GT(RegionMatch(img, inCard, 2, kCard), 0.6f) << "the button's background is missing";
                ++buttons;
            }
        },
        // A full pool, so no cost shade lies over the buttons.
        [](Harness&) {
            GameManager::Instance()->mana = static_cast<float>(GameManager::Instance()->maxMana);
        });
    EXPECT_EQ(run.rc, ScriptRunner::kOk);
    EXPECT_EQ(buttons, 5) << "four row buttons and the preview";
}

} // namespace
} // namespace windowtest
