// The screen's battle flows: the fight press, the battle's start with its wave banner, the versus bar,
// the result popups after the level reload, the continue offer, pause, doubled mana speed, and the way
// back to the main screen.
#include <algorithm>
#include <string>

#include "battle/UnitManager.h"
#include "core/FormatTextHelper.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "fx/SoundManager.h"
#include "game/ConfigManager.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "inventory/DragDropWeapon.h"
#include "inventory/WeaponManager.h"
#include "levels/PoolManager.h"
#include "rewards/ButtonSpecialReward.h"
#include "rewards/Treasure.h"
#include "rewards/WorldMap.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {
// Shared by the two gem purchases here, the reinforcements and the doubled mana speed, so both
// refuse with the same words.
constexpr const char* kNotEnoughGem = "NOT ENOUGH GEM!!!";
// The versus bar's slide is timed by a budget that starts at 3 and drains at 4 per second, so one
// slide lasts about 0.75 s. The part of the budget above 1 is a delay, the part below 1 is the
// movement.
constexpr float kVersusBudget = 3.0f;
constexpr float kVersusSpeed = 4.0f;
// The marker's x is this value minus the bar width times the fill: 391.86 at fill 0, about 0.86 at
// 0.5 and about -390.14 at 1. The marker moves left as the enemy's share grows, so these two
// numbers must change together with the bar's artwork.
constexpr float kVersusMarkX = 391.8615f;
constexpr float kVersusBarWidth = 782.0f;
constexpr float kVersusMarkY = 2.5f;
// Compared with what is left after the enemy's share, that is the player's side: an enemy share of
// 0.85 leaves 0.15 and raises the warning, 0.7 leaves 0.3 and does not.
constexpr float kEnemyWarningShare = 0.2f;
constexpr int kBossMode = 1;

// An unset reference is skipped, so a scene that lacks an element still runs the flows below.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}
DataManager& Data() {
    return *DataManager::Instance();
}
GameManager& Game() {
    return *GameManager::Instance();
}
int StoredLevel() {
    return Data().GetCurrentLevel();
}
using sound::PressButton;

// Shows a popup and restarts its opening animation.
void OpenPopup(const engine::Ref<engine::SceneObject>& popup) {
    if (!popup) return;
    popup->SetActive(true);
    if (auto* a = popup->GetComponent<engine::Animator>()) a->SetTrigger("Open");
}

// The reward of the level just won (stored level - 1): its free chest, or the video chest.
const WinRewards* WinRewardsOfWon(bool free) {
    ConfigManager* cfg = ConfigManager::Instance();
    // Without a configuration there is no reward; callers read null as "no chest" and go on.
    if (!cfg || !cfg->m_WinRewardsConfig) return nullptr;
    // The stored level has already advanced when the win popup asks: a stored level of 7 means
    // level 6 was won.
    const int won = StoredLevel() - 1;
    return free ? cfg->m_WinRewardsConfig->GetFreeWinRewards(won)
                : cfg->m_WinRewardsConfig->GetWinRewards(won);
}

