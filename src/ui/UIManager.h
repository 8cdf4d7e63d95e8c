#pragma once
// The screen: the HUD (counters, level label, mana bar, battle timer, waves, versus bar), the main
// screen's icon bar and the popups its icons open, the shop's free gems and gold exchanges, and the
// flows that move the screen between the main screen and a battle. Other code never shows or hides
// these elements itself; it calls the operations here.
#include <memory>
#include <string>
#include <vector>

#include "core/CoolDown.h"
#include "core/Singleton.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// One row of wave dots, one per wave in order.
struct WaveDot {
    std::vector<engine::Ref<engine::SceneObject>> m_WaveDots;
};

class UIManager : public Singleton<UIManager> {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::Text>;
    using AnimRef = engine::Ref<engine::Animator>;

    static constexpr int kFreeGemCdTime = 14400;
    static constexpr int kFreeGemReward = 50;

    // Free-gem offer.
    std::shared_ptr<CoolDown> m_FreeGem;
    int m_MaxFreeGemCdTime = kFreeGemCdTime;
    std::string content = "Free gem is available, let's take it!!!";
    // The last mana ratio asked of the mana bar.
    float fillAmount = 0;

    // Counters.
    std::vector<TextRef> txt_GoldInShop;
    std::vector<TextRef> txt_GemInShop;
    ObjectRef goldNumGO;
    ObjectRef goldLevelIconGO;
    TextRef levelTxt;
    TextRef levelGold;
    TextRef levelGoldWin;
    TextRef levelGoldLose;
    TextRef playerCount;
    TextRef enemyCount;

    // Versus bar: the enemy's share as a fill with a sliding marker; the two side markers.
    ObjectRef vsBar;
    engine::Ref<engine::Image> enemyBarImg;
    engine::Ref<engine::RectTransform> vsMarkPos;
    std::vector<ObjectRef> vsSideMarks;

    // Waves: layout and dot row at index (waves - 2).
    ObjectRef go_WaveDots;
    std::vector<ObjectRef> m_Waves;
    std::vector<WaveDot> m_WaveDots;
    ObjectRef go_WaveCaution;
    TextRef txt_WaveCaution;

    TextRef txt_LvTime;
    engine::Ref<engine::Image> manaBar;
    TextRef manaCountTxt;
    ObjectRef manaBarGO;
    ObjectRef go_ManaConsume;
    TextRef txt_ManaConsume;
    TextRef txt_BoostedTimeRemaining;
    ObjectRef go_BoostManaMainScene;
    ObjectRef go_PauseBtn;

    ObjectRef uiFightGO;
    engine::Ref<engine::Button> uiFightBtn;
    ObjectRef weaponBtn;
    ObjectRef upgradeBtnGO;
    ObjectRef inventBtnGO;
    // The whole HUD, and the main screen's play group (icon bar, fight group).
    ObjectRef GameUI;
    ObjectRef gamePlayGO;
    // The main screen's bars (counters, icon bar, fight button): their slide-out is the icon triggers.
    ObjectRef go_IconBar;
    // The level label with its ribbon (levelTxt alone when unset).
    ObjectRef go_LevelLabel;

    ObjectRef g_TalentUnlockNotice;
    ObjectRef g_NotSound;
    ObjectRef g_NotSfx;
    ObjectRef g_FreeGemShop;
    ObjectRef g_CooldownShop;
    TextRef txt_CooldownShop;
    ObjectRef netWorkdError;
    std::vector<ObjectRef> mapEnvis;

    // Main-screen popups.
    ObjectRef upgrdPopup;
    ObjectRef invenPopup;
    ObjectRef lootBoxPopup;
    ObjectRef shopPopup;
    ObjectRef pop_Talent;
    ObjectRef go_SpinMain;
    ObjectRef settingPopup;

    // Animation controllers.
    AnimRef gamePlayAnim;
    AnimRef anim_UpgradePopup;
    AnimRef anim_Invent;
    AnimRef anim_LootBoxPopup;
    AnimRef anim_ShopPopup;
    AnimRef anim_TalentPop;
    AnimRef anim_ErrorNetwork;
    AnimRef anim_SpinMain;
    AnimRef anim_SpinWin;
    // The win wheel's popup.
    ObjectRef go_SpinWin;
    AnimRef anim_WeaponPanel;

