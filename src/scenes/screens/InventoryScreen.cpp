/*
 * Creates the WeaponManager and builds the inventory popup around it: the equipment and merge
 * pages behind two tabs, the scrolling bag, the claim and row purchase popups, and the icon that
 * follows a drag. Tiles from the widget helpers become WeaponInventory slots, and their order in
 * the manager's list is their slot number, so equipment has to be built before the bag. The drag
 * icon must exist before the merge page, which copies its pointer. Clicks go to the manager, while
 * opening and closing belong to UIManager, which must already exist.
 */
#include "scenes/screens/InventoryScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiTrigger.h"
#include "inventory/ButtonMerger.h"
#include "inventory/OpenNewSlot.h"
#include "inventory/StarCraft.h"
#include "inventory/TipSimpleLock.h"
#include "inventory/UIUnitDrag.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace InventoryScreen {

namespace {
using engine::Vec2;
using widgets::color::Hex;

// Keep the bag part a multiple of five: the row count comes from an integer division, so a partial
// row would get tiles but no scroll height.
constexpr int kSlots = 58;       // 8 equipment + 10 rows of five
// This is a slot index, not a count: 28 less the 8 equipment slots leaves 20 open bag slots, or
// four rows.
constexpr int kOpenGrid = 28;    // slots 8 ... 27 open
constexpr float kGridTile = 160; // rows are 175 apart
constexpr float kEquipTile = 170;
// Spaces columns as well as rows. It is the manager's own constant, so rows it adds or moves later
// line up with the ones built here.
constexpr float kPitch = WeaponManager::kRowHeight;
const Vec2 kPanelSize{1000, 1600};
const Vec2 kPanelPos{0, -60};

// Lives on Build's stack and holds references. Click handlers outlive it, so they copy a
// WeaponManager pointer and must not capture the Builder.
struct Builder {
    engine::Scene& scene;
    WeaponManager& wm;
};

// Binds a tile's parts to a new slot component.
WeaponInventory* BindSlot(const widgets::ItemTile& t, TypeInventory type, int indexWeapon, bool grid) {
    auto* slot = t.root->AddComponent<WeaponInventory>();
    slot->type = type;
    // Equipment slots carry their place, 0 to 7; bag slots and row templates carry -1.
    slot->indexWeapon = indexWeapon;
    slot->g_Content = t.content;
    slot->img_State = t.frame;
    slot->img_Background = t.background;
    slot->img_Weapon = t.icon;
    slot->g_level = t.levelBadge;
    slot->txt_level = t.levelText;
    slot->g_number = t.numberBadge;
    slot->txt_number = t.numberText;
    slot->g_lock = t.lock;
    slot->g_lockFront = t.lockFront;
    slot->g_new = t.newMark;
    slot->g_suggest = t.suggestGlow;
    slot->g_mergeHighlight = t.highlight;
    // The pulse starts disabled, and the slot keeps it in anim so that the highlight can be
    // switched on later.
    auto* pulse = t.root->AddComponent<MergeHighlightPulse>();
    pulse->SetEnabled(false);
    slot->anim = pulse;
    // Slot and trigger point at each other, so both links have to be set together.
    auto* trigger = t.root->AddComponent<InventoryTrigger>();
    trigger->slot = slot;
    slot->trigger = trigger;
    // Grid slots meet the visible window of the scrolling grid.
    if (grid) t.root->AddComponent<engine::UiTrigger>();
    return slot;
}

// The level-lock overlay: covers the slot, a small padlock over "LV n"; a tap tells the level.
void AddLevelLockTip(Builder& b, WeaponInventory& slot, float size) {
    // The overlay's measures are drawn for a 180 tile and scaled from there. On a 160 bag tile k
    // is about 0.89, which makes the level pill about 99.6 wide instead of 112.
    const float k = size / 180.0f;
    engine::Image* cover = widgets::Picture(b.scene, &slot.Owner(), "simpleLock", {0, 0}, {size, size},
                                            "slot", Hex(0x15161F, 0.86f), true);
    engine::SceneObject* o = &cover->Owner();
    widgets::Picture(b.scene, o, "img_simpleLock", {0, 22 * k}, {size * 0.4f, size * 0.4f}, "lock",
                     widgets::color::Locked());
    engine::Image* pill = widgets::Picture(b.scene, o, "g_simpleLockLevel", {0, -44 * k}, {112 * k, 46 * k},
                                           "bar", Hex(0x15161F));
    auto* tip = o->AddComponent<TipSimpleLock>();
    tip->txt_levelUnlock = widgets::Label(b.scene, &pill->Owner(), "txt_levelUnlock", {0, 0},
                                          {112 * k, 46 * k}, "LV 1", 32 * k, widgets::color::Gold());
    o->AddComponent<engine::Button>()->AddListener([tip] { tip->OnClick(); });
    // Slots that don't get this overlay, the bag slots from kOpenGrid on and the row templates,
    // leave simpleLock unset, so code that reads it has to allow for that.
    slot.simpleLock = tip;
    o->SetActive(false);
}

// Id -1 asks the manager for the look of a slot with no item. The background also depends on the
// slot's type, so BindSlot has to run first.
void ShowEmpty(WeaponManager& wm, WeaponInventory& slot) {
    slot.img_Background->sprite = wm.GetColor(-1, 0, slot.type);
    slot.img_Weapon->sprite = wm.GetSprite(-1, 0, false);
}

// Two rows of four: the heroes that fight and the weapons the battle row deals.
void BuildEquipment(Builder& b, engine::SceneObject* card) {
    const char* headers[2] = {"HEROES", "WEAPONS"};
    for (int row = 0; row < 2; ++row) {
        float y = row == 0 ? 100.0f : -110.0f;
        widgets::Label(b.scene, card, std::string("txt_Equip") + headers[row], {-365, y}, {200, 60},
                       headers[row], 36, Hex(0xC9CCE0));
        for (int c = 0; c < 4; ++c) {
            // Heroes take 0 to 3 and weapons 4 to 7. Row 1, column 2 is slot 6, placed at x = -150
            // + 2 * 190 = 230, y = -110.
            int index = row * 4 + c;
            Vec2 pos{-150.0f + static_cast<float>(c) * 190.0f, y};
            auto tile = widgets::MakeItemTile(b.scene, card, "slot_" + std::to_string(index), pos, kEquipTile,
                                              "slot_frame_equip", "");
            // The tile's own lock parts are for rows not bought yet. Equipment is locked by level,
            // through the separate cover added below.
            tile.lock->SetActive(false);
            tile.lockFront->SetActive(false);
            TypeInventory type = row == 0 ? TypeInventory::Character : TypeInventory::Weapon;
            WeaponInventory* slot = BindSlot(tile, type, index, false);
            AddLevelLockTip(b, *slot, kEquipTile);
            ShowEmpty(b.wm, *slot);
            // The list must be empty when this loop starts, so that a slot's position in it equals
            // its index.
            b.wm.weaponInventories.push_back(slot);
        }
    }
}

// Offsets are from the top centre of the scroll content, with y going down. Index 7 is row 1,
// column 2: x = 0 and y = -87.5 - 12 - 175 = -274.5, with the pitch of 175.
Vec2 GridPos(int gridIndex) {
    int row = gridIndex / 5, col = gridIndex % 5;
    return {(static_cast<float>(col) - 2.0f) * kPitch,
            -kPitch * 0.5f - 12.0f - static_cast<float>(row) * kPitch};
}

WeaponInventory* GridTile(Builder& b, engine::SceneObject* content, const std::string& name, int gridIndex,
                          bool locked) {
    auto tile =
        widgets::MakeItemTile(b.scene, content, name, GridPos(gridIndex), kGridTile, "slot_frame", "");
    // Grid rows hang from the top of the content.
    auto* rt = tile.root->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The position is measured from the anchors, so it is set again once they have moved to the
    // top edge; the one given to MakeItemTile was set before that change.
    rt->SetAnchoredPosition(GridPos(gridIndex));
    // The lock has two parts, and they are switched together here.
    tile.lock->SetActive(locked);
    tile.lockFront->SetActive(locked);
    WeaponInventory* slot = BindSlot(tile, TypeInventory::Slot, -1, true);
    ShowEmpty(b.wm, *slot);
    return slot;
}

// The buy-row control, over the middle of the first locked row (the manager moves it there).
void BuildBuyRow(Builder& b, engine::SceneObject* content) {
    // No click handler is passed: the OpenNewSlot component added below gets the button instead.
    // The position is a starting value too.
    engine::Button* btn = widgets::LabelButton(b.scene, content, "btn_OpenNew5Slot", {0, 0}, {520, 156}, "",
                                               widgets::ButtonKind::Primary, nullptr);
    engine::SceneObject* o = &btn->Owner();
    widgets::Label(b.scene, o, "txt_OpenNewSlotTitle", {0, 34}, {480, 52}, "UNLOCK 5 SLOTS", 40);
    widgets::Picture(b.scene, o, "img_OpenNewSlotCoin", {-66, -26}, {52, 52}, "coin");
    b.wm.txt_OpenNewSlotPrice =
        widgets::Label(b.scene, o, "txt_OpenNewSlotPrice", {50, -26}, {160, 52}, "1000", 44,
                       widgets::color::White(), engine::TextAlignment::MiddleLeft);
    o->AddComponent<OpenNewSlot>()->button = btn;
    b.wm.g_OpenNewSlot = o;
}

// The confirmation of a row purchase: what is bought, the price, confirm or close.
void BuildUnlockPopup(Builder& b, engine::SceneObject* parent) {
    // A copied pointer for the handlers, since b is gone by the time they run.
    WeaponManager* wm = &b.wm;
    auto pop = widgets::MakePopup(b.scene, parent, "popup_newUnlock", {820, 860}, {0, 40}, "NEW SLOTS",
                                  "btn_CloseUnlockPopup", [wm] { wm->CloseUnlockPopup(); });
    engine::SceneObject* panel = pop.panel;
    widgets::Picture(b.scene, panel, "img_UnlockRays", {0, 170}, {420, 420}, "rays", Hex(0xFFC729, 0.25f));
    // Five locked slots that the purchase opens.
    for (int c = 0; c < WeaponManager::NUMBER_CAN_UNLOCK; ++c) {
        // Centres five tiles: x runs from -272 to 272 in steps of 136, which leaves 16 between
        // tiles 120 wide. The 2.0 is the middle index of five, so another NUMBER_CAN_UNLOCK would
        // need a new offset.
        const float x = (static_cast<float>(c) - 2.0f) * 136.0f;
        engine::Image* tile = widgets::Picture(b.scene, panel, "img_UnlockSlot_" + std::to_string(c),
                                               {x, 170}, {120, 120}, "slot", Hex(0x15161F, 0.9f));
        widgets::Picture(b.scene, &tile->Owner(), "img_UnlockSlotLock", {0, 0}, {60, 60}, "lock",
                         widgets::color::Locked());
    }
    widgets::Label(b.scene, panel, "txt_UnlockInfo", {0, 30}, {720, 110}, "Open 5 more slots in your bag", 40,
                   Hex(0xC9CCE0));
    engine::Image* price =
        widgets::Picture(b.scene, panel, "g_UnlockPrice", {0, -90}, {360, 100}, "bar", Hex(0x15161F, 0.8f));
    widgets::Picture(b.scene, &price->Owner(), "img_UnlockCoin", {-130, 0}, {84, 84}, "coin");
    b.wm.txt_CoinUnlock = widgets::Label(b.scene, &price->Owner(), "txt_CoinUnlock", {30, 0}, {240, 90},
                                         "1000", 56, widgets::color::Gold());
    widgets::LabelButton(b.scene, panel, "btn_CheckUnlock", {0, -270}, {480, 150}, "UNLOCK",
                         widgets::ButtonKind::Primary, [wm] { wm->CheckUnlock(); });
    b.wm.popup_newUnlock = pop.root;
    pop.root->SetActive(false);
}

void BuildGrid(Builder& b, engine::SceneObject* panel) {
    // The window runs from y = 50 down to -800 + 40 = -760 on the panel, so it is 810 high and
    // centred at -355. The bottom follows kPanelSize, but the top is fixed below the BAG title and
    // SORT button.
    const float top = 50.0f, bottom = -kPanelSize.y * 0.5f + 40.0f;
    const Vec2 viewSize{920, top - bottom};
    engine::Image* view = widgets::Picture(b.scene, panel, "g_GridView", {0, (top + bottom) * 0.5f}, viewSize,
                                           "card", Hex(0x23263A));
    // The window's half of the contact with the bag tiles, which get their own UiTrigger in
    // BindSlot. The tag is there to tell the window from other triggers, such as neighbouring
    // tiles.
    view->Owner().SetTag("Ground");
    view->Owner().AddComponent<engine::UiTrigger>();
    auto* scroll = view->Owner().AddComponent<engine::ScrollArea>();
    engine::SceneObject* content = b.scene.CreateObject("tf_slotInventoy", &view->Owner());
    auto* crt = content->AddComponent<engine::RectTransform>();
    // Stretched across the window's width and hung from its top edge, with the pivot there too, so
    // that a greater height extends the content downwards and the first rows stay in place.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->pivot = {0.5f, 1.0f};
    const int rows = (kSlots - WeaponManager::BEGIN_INDEX_INVENTORY) / 5;
    // Ten rows give 10 * 175 + 24 = 1774, of which the 810 high window shows less than half. The
    // 24 is the 12 that GridPos leaves above the first row and the same below the last.
    crt->sizeDelta = {0, static_cast<float>(rows) * kPitch + 24.0f};
    scroll->content = crt;
    b.wm.tf_slotInventoy = crt;

    for (int i = WeaponManager::BEGIN_INDEX_INVENTORY; i < kSlots; ++i) {
        // Bag positions start from 0 while slot names and the list count from the equipment on:
        // slot 28, the first locked one, is bag index 20, the start of the fifth row.
        int g = i - WeaponManager::BEGIN_INDEX_INVENTORY;
        WeaponInventory* slot = GridTile(b, content, "slot_" + std::to_string(i), g, i >= kOpenGrid);
        // Slots from the first locked row on are opened by buying rows, never by the level.
        if (i < kOpenGrid) AddLevelLockTip(b, *slot, kGridTile);
        // Appended behind the eight equipment slots, so list position and slot number stay equal.
        b.wm.weaponInventories.push_back(slot);
    }
    // New rows are made from these, locked like the configured locked rows.
    for (int c = 0; c < WeaponManager::NUMBER_CAN_UNLOCK; ++c) {
        // The templates take the five columns of the first row, stay inactive, and are kept out of
        // weaponInventories so that they don't count as slots.
        WeaponInventory* t = GridTile(b, content, "slotTemplate_" + std::to_string(c), c, true);
        t->Owner().SetActive(false);
        b.wm.slotTemplates.push_back(&t->Owner());
    }
    // The buy control is a child of the content, so it scrolls with the rows it lies over.
    BuildBuyRow(b, content);
}

void BuildClaimPopup(Builder& b, engine::SceneObject* parent) {
    // There is no close control or handler; the popup is left through CLAIM, so the item can't be
    // dismissed unclaimed from here.
    auto pop = widgets::MakePopup(b.scene, parent, "g_Claim", {820, 1020}, {0, 40}, "NEW ITEM!", "", nullptr);
    engine::SceneObject* panel = pop.panel;
    // The item area that anim_Merger plays: the old pair flies together, the new item pops out.
    engine::SceneObject* item = widgets::Node(b.scene, panel, "g_ClaimItem", {0, 200}, {560, 560});
    widgets::Picture(b.scene, item, "img_ClaimRays", {0, 0}, {560, 560}, "rays", Hex(0xFFC729, 0.55f))
        ->Owner()
        .AddComponent<engine::Group>();
    // The background and icon share a node, so the animation can move the new item as one piece.
    // The manager keeps the two images to set their sprites.
    engine::SceneObject* fresh = widgets::Node(b.scene, item, "g_ClaimNew", {0, 0}, {300, 300});
    b.wm.img_ClaimBG = widgets::Picture(b.scene, fresh, "img_ClaimBG", {0, 0}, {300, 300}, "");
    b.wm.img_ClaimIcon = widgets::Picture(b.scene, fresh, "img_ClaimIcon", {0, 4}, {252, 252}, "");
    // The merged pair starts at the same centre point, and each one has its own Group around its
    // background and icon. The index is also the place in the manager's arrays.
    for (size_t s = 0; s < 2; ++s) {
        engine::SceneObject* from =
            widgets::Node(b.scene, item, "g_MergeFrom_" + std::to_string(s), {0, 0}, {240, 240});
        from->AddComponent<engine::Group>();
        b.wm.img_MergeFromBG[s] = widgets::Picture(b.scene, from, "img_MergeFromBG", {0, 0}, {240, 240}, "");
        b.wm.img_MergeFromIcon[s] =
            widgets::Picture(b.scene, from, "img_MergeFromIcon", {0, 3}, {200, 200}, "");
    }
    for (int s = 0; s < 2; ++s) {
        engine::Image* star =
            widgets::Picture(b.scene, item, "tf_star_" + std::to_string(s), {s == 0 ? -120.0f : 120.0f, 110},
                             {80, 80}, "star", Hex(0xFFE27A));
        b.wm.tf_star[static_cast<size_t>(s)] = star->Owner().AddComponent<StarCraft>();
    }
    // The Animator sits on the item node, so what it plays concerns the rays, the old pair, the
    // new item and the stars below it, and not the texts or the button.
    auto* merger = item->AddComponent<engine::Animator>();
    merger->drivesProperties = true;
    if (auto ctl = engine::AnimatorController::Load("anim/Merger"))
        merger->SetController(ctl.value());
    else
        engine::Log::Error(ctl.error());
    // Stored even if the controller failed to load: the error is logged and the popup is still
    // built and can be claimed, with an Animator that has no controller.
    b.wm.anim_Merger = merger;
    engine::SceneObject* weapon = widgets::Node(b.scene, panel, "g_typeNewWeapon_0", {0, -5}, {700, 80});
    b.wm.txt_NumberWeapon =
        widgets::Label(b.scene, weapon, "txt_NumberWeapon", {0, 0}, {700, 80}, "Lv.2", 56);
    engine::SceneObject* hero = widgets::Node(b.scene, panel, "g_typeNewWeapon_1", {0, -5}, {700, 80});
    b.wm.txt_NameCharacter = widgets::Label(b.scene, hero, "txt_NameCharacter", {-60, 0}, {480, 80}, "", 56,
                                            widgets::color::White());
    b.wm.txt_NumberCharacter = widgets::Label(b.scene, hero, "txt_NumberCharacter", {230, 0}, {120, 80}, "2",
                                              56, widgets::color::Gold());
    // The weapon and hero captions lie in the same place and one of them is meant to show. The
    // order is fixed, weapon at 0 and hero at 1, as in the nodes' names.
    b.wm.g_typeNewWeapon = {weapon, hero};
    // Power and cost of the new item.
    engine::Image* stats = widgets::Picture(b.scene, panel, "g_ClaimStats", {0, -150}, {700, 170}, "card",
                                            widgets::color::Card());
    widgets::Label(b.scene, &stats->Owner(), "txt_attTitle", {-190, 40}, {300, 60}, "POWER", 36,
                   Hex(0xC9CCE0));
    b.wm.txt_att = widgets::Label(b.scene, &stats->Owner(), "txt_att", {-190, -25}, {330, 60}, "", 40);
    widgets::Label(b.scene, &stats->Owner(), "txt_manaTitle", {190, 40}, {300, 60}, "MANA", 36,
                   Hex(0xC9CCE0));
    b.wm.txt_mana =
        widgets::Label(b.scene, &stats->Owner(), "txt_mana", {190, -25}, {300, 60}, "", 48, Hex(0x59D9FF));
    WeaponManager* wm = &b.wm;
    widgets::LabelButton(b.scene, panel, "btn_Button_Claim", {0, -380}, {480, 150}, "CLAIM",
                         widgets::ButtonKind::Primary, [wm] { wm->Button_Claim(); });
    b.wm.g_Claim = pop.root;
    pop.root->SetActive(false);
}

void BuildTabs(Builder& b, engine::SceneObject* panel, engine::SceneObject* slotTab,
               engine::SceneObject* craftTab) {
    WeaponManager* wm = &b.wm;
    auto tab = [&](const std::string& name, float x, const std::string& label, Inventory which) {
        engine::Image* img = widgets::Picture(b.scene, panel, name, {x, 640}, {300, 100}, "tab",
                                              widgets::color::White(), true);
        widgets::Label(b.scene, &img->Owner(), name + "_label", {0, 0}, {280, 90}, label, 44);
        // The listener copies the manager pointer and the tab's value. The outer lambda captures
        // by reference, which is fine because it is used just inside this function.
        img->Owner().AddComponent<engine::Button>()->AddListener(
            [wm, which] { wm->Button_Inventory(which); });
        return img;
    };
    // Ties a page to its tab picture and two tab sprites. Both entries must be filled before
    // Button_Inventory is first called at the end of Build.
    b.wm.g_Slot = {slotTab, tab("btn_TabSlot", -160, "EQUIP", Inventory::Slot), "tab_blue", "tab_dark"};
    b.wm.g_Craft = {craftTab, tab("btn_TabCraft", 160, "MERGE", Inventory::Craft), "tab_blue", "tab_dark"};
}

void BuildCraft(Builder& b, engine::SceneObject* card) {
    widgets::Label(b.scene, card, "txt_CraftHint", {0, 150}, {880, 60}, "Drop two equal items on each other",
                   40, Hex(0xC9CCE0));
    engine::Image* merger = widgets::Picture(b.scene, card, "btn_Merger", {0, -40}, {260, 260}, "slot",
                                             widgets::color::Secondary(), true);
    widgets::Picture(b.scene, &merger->Owner(), "img_MergerIcon", {0, 0}, {170, 170}, "uparrow");
    // Copies the pointer as it is now, so BuildDragIcon must have run; otherwise the merger would
    // be left without a drag icon.
    merger->Owner().AddComponent<ButtonMerger>()->drag = b.wm.uiUnitDrag;
    widgets::Label(b.scene, card, "txt_MergerHint", {0, -190}, {880, 50}, "Up to level 9", 32, Hex(0x9BA0A8));
}

void BuildDragIcon(Builder& b, engine::SceneObject* parent) {
    engine::SceneObject* o = widgets::Node(b.scene, parent, "img_UnitDrag", {0, 0}, {170, 170});
    auto* g = o->AddComponent<engine::Group>();
    // The icon travels under the pointer. If it blocked the pointer, the slot or merger beneath it
    // couldn't receive the drop.
    g->blocksPointer = false;
    auto* drag = o->AddComponent<UIUnitDrag>();
    drag->imageBG = widgets::Picture(b.scene, o, "img_UnitDragBG", {0, 0}, {170, 170}, "");
    drag->image = widgets::Picture(b.scene, o, "img_UnitDragIcon", {0, 0}, {150, 150}, "");
    // The component moves its own rect, and the background and icon are children that follow it.
    drag->tf = o->GetComponent<engine::RectTransform>();
    drag->offset = {0, 40, 0};
    b.wm.uiUnitDrag = drag;
    o->SetActive(false);
}
} // namespace

