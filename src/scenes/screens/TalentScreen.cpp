/*
 * Builds the talent board's popup, its button on the main screen and the result popup, and
 * connects them to one TalentTree. Build makes the tree first, then each builder creates its
 * objects and stores them in the tree's fields or in a TalentSkill, so the tree can later change
 * texts and looks by itself. Presses go the other way, from the buttons into the tree or the
 * UIManager. Nodes, bubbles, config items and the tree's skill list share one index, which has to
 * stay in step. Three small components handle refreshing on show, the timed notice and the lock
 * mark.
 */
#include "scenes/screens/TalentScreen.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "progression/TalentTree.h"
#include "scenes/ui/Motion.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace TalentScreen {

namespace {
using engine::Vec2;
using widgets::ButtonKind;
using widgets::color::Hex;

const engine::Vec4 kSoft = Hex(0xC9CCE0);
// The dark tint every talent picture is built with, before any level is shown on it.
const engine::Vec4 kNotLearnt{0.34f, 0.36f, 0.42f, 1.0f};
const Vec2 kPanelSize{1000, 1540};
const Vec2 kPanelPos{0, -50};
// The board of 3 x 4 nodes, from the panel's centre.
const Vec2 kBoardPos{0, 60};
const Vec2 kBoardSize{960, 1000};
constexpr int kColumns = 3;
// The pitches exceed the node size of 282 by 224, which leaves gaps of 24 across and 20 down.
constexpr float kPitchX = 306;
constexpr float kPitchY = 244;
const Vec2 kNodeSize{282, 224};
// The price bar, 84 high, ends at -572 and the button, 150 high, starts at -575, so there are just
// 3 units between them.
constexpr float kPriceY = -530;
constexpr float kButtonY = -650;
const Vec2 kButtonSize{640, 150};
// On the main screen's right edge, level with the free box on the left.
const Vec2 kMainButtonPos{432, 420};
constexpr double kNoticeTime = 2.0;

// The board refreshes its price and look whenever it is shown.
class TalentBoard : public engine::Component {
public:
    engine::Ref<TalentTree> tree;
    void OnEnable() override {
        // Prices and looks may have changed while the board was hidden, so they are worked out
        // again on every show. The check covers an enable that comes before Build has set `tree`.
        if (TalentTree* t = tree.Get()) t->UpdateCost();
    }
    void OnDisable() override {
        // Closes an open bubble along with the board, so that it is not still there the next time
        // the board is shown.
        if (TalentTree* t = tree.Get()) t->CloseDescript();
    }
};

// The lock notice goes away by itself.
class TimedNotice : public engine::Component {
public:
    void OnEnable() override {
        // Drops a timer still pending from an earlier show. Otherwise a notice shown again 1.5
        // seconds after the first time could be hidden half a second later by the old timer.
        CancelScheduled();
        Schedule(kNoticeTime, [this] { Owner().SetActive(false); });
    }
};

// The small lock on the talent button while the board is closed to the player.
class TalentLockMark : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mark;
    void OnUpdate() override {
        DataManager* dm = DataManager::Instance();
        // Counts as locked while there is no DataManager, so the button does not look open before
        // the level is known.
        const bool locked = !dm || !TalentTree::Unlocked(dm->GetCurrentLevel());
        // Switches the mark on a change alone. The component sits on the button's root, so hiding
        // the mark does not stop it from checking.
        if (mark && mark->ActiveSelf() != locked) mark->SetActive(locked);
    }
};

// Places nodes row by row from the top left, centred on the board. Node 0 is at (-306, 366), node
// 5 in column 2 of row 1 at (306, 122), and node 11 at (306, -366). The 1.5 is the middle of rows
// 0 to 3, so a different number of rows needs a different value.
Vec2 NodePos(int i) {
    const float x = kPitchX * static_cast<float>(i % kColumns - 1);
    const float y = kPitchY * (1.5f - static_cast<float>(i / kColumns));
    return {x, y};
}

TalentSkill* BuildNode(engine::Scene& scene, engine::SceneObject* board, int i, const TalentItem& item) {
    const std::string name = "TalentSkill_" + std::to_string(i);
    engine::Image* card =
        widgets::Picture(scene, board, name, NodePos(i), kNodeSize, "card", widgets::color::Card(), true);
    engine::SceneObject* c = &card->Owner();
    auto* skill = c->AddComponent<TalentSkill>();
    // The whole card is the button, and the press goes to the node's own skill.
    c->AddComponent<engine::Button>()->AddListener([skill] { skill->OnClick(); });
    skill->tf = c;
    skill->img_Avt = widgets::Picture(scene, c, "img_Avt", {0, 36}, {128, 128}, item.icon, kNotLearnt);
    engine::Image* pill =
        widgets::Picture(scene, c, "g_Level", {0, -26}, {132, 42}, "bar", Hex(0x15161F, 0.9f));
    skill->txt_Level = widgets::Label(scene, &pill->Owner(), "txt_Level", {0, 0}, {128, 40}, "LV 0", 28,
                                      widgets::color::Gold());
    // The name is set once here from the config item, while "LV 0" above is a starting text that
    // the skill can replace through txt_Level.
    skill->txt_Title = widgets::Label(scene, c, "txt_Title", {0, -78}, {272, 44}, item.typeName, 32);
    return skill;
}

