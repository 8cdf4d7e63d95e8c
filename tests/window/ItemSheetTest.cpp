// Every item of the game as the inventory tile shows it: the four weapon chains and the eight hero
// classes at the nine levels, and each class's five prestige looks. Neighbouring levels must look
// different. With BRAWLMORE_ITEM_SHEET=file.png the sheet is written out (docs/screenshots/items.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "app/ItemSprites.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/ItemColors.h"
#include "scenes/ui/Widgets.h"

namespace windowtest {
namespace {

// Canvas units; the sheet is a phone screen, drawn at 1080 x 1920.
constexpr int kW = 1080, kH = 1920;
constexpr float kTile = 88, kPitch = 96;
constexpr float kLeft = 150;   // left edge of the level columns
constexpr float kTop = 200;    // top of the first row
constexpr float kLooks = 1440; // top of the prestige rows: a column per hero class, a row per look
const char* kRows[12] = {"HAMMER",  "BOMB",  "SWORD", "GUN",    "BOY",     "BRUSKER",
                         "WARRIOR", "NINJA", "SUMO",  "VIKING", "DOLLARO", "HOLIGAN"};

// Canvas offset from the centre of the point (x, y) measured from the top-left corner.
Vec2 At(float x, float y) {
    return {x - kW * 0.5f, kH * 0.5f - y};
}

struct Cell {
    Ref<SceneObject> tile;
    int id = 0, level = 0;
};

TEST(ItemSheet, EveryLevelOfEveryItemLooksDifferentFromTheNext) {
    Screen::Reset();
    ItemSprites::Register();
    std::vector<Cell> cells;
    auto build = [&](Scene& scene) {
        SceneObject* root = scene.CreateObject("Items");
        root->AddComponent<Canvas>();
        root->AddComponent<Image>()->color = widgets::color::Hex(0x2A2D3E);
        widgets::Label(scene, root, "txt_Title", At(kW * 0.5f, 70), {1200, 100}, "ITEMS", 72);
        for (int lv = 0; lv < 9; ++lv)
            widgets::Label(scene, root, "txt_Lv" + std::to_string(lv),
                           At(kLeft + kPitch * (static_cast<float>(lv) + 0.5f), 160), {kPitch, 50},
                           "Lv." + std::to_string(lv + 1), 32, ItemColors::Level(lv));
        widgets::Label(scene, root, "txt_Looks", At(kW * 0.5f, kLooks - 40), {900, 50}, "PRESTIGE LOOKS", 36,
                       widgets::color::Gold());
        for (int look = 0; look < 5; ++look)
            widgets::Label(scene, root, "txt_Look" + std::to_string(look),
                           At(kLeft * 0.5f + 4, kLooks + kPitch * (static_cast<float>(look) + 0.5f)),
                           {140, 50}, "LOOK " + std::to_string(look + 1), 24, widgets::color::White());
        for (int id = 0; id < 12; ++id) {
            const float y = kTop + kPitch * (static_cast<float>(id) + 0.5f);
            widgets::Label(scene, root, "txt_Row" + std::to_string(id), At(kLeft * 0.5f + 4, y), {140, 50},
                           kRows[id], 24, widgets::color::White());
            const bool hero = id >= 4;
            for (int lv = 0; lv < 9; ++lv) {
                widgets::ItemTile t = widgets::MakeItemTile(
                    scene, root, "item_" + std::to_string(id) + "_" + std::to_string(lv),
                    At(kLeft + kPitch * (static_cast<float>(lv) + 0.5f), y), kTile, "slot_frame", "");
                t.lock->SetActive(false);
                t.lockFront->SetActive(false);
                t.background->sprite = "bg_item_" + std::to_string(id);
                t.icon->sprite = hero ? "hero_" + std::to_string(id - 4) + "_0"
                                      : "weapon_" + std::to_string(id) + "_" + std::to_string(lv);
                // As WeaponInventory shows an item: "Lv.n" for weapons, the bare number for heroes.
                SceneObject* badge = hero ? t.numberBadge : t.levelBadge;
                badge->SetActive(true);
                (hero ? t.numberText : t.levelText)->text =
                    hero ? std::to_string(lv + 1) : "Lv." + std::to_string(lv + 1);
                badge->GetComponent<Image>()->color = ItemColors::Level(lv);
                cells.push_back({t.root, id, lv});
            }
            if (!hero) continue;
            for (int look = 0; look < 5; ++look) {
                widgets::ItemTile t = widgets::MakeItemTile(
                    scene, root, "look_" + std::to_string(id) + "_" + std::to_string(look),
                    At(kLeft + 8 + 112 * (static_cast<float>(id - 4) + 0.5f),
                       kLooks + kPitch * (static_cast<float>(look) + 0.5f)),
                    kTile, "slot_frame", "");
                t.lock->SetActive(false);
                t.lockFront->SetActive(false);
                t.background->sprite = "bg_item_" + std::to_string(id);
                t.icon->sprite = "hero_" + std::to_string(id - 4) + "_" + std::to_string(look);
                cells.push_back({t.root, id, 100 + look});
            }
        }
    };
    EngineConfig cfg;
    cfg.screenWidth = kW;
    cfg.screenHeight = kH;
    FrontEndOptions o;
    o.window.hidden = true;
    o.window.width = kW;
    o.window.height = kH;
    o.audio = false;
    o.samples = 4;
    SceneWindow sheet;
    std::string error;
    ASSERT_TRUE(sheet.Open(build, cfg, o, error)) << error;
    sheet.harness->StepFrame();
    FrameImage img = sheet.Capture("BRAWLMORE_ITEM_SHEET");

    // A tile's pixels, badges included.
    auto pixels = [&](const Cell& c) {
        UiRect r = ImageRect(*sheet.window, *c.tile);
        std::vector<Vec3> out;
        int x0 = static_cast<int>(r.min.x), y0 = static_cast<int>(r.min.y);
        int n = static_cast<int>(r.Width());
        for (int y = 0; y < n; y += 2)
            for (int x = 0; x < n; x += 2)
                out.push_back(Vec3(img.Pixel(x0 + x, y0 + y)));
        return out;
    };
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        const Cell &a = cells[i], &b = cells[i + 1];
        if (a.id != b.id || (a.level < 100) != (b.level < 100)) continue;
        auto pa = pixels(a), pb = pixels(b);
        ASSERT_EQ(pa.size(), pb.size());
        // The share of the tile that changes visibly.
        size_t changed = 0;
        for (size_t p = 0; p < pa.size(); ++p)
            changed += glm::length(pa[p] - pb[p]) > 0.2f ? 1 : 0;
        const double share = static_cast<double>(changed) / static_cast<double>(pa.size());
        // A hero's drawing is its prestige look: its levels differ by the badge, its looks by what the
        // hero wears; a weapon's whole tile changes.
        const double least = a.id < 4 ? 0.3 : 0.012;
        EXPECT_GT(share, least) << a.tile->Name() << " and " << b.tile->Name() << " look alike";
    }
    sheet.Close();
    Screen::Reset();
}

} // namespace
} // namespace windowtest