    // The scene's UIManager when there is one; never creates it (code that also runs without a screen).
    static UIManager* Existing();

    // The nine icon-bar triggers, in firing order.
    static const std::vector<std::string>& IconsComeOut();
    static const std::vector<std::string>& IconsComeIn();

    // HUD setters.
    void SetGold(const std::string& text);
    void SetGem(const std::string& text);
    // Both counters from the balances, in the short form.
    void UpdateCurrencies();
    void SetManaBar(float curMana, int maxMana);
    void SetLevelGold();
    void SetLevelGoldWin(const std::string& text);
    void SetLevelGoldLose(const std::string& text);
    void SetLevelTimeText();
    void SetLevelTimeWarning();
    void SetLevelTimeNotWarning();
    void NoticeManaConsume(const std::string& cost);
    void ResetWaves();
    void ResetWaveDots(int index, int waveAmount);
    void SetWaveType(int index);
    void SetActiveWave(int index, int waveIndex);
    void SetSound();
    void SetSfx();

    // Fires each trigger of the controller in order; a missing controller is ignored.
    static void ExecuteAnim(engine::Animator* controller, const std::vector<std::string>& names);
    static void ExecuteAnim(engine::Animator* controller, const std::string& name);

    // Main-screen popups.
    void OpenUpgradePopup2();
    void CloseUpgradePopup2();
    void OpenUpgradePopup();
    void CloseUpgradePopup();
    void OpenInvenpopup();
    void CloseInventPopup();
    void OpenLootBoxPopup();
    void CloseLootBoxPopup();
    void OpenShopPopup();
    void CloseShopPopup();
    void OpenTalentPopup();
    void CloseTalentPopup();
    void OpenSpinMainScenePopup();
    void CloseSpinMainScenePopup();
    void OpenSettingPopup();
    void CloseSettingPopup();
    void OpenNetworkError();
    void IEOpenNetworkError();
    // The rating prompt: offered after the win wheel at levels 6, 11, 16 ... until submitted once.
    static constexpr int kRateEvery = 5;
    ObjectRef pop_RateUs;
    static bool RateUsDue(int level, int rateUs) {
        return level > kRateEvery && level % kRateEvery == 1 && rateUs == 1;
    }
    void OpenRateUsPopup();
    void CloseRateUsPopup();

    // Shop.
    void Buy100kGoldBy70Gem();
    void Buy330kGoldBy200Gem();
    void Buy1MkGoldBy500Gem();
    // The free-gem reward: 50 gems and the cooldown begins.
    void SetFreeGemBeginCd();
    // The shop's free-gem control: the rewarded video of kind freeGem pays SetFreeGemBeginCd.
    void ClaimFreeGem();
    void SetBoostManaBeginCd();
    void RandomMapEnvi();

    // Whether a main-screen popup (or the settings) covers the main screen.
    bool AnyMainPopupOpen() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- battle screens ---
    // Owned by the battle screens (UIManagerBattle.cpp): start, result, revive, pause.
    static constexpr double kStartScreenHold = 5.0;
    static constexpr double kBannerBeforeFight = 2.5;
    static constexpr double kBannerShown = 1.5;
    static constexpr double kWinButtonsLocked = 1.6;
    static constexpr double kGoldCountUp = 1.0;
    static constexpr int kReinforcements = 20;
    static constexpr int kReinforcementGems = 30;
    static constexpr int kX2ManaGems = 50;
    static constexpr int kFirstLevelWithPause = 4;
    static constexpr int kWinRewardLevel = 7;
    static constexpr int kWinRewardHeroId = 10;
    // Won levels from this one on offer the win wheel's free spin on the win popup.
    static constexpr int kFirstLevelWithSpinWin = 3;