// The bubble over node i, kept inside the panel.
void BuildBubble(engine::Scene& scene, engine::SceneObject* layer, TalentSkill* skill, TalentTree* tree,
                 int i, const TalentItem& item) {
    const Vec2 size{470, 190};
    Vec2 at = NodePos(i) + Vec2(0, 190);
    // Keeps the bubble's 470 width within the board's 960: its centre may go from -245 to 245.
    // Over the outer columns, at -306 and 306, it is therefore pushed 61 units inwards.
    at.x = std::clamp(at.x, -kBoardSize.x * 0.5f + size.x * 0.5f, kBoardSize.x * 0.5f - size.x * 0.5f);
    // The top row's bubbles go below their nodes. Above, node 0's bubble would be centred at 556
    // and reach 651, well past the board's top at 500; below, it is centred at 176.
    if (i < kColumns) at.y = NodePos(i).y - 190;
    engine::Image* bubble = widgets::Picture(scene, layer, "g_Descript_" + std::to_string(i), at, size,
                                             "panel", Hex(0x15161F, 0.97f), true);
    engine::SceneObject* b = &bubble->Owner();
    // Pressing the bubble itself closes it.
    b->AddComponent<engine::Button>()->AddListener([tree] { tree->CloseDescript(); });
    widgets::Picture(scene, b, "g_Descript_edge", {0, size.y * 0.5f - 6}, {size.x - 40, 8}, "bar",
                     widgets::color::Gold());
    skill->txt_DescriptionTitle = widgets::Label(scene, b, "txt_DescriptionTitle", {0, 46}, {440, 52},
                                                 item.typeName, 40, widgets::color::Gold());
    skill->txt_Description = widgets::Label(scene, b, "txt_Description", {0, -30}, {440, 100},
                                            item.desciption, 34, widgets::color::White());
    // The skill keeps the bubble so that it can open it. All bubbles start hidden.
    skill->g_Descript = b;
    b->SetActive(false);
}

// Makes three looks for the same spot under the price: learn, not enough gold, and locked. All of
// them end up hidden, and the tree gets a handle to each so that it can show the one that applies.
void BuildPurchase(engine::Scene& scene, engine::SceneObject* panel, TalentTree* tree) {
    engine::Image* price =
        widgets::Picture(scene, panel, "g_Price", {0, kPriceY}, {520, 84}, "bar", Hex(0x15161F, 0.85f));
    widgets::Label(scene, &price->Owner(), "txt_CostCaption", {-110, 0}, {260, 70}, "NEXT POINT", 34, kSoft);
    widgets::Picture(scene, &price->Owner(), "img_CostCoin", {50, 0}, {64, 64}, "gold");
    // The 1000 is a placeholder; the tree holds the label and writes the price into it.
    tree->txt_Cost = widgets::Label(scene, &price->Owner(), "txt_Cost", {176, 0}, {170, 70}, "1000", 44,
                                    widgets::color::Gold(), engine::TextAlignment::MiddleLeft);

    engine::SceneObject* upgrade = widgets::Node(scene, panel, "g_Upgrade", {0, kButtonY}, kButtonSize);
    widgets::LabelButton(scene, upgrade, "btn_BtnUpgrade", {0, 0}, kButtonSize, "LEARN TALENT",
                         ButtonKind::Primary, [tree] { tree->BtnUpgrade(); });
    tree->g_Upgrade = upgrade;

    engine::SceneObject* poor = widgets::Node(scene, panel, "g_NotEnoughCoin", {0, kButtonY}, kButtonSize);
    // Still a live button that makes the same BtnUpgrade call as the learn one, so the tree has to
    // check the gold itself and cannot rely on which look was pressed.
    engine::Button* poorButton =
        widgets::LabelButton(scene, poor, "btn_BtnUpgradeNoGold", {0, 0}, kButtonSize, "NOT ENOUGH GOLD",
                             ButtonKind::Danger, [tree] { tree->BtnUpgrade(); });
    if (auto* img = poorButton->Owner().GetComponent<engine::Image>()) img->color = Hex(0x8A4A4A);
    tree->g_NotEnoughCoin = poor;

    // A plain picture with no button on it, so the locked look has nothing to press.
    engine::Image* cant =
        widgets::Picture(scene, panel, "g_CantUpgrade", {0, kButtonY}, kButtonSize, "panel", Hex(0x4A4F63));
    widgets::Picture(scene, &cant->Owner(), "img_CantUpgradeLock", {-262, 0}, {84, 84}, "lock",
                     widgets::color::Locked());
    // Despite its name, this field is the text of the locked look and not of the "NOT ENOUGH GOLD"
    // button.
    tree->txt_NotEnoughCoin = widgets::Label(scene, &cant->Owner(), "txt_NotEnoughCoin", {44, 0}, {520, 130},
                                             "YOU NEED PASS LEVEL 2 TO UPGRADE", 36, widgets::color::White());
    tree->g_CantUpgrade = &cant->Owner();
    for (engine::SceneObject* look : {upgrade, poor, &cant->Owner()})
        look->SetActive(false);
}