void Build(engine::Scene& scene) {
    engine::SceneObject* wmObject = scene.CreateObject("WeaponManager");
    // The manager comes first because the builders write their parts into its fields and ask it
    // for the empty slot pictures.
    auto* wm = wmObject->AddComponent<WeaponManager>();
    Builder b{scene, *wm};

    engine::SceneObject* root = scene.CreateObject("InventoryCanvas");
    // Below the battle screens' canvas at 40 and the dice canvas at 35, so those are drawn over an
    // open inventory.
    root->AddComponent<engine::Canvas>()->sortOrder = 20;

    // The handler is left out here and added to pop.close further down, once UIManager has been
    // fetched.
    auto pop = widgets::MakePopup(scene, root, "pop_Inventory", kPanelSize, kPanelPos, "INVENTORY",
                                  "btn_CloseInventory", nullptr);
    engine::SceneObject* panel = pop.panel;

    // The equipment and merge pages have the same place and size; the tabs choose which one is
    // visible.
    engine::Image* equip =
        widgets::Picture(scene, panel, "g_SlotPanel", {0, 350}, {952, 440}, "card", widgets::color::Card());
    engine::Image* craft =
        widgets::Picture(scene, panel, "g_CraftPanel", {0, 350}, {952, 440}, "card", widgets::color::Card());
    BuildTabs(b, panel, &equip->Owner(), &craft->Owner());
    BuildEquipment(b, &equip->Owner());

    widgets::Label(scene, panel, "txt_BagTitle", {-300, 96}, {300, 60}, "BAG", 44, widgets::color::White(),
                   engine::TextAlignment::MiddleLeft);
    widgets::LabelButton(scene, panel, "btn_Sort", {330, 96}, {240, 84}, "SORT",
                         widgets::ButtonKind::Secondary, [wm] { wm->Sort(); });
    BuildGrid(b, panel);
    // The drag icon hangs on the popup's root and not on the bag, so it can leave the scrolling
    // window and be dropped on the equipment or the merger.
    BuildDragIcon(b, pop.root);
    BuildCraft(b, &craft->Owner());
    BuildClaimPopup(b, pop.root);
    BuildUnlockPopup(b, pop.root);

    engine::Image* burst =
        widgets::Picture(scene, pop.root, "mergeEffect", {0, 0}, {260, 260}, "rays", Hex(0xFFE27A, 0.8f));
    // Kept on the root and hidden, ready for the manager to show.
    wm->mergeEffect = &burst->Owner();
    burst->Owner().SetActive(false);

    // The main screen's Btn_InventPopup opens it; closing completes a pending claim first.
    UIManager* ui = UIManager::Instance();
    ui->invenPopup = pop.root;
    ui->anim_Invent = widgets::TriggerAnimator(pop.root, "anim/Invent", {"Open", "Close"});
    pop.close->AddListener([ui] { ui->CloseInventPopup(); });
    // Puts the tabs and pages in their starting state, so the first opening shows EQUIP instead of
    // both pages on top of each other.
    wm->Button_Inventory(Inventory::Slot);
    pop.root->SetActive(false);
}

} // namespace InventoryScreen