    ObjectRef go_WinPopup;
    AnimRef winPopupAnim;
    engine::Ref<engine::Button> x3Gold;
    engine::Ref<engine::Button> chest;
    engine::Ref<engine::Button> noThanks;
    // The win popup's next control, and its gold and video-chest halves (VictoryPopup).
    engine::Ref<engine::Button> btn_CloseWinPopup;
    // The win popup's free-spin control: opens the win wheel, once per win.
    engine::Ref<engine::Button> btn_OpenSpinWin;
    ObjectRef g_WinGoldIcon;
    ObjectRef g_WinChestOffer;
    ObjectRef losePopup;
    engine::Ref<engine::Button> btn_CloseLosePopup;
    ObjectRef pop_SpawnAfterLose;
    ObjectRef pop_Pause;
    ObjectRef pop_X2ManaSpd;
    ObjectRef pop_WinReward;
    // The gold the last win paid, and the level it was fought at (the triple-gold video pays it twice more).
    int m_WinGold = 0;
    int m_WonLevel = 0;

    // `slots` is not used.
    void SetUIGameStart(const std::vector<int>& slots);
    // Starts the battle-begin routine (the dice, once read).
    void SetupLevelBegin();
    void SetVersusBarStatus(float enemyPercent);
    // Starts the wave banner routine.
    void IEOpenWaveCaution(const std::string& text);
    // popup: 0 plain reload, 1 win, 2 lose; loseSpawnPopup: the lose popup already shows.
    void SetUIGameStop(const std::string& level, int popup, const std::string& levelGold,
                       bool loseSpawnPopup);
    void OpenContinueWithSupportersPopup();
    void CloseSpawnAfterLosePopup(int amount);
    void CloseLosePopup(bool unused = false);
    void CloseX2ManaSpdPopup();
    void CloseWinPopup();
    void OpenPausePopup();
    void ClosePausePopup();
    void ReturnGameScene();
    void ReturnGameSceneByBackKey();
    void Spawn20AfterLoseBy30Gem();
    void X2ManaBy50Gems();
    // The same by rewarded video: ten heroes ("spawn10"), the boost from the main screen's popup.
    void Spawn10AfterLoseByVideo();
    void X2ManaByVideo();
    void OpenX2ManaSpdPopup();
    void ResetGameImmidiately();
    // The free-spin control: hides itself for this win and shows the win wheel, which turns by itself.
    void OpenSpinWinPopup();
    void CloseSpinWinPopup();
    void OpenWinReward();
    void CloseWinReward();
    // The continue offer's refusal control: the referee's refusal.
    void RefuseContinueLevelWithSuppoter();
    // The triple-gold control: the rewarded video of kind x3Gold, which pays the win gold twice more.
    void X3GoldByVideo();
    // The video-chest control: the rewarded video of kind chest opens the won level's video chest, once.
    void OpenVideoChest();
    // Between the dice result and the battle's start.
    bool LevelBeginRunning() const { return IsRunning(levelBegin_); }

private:
    engine::Routine IESetUIGameStart();
    engine::Routine IESetupLevelBegin();
    engine::Routine IEWaveCaution(std::string text);
    engine::Routine IESetUIGameStop(std::string level, int popup, std::string levelGold, bool loseSpawnPopup);
    engine::Routine IEGoldCountUp(int from, int to);
    engine::Routine IEVersusBar();
    // Both ways back from a battle end on the main screen's bars and buttons with fresh counters.
    void ShowMainScreenBars();
    engine::RoutineHandle levelBegin_;
    engine::RoutineHandle waveCaution_;
    engine::RoutineHandle goldCount_;

public:
    // --- end battle screens ---

    // The nine icon triggers, and the main screen's bars with them.
    void IconsOut();
    void IconsIn();
    void SetLevelLabelShown(bool shown);

private:
    void SetShopFreeGemAvailable(bool available);
    void Exchange(int gems, int gold, const std::string& notice);
    // Hides and takes off the stack every popup of the main-screen row except `keep`.
    void CloseRowExcept(engine::SceneObject* keep);
    // The gold counter group shows over popups; the battle's gold icon does not.
    void ShowGoldCounter(bool popupOpen);
    void Listen(bool on);
    void OnFreeGemTimeOut();
    void OnFreeGemTimeRunning();
    void OnFreeGemTimeText();
    void OnX2ManaSpdTimeRunning();
    void OnX2ManaSpdTimeOut();
    void OnX2ManaSpdTimeText();

    bool listening_ = false;
};