// Over the board while the roulette runs: nothing on the board (or its close control) can be pressed.
void BuildRoulette(engine::Scene& scene, engine::SceneObject* board, TalentTree* tree) {
    engine::SceneObject* layer = widgets::Fill(scene, board, "g_Roulette");
    // At 2400 by 4000 it reaches far beyond the 1000 by 1540 panel, which is how it also covers
    // the close control outside the board.
    widgets::Picture(scene, layer, "g_RouletteBlock", {0, 0}, {2400, 4000}, "", Hex(0x000000, 0.18f), true);
    // The layer fills the board, so NodePos gives the highlight the same coordinates as the nodes.
    // The highlight is the one object handed to the tree; the layer to switch on is its parent.
    tree->tf_Highlight =
        &widgets::Picture(scene, layer, "tf_Highlight", NodePos(0), {250, 250}, "talent_highlight")->Owner();
    layer->SetActive(false);
}

void BuildResult(engine::Scene& scene, engine::SceneObject* root, TalentTree* tree) {
    // The close X and the GREAT! button below both call BtnClose, so there is one way of closing
    // to maintain.
    widgets::Popup p = widgets::MakePopup(scene, root, "anim", {880, 1040}, {0, -20}, "NEW TALENT",
                                          "btn_CloseResult", [tree] { tree->BtnClose(); });
    widgets::Picture(scene, p.panel, "img_ResultRays", {0, 250}, {620, 620}, "rays", Hex(0xFFE27A, 0.25f));
    // From here on the picture, title, level and stat texts are samples. The tree keeps each of
    // them to fill in for the talent that was drawn.
    tree->img_icon = widgets::Picture(scene, p.panel, "img_icon", {0, 250}, {260, 260}, "talent_attack");
    tree->txt_title = widgets::OutlinedLabel(scene, p.panel, "txt_title", {0, 60}, {800, 84}, "Attack", 64,
                                             widgets::color::White(), 4);
    engine::Image* lv =
        widgets::Picture(scene, p.panel, "g_ResultLevel", {0, -24}, {460, 64}, "bar", Hex(0x15161F, 0.9f));
    tree->txt_level = widgets::Label(scene, &lv->Owner(), "txt_level", {0, 0}, {450, 60}, "Lv 1", 36,
                                     widgets::color::Gold());
    tree->txt_description =
        widgets::Label(scene, p.panel, "txt_description", {0, -100}, {800, 60}, "", 40, kSoft);
    engine::Image* stats = widgets::Picture(scene, p.panel, "g_ResultStats", {0, -206}, {640, 110}, "card",
                                            widgets::color::Card());
    tree->txt_statBefore = widgets::Label(scene, &stats->Owner(), "txt_statBefore", {-190, 0}, {240, 90}, "0",
                                          56, widgets::color::Locked());
    widgets::Picture(scene, &stats->Owner(), "img_StatArrow", {0, 0}, {80, 80}, "arrow_right",
                     widgets::color::Gold());
    tree->txt_statAfter = widgets::Label(scene, &stats->Owner(), "txt_statAfter", {190, 0}, {240, 90}, "0",
                                         56, widgets::color::Primary());
    widgets::LabelButton(scene, p.panel, "btn_BtnClose", {0, -382}, {480, 150}, "GREAT!", ButtonKind::Primary,
                         [tree] { tree->BtnClose(); });
    widgets::AddPopupMotion(p.root, p.panel);
    // Despite its name, `anim` holds the popup's root object, not an animator.
    tree->anim = p.root;
    p.root->SetActive(false);
}

