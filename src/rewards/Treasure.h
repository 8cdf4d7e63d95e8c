#pragma once
// The loot boxes: the stock of unopened normal and epic boxes, the normal box's rising gold price, the
// free normal box on its persistent cooldown, the four weighted tables every box draws from, each kind
// of opening with its claim screens, and the per-level video chest read from WinRewardsConfig.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ChanceTable.h"
#include "core/CoolDown.h"
#include "core/Singleton.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/WeaponManager.h"
#include "rewards/TreasureRates.h"
#include "rewards/WinRewardsConfig.h"

// The kind of box reported with "Open_Box".
enum class Box_Type { Normal = 0, Epic = 1, Video = 2, Normalx10 = 3, Epicx10 = 4 };
// The member name ("Normalx10"), the analytics "type" of an opening.
const char* BoxTypeName(Box_Type type);

// One line of a ten-box summary.
struct OpenWeapon {
    int id = 0;
    int level = 0;
    int number = 1;

    // True (and one more counted) when the line is this item.
    bool IsSame(int otherId, int otherLevel);
};

// The summary of the last ten-box opening.
struct ListOpen {
    std::vector<OpenWeapon> list;
    int gold = 0;

    void NewWeapon(int id, int level);
    void NewGold(int g);
    void Clear();
};

// One reveal slot of a claim screen. Enabling it holds its pop animation and starts it after `delay`.
class ChestUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> slot;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txt_Type;
    engine::Ref<engine::Text> txt_Number;
    engine::Ref<engine::Text> txt_Level;
    float delay = 0;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Group> group;

    void SetContent(const std::string& iconSprite, const std::string& bgSprite, int number, int level);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Reveal();
};

// The free-box button of the box popup: free control, or video control with its countdown.
class NormalLBoxBtn : public engine::Component {
public:
    engine::Ref<engine::SceneObject> g_Free;
    engine::Ref<engine::SceneObject> g_Video;
    engine::Ref<engine::SceneObject> g_CountDown;

    void SetClaimByFree();
    void SetClaimByVideo();

    void OnEnable() override;
};

class Treasure : public Singleton<Treasure> {
public:
    using TypeTreasure = WeaponManager::TypeTreasure;
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::Text>;

    static constexpr int GOLD_SCALE = 100;
    static constexpr int INIT_COIN_NORMAL = 2000;
    static constexpr int SCALE_COIN_NORMAL = 2000;
    static constexpr int EPIC_GEM = 300;
    static constexpr int EPIC_X10_GEM = 2700;
    static constexpr int kSingleSlots = 5;
    static constexpr int kSlotsX10 = 31;
    static constexpr int kSummaryLines = 30;
    static constexpr float kSlotDelay = 0.3f;
    static constexpr float kSlotDelayX10 = 0.1f;

    int coinNormalBox = INIT_COIN_NORMAL;
    // Rate rows; by default the process-wide asset (ConfigAssets::TreasureRates()).
    std::vector<WeaponRate> treasureRates_Weapon;
    std::vector<WeaponRate> treasureRates_Hero;
    std::vector<WeaponRate> treasureRates_Gold;
    ChanceTable<WeaponRate> NormalChance;
    ChanceTable<WeaponRate> VideoChance;
    ChanceTable<WeaponRate> EpicChance;
    ChanceTable<WeaponRate> GoldChance;

    std::shared_ptr<CoolDown> normalLBoxTime;
    double maxNBoxCdTime = 600.0;
    std::string content = "Free loot box is available, let's take it!!!";
    ListOpen listOpen;
    int currentBox = -1;

    // Claim screens.
    ObjectRef g_ClaimSingle;
    ObjectRef g_ClaimX10;
    std::vector<engine::Ref<ChestUI>> treasureUI;
    std::vector<engine::Ref<ChestUI>> slotBoxs_x10;
    std::vector<ObjectRef> chestModel;
    std::vector<ObjectRef> chestModelx10;
    std::array<ObjectRef, 4> nextBoxs;
    ObjectRef currentChest;
    ObjectRef currentChestx10;