// Shared by the result flow, the closing of the lose popup and the restart, which leave the battle
// by different routes. Either manager may be absent.
void HideBattleRow() {
    if (WeaponManager* wm = WeaponManager::Instance()) wm->HideBattleButtons();
    if (DragDropWeapon* drag = DragDropWeapon::Instance()) Show(drag->g_lineLimit, false);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The fight press and the battle's start

void UIManager::SetUIGameStart(const std::vector<int>& /*slots*/) {
    StartRoutine(IESetUIGameStart());
}

engine::Routine UIManager::IESetUIGameStart() {
    Show(upgrdPopup, false);
    ExecuteAnim(gamePlayAnim.Get(), "MarkNotWarning");
    IconsOut();
    Show(g_TalentUnlockNotice, false);
    // The button stays locked until IESetUIGameStop unlocks it. ShowMainScreenBars only makes it
    // visible again.
    SetInteractable(uiFightBtn, false);
    Show(uiFightGO, false);
    SetLevelLabelShown(false);
    co_await engine::Wait(kStartScreenHold);
}

void UIManager::SetupLevelBegin() {
    // A second call while the routine runs is dropped; otherwise the countdown, BeginFight and the
    // dealing of the weapon buttons would each happen twice for one battle.
    if (IsRunning(levelBegin_)) return;
    levelBegin_ = StartRoutine(IESetupLevelBegin());
}

// Opens the banner, waits, then turns the HUD to its battle state and starts the units. The banner
// hides itself after 1.5 s and the wait is 2.5 s, so about a second passes between the banner and
// the fight.
engine::Routine UIManager::IESetupLevelBegin() {
    GameManager& gm = Game();
    const std::string banner = gm.m_Mode == kBossMode ? "BOSS FIGHT" : "WAVE " + std::to_string(gm.m_CurWave);
    IEOpenWaveCaution(banner);
    co_await engine::Wait(kBannerBeforeFight);

    Show(go_PauseBtn, StoredLevel() >= kFirstLevelWithPause);
    gm.BeginLevelCoolDownTime();
    Show(uiFightGO, false);
    Show(vsBar, true);
    SetLevelLabelShown(false);
    Show(go_WaveDots, true);
    SetVersusBarStatus(UnitManager::Instance()->SetEnemiesPercent());
    UnitManager* referee = UnitManager::Instance();
    if (playerCount) playerCount->text = std::to_string(referee->players.size());
    if (enemyCount) enemyCount->text = std::to_string(referee->enemies.size());
    Show(goldLevelIconGO, true);
    ExecuteAnim(gamePlayAnim.Get(), "Combat");
    // Set before BeginFight, so whatever reads the flag while that event is handled already sees a
    // started battle.
    gm.gameStart = true;
    UnitEvent* units = UnitEvent::Instance();
    units->BeginFight();
    units->ChooseNearestTarget();
    sound::Play(Fx::StartFight);
    if (SoundManager* music = SoundManager::instance()) music->PlayBattleMusic(gm.m_Mode == 1);
    // The weapon buttons are dealt from the equipment as the row comes up.
    if (WeaponManager* wm = WeaponManager::Instance()) wm->DealBattleButtons();
    Show(weaponBtn, true);
    UIEvent::Instance()->ActivateWeaponBtn(true);
    Show(manaBarGO, true);
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->Begin_Tutor(1, 1);
}

void UIManager::IEOpenWaveCaution(const std::string& text) {
    // The previous banner's routine must stop first, because its pending hide would cut the new
    // banner short: one started 1 s earlier would hide the new text after only 0.5 s.
    if (waveCaution_) StopRoutine(waveCaution_);
    waveCaution_ = StartRoutine(IEWaveCaution(text));
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
engine::Routine UIManager::IEWaveCaution(std::string text) {
    if (txt_WaveCaution) txt_WaveCaution->text = text;
    // Shown again from hidden, so its entrance plays each time.
    Show(go_WaveCaution, false);
    OpenPopup(go_WaveCaution);
    co_await engine::Wait(kBannerShown);
    Show(go_WaveCaution, false);
}

// ---------------------------------------------------------------------------------------------
// Versus bar

void UIManager::SetVersusBarStatus(float enemyPercent) {
    ExecuteAnim(gamePlayAnim.Get(),
                1.0f - enemyPercent <= kEnemyWarningShare ? "MarkWarning" : "MarkNotWarning");
    StartRoutine(IEVersusBar());
}

engine::Routine UIManager::IEVersusBar() {
    const float target = UnitManager::Instance()->SetEnemiesPercent();
    float t = kVersusBudget;
    while (true) {
        const float current = enemyBarImg ? enemyBarImg->FillAmount() : target;
        // While t is above 1 the clamp gives 1 and the fill stays where it is. Below 1 the gap
        // left is multiplied by t on each frame, so at t = 0.5 half of the remaining gap goes. The
        // current fill is read anew each pass, so these factors compound and the bar closes in
        // quickly. Without a bar image, current equals target and the marker goes straight there.
        const float fill = target + (current - target) * engine::math::Clamp(t, 0.0f, 1.0f);
        if (enemyBarImg) enemyBarImg->SetFillAmount(fill);
        if (vsMarkPos) vsMarkPos->SetAnchoredPosition({kVersusMarkX - kVersusBarWidth * fill, kVersusMarkY});
        t -= kVersusSpeed * engine::Time::DeltaTime();
        if (t <= 0.0f) break;
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// The battle's end: the level reload shows the result

void UIManager::SetUIGameStop(const std::string& level, int popup, const std::string& levelGold_,
                              bool loseSpawnPopup) {
    StartRoutine(IESetUIGameStop(level, popup, levelGold_, loseSpawnPopup));
}

// Every outcome passes through the clean-up of the battle row and pools; then popup 2 shows the
// loss, popup 1 the win, and 0 adds nothing but the labels. The strings are copies, since on a win
// they are still needed after the wait.
engine::Routine UIManager::IESetUIGameStop(std::string level, int popup, std::string levelGoldText,
                                           bool loseSpawnPopup) {
    SetInteractable(uiFightBtn, true);
    HideBattleRow();
    Show(weaponBtn, false);
    Show(manaBarGO, false);
    UnitManager* referee = UnitManager::Instance();
    referee->ClearHandWeaponList();
    referee->ClearBombWeaponList();
    if (PoolManager* pool = PoolManager::Existing()) pool->ClearAllPools();
    Show(uiFightGO, true);

    // When the lose popup already shows, opening it again would replay its animation and the fail
    // sound.
    if (popup == 2 && !loseSpawnPopup) {
        OpenPopup(losePopup);
        Show(GameUI, false);
        sound::Play(Fx::Fail1);
    }
    if (popup == 1) {
        // The win controls stay locked for 1.6 s while the popup opens, so an early tap cannot
        // close it or claim anything. Each control locked here needs its matching unlock after the
        // wait.
        SetInteractable(x3Gold, false);
        SetInteractable(chest, false);
        SetInteractable(btn_CloseWinPopup, false);
        SetInteractable(noThanks, false);
        // The win wheel's free spin, once per win from level 3 on, locked with the others.
        if (btn_OpenSpinWin)
            btn_OpenSpinWin->Owner().SetActive(go_SpinWin && m_WonLevel >= kFirstLevelWithSpinWin);
        SetInteractable(btn_OpenSpinWin, false);
        Show(GameUI, false);
        // The video chest with its claim control, or the gold with the next control; without rewarded
        // videos there is no chest to open and nothing to triple the gold with.
        const bool chestOffer = RewardedVideo::Available() && WinRewardsOfWon(false);
        // Two layouts that exclude each other: the chest with its refusal, or the gold with the
        // next control. Triple gold joins only the second, and only with videos available, as when
        // the won level has no video chest.
        Show(g_WinChestOffer, chestOffer);
        if (chest) chest->Owner().SetActive(chestOffer);
        if (noThanks) noThanks->Owner().SetActive(chestOffer);
        Show(g_WinGoldIcon, !chestOffer);
        if (btn_CloseWinPopup) btn_CloseWinPopup->Owner().SetActive(!chestOffer);
        if (x3Gold) x3Gold->Owner().SetActive(!chestOffer && RewardedVideo::Available());
        if (go_WinPopup) go_WinPopup->SetActive(true);
        ExecuteAnim(winPopupAnim.Get(), std::vector<std::string>{"Open", "ChestShake"});
        if (const WinRewards* free = WinRewardsOfWon(true))
            Treasure::Instance()->OpenTreasureVideoConfig(*free);
        // The balance already holds the win's gold, so the count starts below it: with 1200 stored
        // and 200 won, the counter runs from 1000 to 1200.
        const int stored = Data().GetGold();
        // Two counts running together would write the same counter in turn.
        if (goldCount_) StopRoutine(goldCount_);
        goldCount_ = StartRoutine(IEGoldCountUp(stored - Game().goldWin, stored));
        co_await engine::Wait(kWinButtonsLocked);
        SetInteractable(x3Gold, true);
        SetInteractable(chest, true);
        SetInteractable(btn_CloseWinPopup, true);
        SetInteractable(noThanks, true);
        SetInteractable(btn_OpenSpinWin, true);
    }
    // On a win these labels change only after the 1.6 s lock; otherwise they change at once.
    if (levelGold) levelGold->text = levelGoldText;
    if (levelTxt) levelTxt->text = "LEVEL " + level;
}

engine::Routine UIManager::IEGoldCountUp(int from, int to) {
    double t = 0;
    while (t < kGoldCountUp) {
        const float shown = engine::math::Lerp(static_cast<float>(from), static_cast<float>(to),
                                               static_cast<float>(t / kGoldCountUp));
        SetGold(FormatTextHelper::FormatText(static_cast<int>(shown)));
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    // Ends on the balance of this moment, not on `to`, so gold gained or spent during the second
    // is shown as well.
    SetGold(FormatTextHelper::FormatText(Data().GetGold()));
}

void UIManager::CloseWinPopup() {
    PressButton();
    // An area just completed: the map opens instead, and its close comes back here.
    if (WorldMap* map = WorldMap::Existing(); map && map->IsNewMap()) {
        map->OpenMap();
        return;
    }
    Show(GameUI, true);
    // ReturnGameScene refreshes the counters from the balances; a count still running would write
    // over them on the next frame.
    if (goldCount_) StopRoutine(goldCount_);
    ExecuteAnim(winPopupAnim.Get(), "Close");
    ReturnGameScene();
    if (Tutorial* tutorial = Tutorial::Instance()) {
        tutorial->Begin_Tutor(2, 2);
        tutorial->Begin_Tutor(3, 3);
        // A player who already upgraded goes on to the box in the same level.
        if (Tutorial::Finished(2)) tutorial->Begin_Tutor(2, 3);
    }
    // OpenWinReward checks only the stored level. The won level ties the reward to the win that
    // went from 6 to 7, so other wins closed at stored level 7 do not bring it up.
    if (StoredLevel() == kWinRewardLevel && m_WonLevel == kWinRewardLevel - 1) OpenWinReward();
    if (auto* offer = Owner().GetScene()->Find<ButtonSpecialReward>()) offer->OfferAfterWin();
}

void UIManager::X3GoldByVideo() {
    PressButton();
    // Copied before the video starts, so the payment belongs to this win even if m_WinGold changes
    // meanwhile. A win of 200 adds 400 here, 600 in all.
    const int gold = m_WinGold;
    const bool shown = RewardedVideo::Show("x3Gold", [this, gold] {
        // The win paid the gold once; the video pays it twice more, the triple the button promises.
        Data().ClaimGold(2 * gold);
        UpdateCurrencies();
        SetInteractable(x3Gold, false);
    });
    if (!shown) MessNotice::ShowNotice("VIDEO UNAVAILABLE");
}

void UIManager::OpenVideoChest() {
    PressButton();
    // The chest is looked up only when the reward arrives. Without an entry nothing opens and the
    // control stays usable.
    const bool shown = RewardedVideo::Show("chest", [this] {
        const WinRewards* entry = WinRewardsOfWon(false);
        if (!entry) return;
        // One chest per win.
        SetInteractable(chest, false);
        Treasure::Instance()->OpenTreasureVideoConfig(*entry);
    });
    if (!shown) MessNotice::ShowNotice("VIDEO UNAVAILABLE");
}

void UIManager::OpenSpinWinPopup() {
    PressButton();
    // Hidden until the next win, when IESetUIGameStop decides again whether to show it.
    if (btn_OpenSpinWin) btn_OpenSpinWin->Owner().SetActive(false);
    Show(go_SpinWin, true);
}

void UIManager::CloseSpinWinPopup() {
    PressButton();
    // The default of 1 means a player with no stored value counts as not having rated yet, so the
    // prompt can still come due.
    if (RateUsDue(StoredLevel(), engine::Engine::Current().Store().GetInt(DataKey::m_RateUs, 1)))
        OpenRateUsPopup();
    ExecuteAnim(anim_SpinWin.Get(), "CloseSpinWin");
    ExecuteAnim(winPopupAnim.Get(), std::vector<std::string>{"Open", "ChestShake"});
}

void UIManager::OpenWinReward() {
    if (StoredLevel() != kWinRewardLevel) return;
    OpenPopup(pop_WinReward);
    if (WeaponManager* wm = WeaponManager::Instance()) wm->NewWeapon(kWinRewardHeroId, 0);
}

void UIManager::CloseWinReward() {
    PressButton();
    Show(pop_WinReward, false);
}

// ---------------------------------------------------------------------------------------------
// A lost battle: the continue offer and the lose popup

void UIManager::OpenContinueWithSupportersPopup() {
    UnitEvent::Instance()->ClearUnitDie();
    OpenPopup(pop_SpawnAfterLose);
    Game().PauseGame(true);
}

void UIManager::Spawn20AfterLoseBy30Gem() {
    PressButton();
    // Checked before anything changes, so a refusal leaves the offer open and the game paused.
    // Exactly 30 gems is enough.
    if (Data().GetGem() < kReinforcementGems) {
        MessNotice::ShowNotice(kNotEnoughGem);
        return;
    }
    UnitEvent::Instance()->SpawnAfterLose(kReinforcements);
    Data().ClaimGem(-kReinforcementGems);
    UpdateCurrencies();
    AnalyticsManager::ReviveBy(Revive_Type::Gem);
    Game().PauseGame(false);
}

void UIManager::Spawn10AfterLoseByVideo() {
    PressButton();
    const bool shown = RewardedVideo::Show("spawn10", [this] {
        UnitEvent::Instance()->SpawnAfterLose(AdsManager::kSpawnByVideo);
        Game().PauseGame(false);
    });
    if (!shown) MessNotice::ShowNotice("VIDEO UNAVAILABLE");
}

void UIManager::X2ManaByVideo() {
    PressButton();
    // The advertising manager closes the popup once the boost is paid.
    const bool shown = RewardedVideo::Show("x2ManaSpdMainScene", [this] { Game().SetX2ManaSpdCdBegin(); });
    if (!shown) MessNotice::ShowNotice("VIDEO UNAVAILABLE");
}

// Only resumes and hides the offer; giving up the level goes through
// RefuseContinueLevelWithSuppoter.
void UIManager::CloseSpawnAfterLosePopup(int /*amount*/) {
    Game().PauseGame(false);
    PressButton();
    Show(pop_SpawnAfterLose, false);
}

void UIManager::RefuseContinueLevelWithSuppoter() {
    PressButton();
    UnitManager::Instance()->RefuseContinueLevelWithSuppoter();
}

void UIManager::CloseLosePopup(bool /*unused*/) {
    PressButton();
    // The new-unit badges of the upgrade screen (UpgradeManager) refresh here with the upgrades.
    Show(losePopup, false);
    Show(GameUI, true);
    UIEvent::Instance()->ActivateWeaponBtn(false);
    UnitEvent::Instance()->SetUnitAnimWin();
    GameManager& gm = Game();
    // A loss pays its gold here, when the popup closes, whereas a win's gold is in the balance
    // before its popup shows. It must come before ReturnGameScene, whose counter refresh would
    // otherwise miss it.
    Data().ClaimGold(gm.goldWin);
    if (levelGoldLose) levelGoldLose->text = std::to_string(gm.goldWin);
    gm.gameStart = false;
    HideBattleRow();
    Show(weaponBtn, false);
    ReturnGameScene();
    if (PoolManager* pool = PoolManager::Existing()) pool->ReadJsonAndLoadMap2();
    if (Tutorial* tutorial = Tutorial::Instance()) {
        tutorial->Begin_Tutor(1, 2);
        tutorial->Begin_Tutor(2, 3);
    }
}

// ---------------------------------------------------------------------------------------------
// Doubled mana speed and pause

void UIManager::OpenX2ManaSpdPopup() {
    PressButton();
    OpenPopup(pop_X2ManaSpd);
    Game().PauseGame(true);
}

void UIManager::X2ManaBy50Gems() {
    PressButton();
    if (Data().GetGem() < kX2ManaGems) {
        MessNotice::ShowNotice(kNotEnoughGem);
        return;
    }
    Data().ClaimGem(-kX2ManaGems);
    UpdateCurrencies();
    // Must come before the popup closes, because CloseX2ManaSpdPopup looks at this cooldown to
    // decide whether to offer the boost again.
    Game().SetX2ManaSpdCdBegin();
    CloseX2ManaSpdPopup();
}

void UIManager::CloseX2ManaSpdPopup() {
    PressButton();
    GameManager& gm = Game();
    // A missing boost cooldown counts as not running, so the main screen's boost control is shown.
    if (!(gm.m_BoostMana && gm.m_BoostMana->IsCooldown())) Show(go_BoostManaMainScene, true);
    Show(pop_X2ManaSpd, false);
    gm.PauseGame(false);
}

void UIManager::OpenPausePopup() {
    PressButton();
    Show(go_WaveCaution, false);
    OpenPopup(pop_Pause);
    // Opening and closing make the same call without an argument, unlike the true and false calls
    // elsewhere in these flows, so each opening needs its one matching close.
    Game().PauseGame();
}

void UIManager::ClosePausePopup() {
    PressButton();
    Show(pop_Pause, false);
    Game().PauseGame();
}

// Leaves the battle from the pause popup. No gold is claimed on this path, unlike CloseLosePopup.
void UIManager::ResetGameImmidiately() {
    ExecuteAnim(gamePlayAnim.Get(), "WatchComeOut");
    UnitEvent::Instance()->SetStopAnimateDie();
    GameManager& gm = Game();
    gm.gameStart = false;
    ReturnGameScene();
    // Closed through its own method rather than just hidden, so that the matching PauseGame call
    // is made too.
    ClosePausePopup();
    // The restart leaves the battle: its row, its casts and the lists of field weapons go with it.
    HideBattleRow();
    if (PoolManager* pool = PoolManager::Existing()) pool->StartReadJsonAndLoadMap(0, false);
}

// ---------------------------------------------------------------------------------------------
// Back to the main screen

void UIManager::ReturnGameScene() {
    // The new-unit badges of the upgrade screen (UpgradeManager) refresh here with the upgrades.
    IconsIn();
    Game().ResetCoolDown();
    ExecuteAnim(gamePlayAnim.Get(), "WatchComeOut");
    ShowMainScreenBars();
}

// Unlike ReturnGameScene, this leaves the level's cooldown and the watch animation alone; it only
// hides the upgrade popup and brings the main screen's elements back.
void UIManager::ReturnGameSceneByBackKey() {
    Show(GameUI, true);
    Show(upgrdPopup, false);
    IconsIn();
    ShowMainScreenBars();
}

// Reverses most of what IESetupLevelBegin shows. The weapon buttons and the mana bar are not
// touched here; IESetUIGameStop hides them.
void UIManager::ShowMainScreenBars() {
    Show(vsBar, false);
    Show(go_WaveDots, false);
    Show(go_PauseBtn, false);
    for (auto& m : vsSideMarks)
        Show(m, false);
    Show(goldLevelIconGO, false);
    SetLevelLabelShown(true);
    Show(uiFightGO, true);
    Show(upgradeBtnGO, true);
    Show(inventBtnGO, true);
    // The counters are read last, so callers must book gold or gems before they come here.
    UpdateCurrencies();
}