void BuildMainButton(engine::Scene& scene, UIManager* ui) {
    engine::SceneObject* bars = ui->go_IconBar.Get();
    // Without the icon bar there is neither a button nor a notice, and g_TalentUnlockNotice is
    // left unset.
    if (!bars) return;
    engine::SceneObject* root = widgets::Node(scene, bars, "g_TalentButton", kMainButtonPos, {170, 200});
    // The press is passed on whether or not the lock mark shows; the mark is just a picture, and
    // refusing a locked board is up to OpenTalentPopup.
    engine::Button* b = widgets::RoundButton(scene, root, "Btn_Talent", {0, 20}, 136, "talent", Hex(0x9E59E6),
                                             [ui] { ui->OpenTalentPopup(); });
    engine::Image* pill =
        widgets::Picture(scene, &b->Owner(), "Btn_Talent_pill", {0, -82}, {150, 48}, "bar", Hex(0x9E59E6));
    widgets::Label(scene, &pill->Owner(), "Btn_Talent_label", {0, 0}, {146, 44}, "TALENT", 30);
    engine::Image* lock = widgets::Picture(scene, &b->Owner(), "g_TalentLock", {48, 48}, {56, 56}, "lock",
                                           widgets::color::Locked());
    root->AddComponent<TalentLockMark>()->mark = &lock->Owner();

    // Hangs on the bar, beside the button: 330 wide and centred at 196, it ends at 361, just short
    // of the round button's left edge at 364.
    engine::Image* notice = widgets::Picture(scene, bars, "g_TalentUnlockNotice", {196, 420}, {330, 130},
                                             "panel", Hex(0x15161F, 0.92f));
    widgets::Picture(scene, &notice->Owner(), "img_TalentNoticeLock", {-124, 0}, {64, 64}, "lock",
                     widgets::color::Locked());
    // The number comes from the constant, so the text follows a change of the unlock level.
    widgets::Label(scene, &notice->Owner(), "txt_TalentUnlockNotice", {34, 0}, {250, 110},
                   "Unlocks after level " + std::to_string(TalentTree::kUnlockLevel), 32);
    notice->Owner().AddComponent<TimedNotice>();
    ui->g_TalentUnlockNotice = &notice->Owner();
    notice->Owner().SetActive(false);
}
} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    // The tree has its own object outside the popup, so hiding the board does not switch the tree
    // off.
    auto* tree = scene.CreateObject("TalentTree")->AddComponent<TalentTree>();
    const std::vector<TalentItem>& items = ConfigAssets::TalentItems();
    BuildMainButton(scene, ui);

    auto* canvas = scene.CreateObject("TalentCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 40;
    widgets::Popup pop =
        widgets::MakePopup(scene, &canvas->Owner(), "pop_Talent", kPanelSize, kPanelPos, "TALENTS",
                           "btn_CloseTalentPopup", [ui] { ui->CloseTalentPopup(); });
    ui->pop_Talent = pop.root;
    ui->anim_TalentPop = widgets::AddPopupMotion(pop.root, pop.panel);
    // Sits on the popup's root, the object that is switched to show and hide the board, so its
    // enable and disable match the board's.
    pop.root->AddComponent<TalentBoard>()->tree = tree;
    widgets::Label(scene, pop.panel, "txt_TalentHint", {0, 610}, {900, 56},
                   "Each point raises a random talent", 38, kSoft);

    engine::SceneObject* board = widgets::Node(scene, pop.panel, "g_Board", kBoardPos, kBoardSize);
    std::vector<TalentSkill*> skills;
    // Stops at the shorter of the talent count and the config list, so a short list gives fewer
    // nodes instead of reading past its end.
    for (int i = 0; i < kTreeTypeCount && i < static_cast<int>(items.size()); ++i) {
        TalentSkill* skill = BuildNode(scene, board, i, items[static_cast<size_t>(i)]);
        // The position in this list is the node's index, so skills must be added in the order of
        // the config items.
        tree->talentSkills.emplace_back(skill);
        skills.push_back(skill);
    }
    // Bubbles get a layer of their own, made after all the nodes, so that a bubble lies over the
    // neighbouring cards it overlaps. This is why they need a second loop.
    engine::SceneObject* bubbles = widgets::Fill(scene, board, "g_Descripts");
    for (size_t i = 0; i < skills.size(); ++i)
        BuildBubble(scene, bubbles, skills[i], tree, static_cast<int>(i), items[i]);
    BuildPurchase(scene, pop.panel, tree);
    // Built after the nodes and bubbles so that its blocker lies over both.
    BuildRoulette(scene, board, tree);
    BuildResult(scene, pop.root, tree);
    // Hidden last, when the tree has all its parts, because this also runs the board's OnDisable
    // and through it CloseDescript.
    pop.root->SetActive(false);
}

} // namespace TalentScreen