    // Popup controls.
    ObjectRef btn_Button_OpenNormalBox;
    TextRef txt_NumberNormalBox;
    ObjectRef btn_Button_OpenEpicBox;
    TextRef txt_NumberEpicBox;
    ObjectRef btn_Button_OpenEpicBoxX10;
    std::vector<TextRef> txt_CoinBuyBox;
    // The main screen's box icon badge (and any other).
    std::vector<ObjectRef> g_Notice;
    ObjectRef btn_ButtonSkip;
    ObjectRef g_MoreTreasure;
    engine::Ref<engine::Animator> anim_Opening;
    ObjectRef g_WeaponReveal;
    engine::Ref<engine::Image> img_ClaimBox;
    engine::Ref<engine::Group> g_NextBoxGroup;
    ObjectRef btn_ClaimFree;
    ObjectRef btn_ClaimVideo;
    TextRef txt_NBoxTime;
    engine::Ref<NormalLBoxBtn> normalLBoxBtn;
    std::string coinIcon = "gold";
    std::string gemIcon = "gem";

    // The scene's Treasure when there is one; never creates it.
    static Treasure* Existing();

    // Controls.
    void BuyNormalBox();
    void BuyEpicBox();
    void BuyEpicBoxx10();
    void Button_OpenNormalBox();
    void Button_OpenEpicBox();
    void Button_OpenNormalBoxX10();
    void Button_OpenEpicBoxX10();
    void Button_EpicBox();
    // The free control: one normal box at no cost, then ClaimFree.
    void Button_ClaimFree();
    // The video control of the free box: the rewarded video of kind NBox pays OpenTreasureNormal.
    void Button_ClaimByVideo();
    void ClaimFree();
    void Claim();
    void ButtonSkip();
    void OpenTreasureVideo();

    // Openings called from elsewhere.
    void OpenTreasureNormal();
    void OpenTreasureEpic();
    void OpenTreasureVideoConfig(const WinRewards& entry);
    void OpenTreasureTutorial();
    void OpenTreasureNormalx10();
    void OpenTreasureEpicx10();
    void SpinEpicBox();
    void NextBox(int box);

    void SetNumberNormalBox(int n);
    void SetNumberEpicBox(int n);
    void SetCoinNormalBox(int c);
    void RefreshNotice();

    int NumberNormalBox() const;
    int NumberEpicBox() const;
    bool FreeBoxAvailable() const { return !normalLBoxTime || !normalLBoxTime->IsCooldown(); }
    // The Box_Type of the last opening; the analytics "Open_Box" joins where it is set.
    Box_Type LastOpened() const { return lastOpened_; }
    bool HasOpened() const { return opened_; }

    // The opening animation's moments: the chest bursts, the reveal is complete.
    void OnOpeningBurst();
    void OnOpeningDone();

    // The four tables from the rate rows (start-up; again after the rows change).
    void BuildTables();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Takes `boxes` from the normal or epic stock and opens; nothing when the stock is short.
    void OpenFromStock(bool epic, int boxes, void (Treasure::*open)());
    void Open(TypeTreasure type, int index);
    void Openx10(TypeTreasure type);
    void SetWeaponClaim(int index, const std::string& iconSprite, const std::string& bgSprite,
                        const std::string& label, int number);
    void SetClaimx10();
    // Reopens a claim screen through the popup stack.
    void ShowClaimScreen(engine::SceneObject* screen);
    void BeginSingleOpening(int chest);
    void BeginTenOpening(int chest);
    void ShowChest(int index);
    void ShowChestx10(int index);
    void Report(Box_Type type);
    void SetFreeMode();
    void SetVideoMode();
    void OnNBoxTimeText();
    void Listen(bool on);
    int RandomItemId(const WeaponRate& row, TypeTreasure type) const;

    Box_Type lastOpened_ = Box_Type::Normal;
    bool opened_ = false;
    bool listening_ = false;
};
