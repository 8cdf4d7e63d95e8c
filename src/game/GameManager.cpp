/*
 * Keeps a battle's mana, level countdown and gem count, and passes changes on to the HUD when
 * there is one. OnCreate builds both cooldowns before the first ResetMana, because OnUpdate ticks
 * them without a null check. The boost cooldown's events are bound in OnEnable to
 * SetX2SpdManaRunning and SetX2SpdManaTimeOut, which rewrite the maximum, the current mana and the
 * refill speed together. The fight button leads through SetGameStart to ResetMana, so a battle
 * opens with a fresh pool in whichever mode is running.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cstdint>

#include "core/CdType.h"
#include "core/EventEnums.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/FormatTextHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "fx/SoundManager.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "inventory/WeaponManager.h"
#include "levels/MapJson.h"
#include "progression/TalentTree.h"
#include "rewards/Dices.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {
// Gem_Init, Gem_Add and Gem_Sub share this key; renaming it would make Gem_Init start from 0 for
// an existing player.
constexpr const char* kGemKey = "Gem";
constexpr double kWarningSeconds = 10.0;
constexpr double kWatchOutDelay = 5.0;

int CurrentLevel() {
    return DataManager::Instance()->GetCurrentLevel();
}
// The scene's screen; a bare test scene has none.
UIManager* Hud() {
    // Falls back to a scene search when no instance is cached. The result can be null, so callers
    // test it before use.
    if (UIManager* ui = UIManager::CachedInstance()) return ui;
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<UIManager>();
}
const GameConfig& Config() {
    return *DataManager::Instance()->gameData;
}
} // namespace

// Reads the talent tree afresh on each call, so a changed talent reaches mana the next time a mode
// setter runs. The cast drops any fraction of the energy units.
GameManager::TalentValues GameManager::Talents() const {
    TalentValues t;
    t.active = TalentTree::m_Active;
    t.maxEnergyUnits = static_cast<int>(TalentTree::UnitValue(TreeType::MaxEnergy));
    t.speedEnergyPercent = TalentTree::PercentageValue(TreeType::SpeedEnergy);
    return t;
}

void GameManager::UpdateManaBar() {
    // A refill step can overshoot: 99.8 plus 0.5 at a maximum of 100 is cut back to 100 before the
    // bar is drawn.
    if (mana > static_cast<float>(maxMana)) mana = static_cast<float>(maxMana);
    if (UIManager* ui = Hud()) ui->SetManaBar(mana, maxMana);
}

bool GameManager::ConsumeMana(int consume) {
    // An exact match is enough: 20 mana pays a cost of 20 and leaves 0. A refusal changes nothing.
    if (mana < static_cast<float>(consume)) return false;
    mana -= static_cast<float>(consume);
    UpdateManaBar();
    return true;
}

void GameManager::ConsumeManaBack(float manaBack) {
    mana = std::min(mana + manaBack, static_cast<float>(maxMana));
    UpdateManaBar();
}

void GameManager::IncrsManaByTime(float added) {
    mana += added;
    // Listeners get the sum before UpdateManaBar caps it, so the value may lie slightly above
    // maxMana.
    reloadMana.Raise(mana);
    UpdateManaBar();
}

void GameManager::SetX2ManaSpdCdBegin() {
    m_BoostMana->BeginCoolDown();
    // Applied directly, so the press takes effect without relying on the cooldown's running event.
    SetX2SpdManaRunning();
    if (UIManager* ui = Hud()) ui->SetBoostManaBeginCd();
}

void GameManager::ResetMana() {
    // The null test lets this run before OnCreate has made the cooldown; the normal values are
    // used then.
    if (m_BoostMana && m_BoostMana->IsCooldown()) {
        SetX2SpdManaRunning();
    } else {
        SetX2SpdManaTimeOut();
    }
}

void GameManager::SetX2SpdManaTimeOut() {
    TalentValues t = Talents();
    float p = t.speedEnergyPercent;
    // With talents active, 20 units and a fraction of 0.1 give a maximum of 120, 115 starting mana
    // and 1.1 times the default speed. Inactive talents add nothing.
    if (t.active) {
        maxMana = t.maxEnergyUnits + 100;
    } else {
        maxMana = 100;
        p = 0;
    }
    manaBase = maxMana - 5;
    // Starting 5 below the maximum leaves room for OnUpdate's refill to begin.
    mana = static_cast<float>(maxMana - 5);
    manaRecoverSpeed = Config().manaSpdDefault * (1 + p);
    SetManaRecoverSpeedByLevel();
    addedMana = Config().addedManaDefault;
    UpdateManaBar();
}

void GameManager::SetX2SpdManaRunning() {
    TalentValues t = Talents();
    maxMana = t.maxEnergyUnits + 150;
    manaBase = t.maxEnergyUnits + 145;
    // Replaces whatever mana was left, so entering the boost also fills the pool to 5 below its
    // new maximum.
    mana = static_cast<float>(manaBase);
    manaRecoverSpeed = Config().manaSpdX2 * (1 + t.speedEnergyPercent);
    SetManaRecoverSpeedByLevel();
    addedMana = Config().addedManaX2;
    UpdateManaBar();
}

// Scales the speed in place, so the caller must assign a fresh base speed first; two calls in a
// row would give 1.44 times instead of 1.2. A base of 10 becomes 12 up to level 9, 11 for levels
// 10 to 19, and stays 10 from level 20.
void GameManager::SetManaRecoverSpeedByLevel() {
    int level = CurrentLevel();
    if (level <= 9) {
        manaRecoverSpeed *= 1.2f;
    } else if (level <= 19) {
        manaRecoverSpeed *= 1.1f;
    }
}

void GameManager::BeginLevelCoolDownTime() {
    m_LvTimeOut->BeginCoolDown();
}
void GameManager::ResetCoolDown() {
    m_LvTimeOut->ResetCoolDown();
}

std::string GameManager::GetLevelTimeByString() const {
    return m_LvTimeOut->GetCdTimeRemainingByString(2);
}
double GameManager::GetLevelTimeByDigits() const {
    return m_LvTimeOut->GetCdTimeByDigits();
}

void GameManager::SetLevelTimeWarning() {
    // Exactly 10 seconds left already warns. The flag is set before the HUD is looked up, so
    // LevelTimeWarning answers without a screen too.
    levelTimeWarning_ = GetLevelTimeByDigits() <= kWarningSeconds;
    if (UIManager* ui = Hud()) {
        if (levelTimeWarning_)
            ui->SetLevelTimeWarning();
        else
            ui->SetLevelTimeNotWarning();
    }
}

void GameManager::PauseGame(bool pause) {
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}
void GameManager::PauseGame() {
    // Toggles: only a scale of exactly 1 pauses, and any other value goes back to 1.
    engine::Time::SetTimeScale(engine::Time::TimeScale() == 1.0f ? 0.0f : 1.0f);
}

void GameManager::ClickFightBtn() {
    sound::PressButton();
    if (SoundManager* music = SoundManager::instance()) music->ReduceVol(0.0f, SoundManager::kFightFadeOut);
    if (AdsManager* ads = AdsManager::Existing()) {
        ads->LoadBanner();
        ads->DisplayBanner();
    }
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->FightStarted();
    // The battle screen and the mana are set before the dice roll or the level setup starts.
    SetGameStart();
    if (Dices* dices = Dices::Existing()) {
        dices->RollDices();
    } else if (UIManager* ui = Hud()) {
        // Without dice the battle begins at once.
        ui->SetupLevelBegin();
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->InitializeQueueWeapon();
    // The delay counts from the button press, whether dice are rolled or not.
    Schedule("SetWatchOut", kWatchOutDelay, [this] { SetWatchOut(); });
}

void GameManager::SetGameStart() {
    if (UIManager* ui = Hud()) {
        ui->SetUIGameStart(slots);
        if (ui->go_BoostManaMainScene) ui->go_BoostManaMainScene->SetActive(false);
    }
    ResetMana();
}

void GameManager::SetWatchOut() {
    if (UIManager* ui = Hud()) UIManager::ExecuteAnim(ui->gamePlayAnim.Get(), "WatchComeIn");
}

void GameManager::Gem_Init() {
    gem = engine::Engine::Current().Store().GetInt(kGemKey, 0);
}
void GameManager::Gem_Add(int n) {
    // The new count is stored at once, so memory and store hold the same value.
    gem = SaturatingAdd(gem, n);
    engine::Engine::Current().Store().SetInt(kGemKey, gem);
}
bool GameManager::Gem_Sub(int n) {
    // Widened to 64 bits so that the subtraction cannot overflow. With 5 gems, taking 8 gives -3
    // and is refused before anything is written.
    const int64_t after = static_cast<int64_t>(gem) - n;
    if (n > 0 && after < 0) return false;
    gem = ClampToInt(after);
    engine::Engine::Current().Store().SetInt(kGemKey, gem);
    return true;
}

void GameManager::ReadLevelMap() {
    // Reset before the map is loaded, so gold and wave start over even when loading fails.
    goldWin = 0;
    m_CurWave = 1;
    int level = CurrentLevel();
    auto map = MapJson::Load(level);
    if (!map) {
        engine::Log::Error("level " + std::to_string(level) + " cannot be played: " + map.error());
        m_Mode = 0;
        // With no waves, IsLastWave is true at once, since wave 1 is not below 0.
        m_WaveAmount = 0;
        return;
    }
    m_Mode = map.value().m_Mode;
    m_WaveAmount = map.value().m_WaveAmount;
}

void GameManager::OnCreate() {
    engine::Log::SetEnabled(false);

    m_MaxLvTimeOut = ConfigManager::Instance()->levelConfig->m_LvTimeOut;
    m_LvTimeOut = std::make_shared<CoolDownGeneral>(EventKey::OnSetLevelTimeOut, EventKey::OnSetLevelTimeText,
                                                    m_MaxLvTimeOut);
    m_LvTimeOut->ResetCoolDown();

    m_MaxBoostManaTime = 600;
    m_BoostMana =
        std::make_shared<CoolDown>(EventKey::OnSetX2ManaSpdTimeOut, EventKey::OnSetX2ManaSpdTimeRunning,
                                   EventKey::OnSetX2ManaSpdTimeText, "x2ManaSpdCdTime", "x2ManaSpdOldDate",
                                   m_MaxBoostManaTime, CdType::CD_BOOSTMANA, false);
    // Must come before ResetMana, which asks this cooldown whether the boost is running.
    m_BoostMana->Restore();

    ResetMana();
    ReadLevelMap();
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->Begin_Tutor(1, 0);
    // Weapon buttons add their ReloadMana to reloadMana (WeaponManager) and the HUD shows the boosted
    // time as those parts are built.
    talentTree = TalentTree::Instance();
    if (talentTree) talentTree->InitTree();
}

void GameManager::OnEnable() {
    EventManager::StartListening(EventKey::OnSetX2ManaSpdTimeOut, this, &GameManager::SetX2SpdManaTimeOut);
    EventManager::StartListening(EventKey::OnSetX2ManaSpdTimeRunning, this,
                                 &GameManager::SetX2SpdManaRunning);
    EventManager::StartListening(EventKey::OnSetLevelTimeText, this, &GameManager::SetLevelTimeWarning);
    // PauseGame is overloaded; the cast picks the toggle without arguments.
    EventManager::StartListening(ToString(GameEvents::DOUBLEDICE), this,
                                 static_cast<void (GameManager::*)()>(&GameManager::PauseGame));
}

// Mirrors OnEnable pair by pair; a listener added there needs its counterpart here.
void GameManager::OnDisable() {
    EventManager::StopListening(EventKey::OnSetX2ManaSpdTimeOut, this, &GameManager::SetX2SpdManaTimeOut);
    EventManager::StopListening(EventKey::OnSetX2ManaSpdTimeRunning, this, &GameManager::SetX2SpdManaRunning);
    EventManager::StopListening(EventKey::OnSetLevelTimeText, this, &GameManager::SetLevelTimeWarning);
    EventManager::StopListening(ToString(GameEvents::DOUBLEDICE), this,
                                static_cast<void (GameManager::*)()>(&GameManager::PauseGame));
}

void GameManager::OnUpdate() {
    // At a speed of 10, a frame of 0.02 s adds 0.2 mana. At full mana nothing is added, and
    // reloadMana is not raised.
    if (gameStart && mana < static_cast<float>(maxMana)) {
        IncrsManaByTime(engine::Time::DeltaTime() * manaRecoverSpeed);
    }
    // Both cooldowns are ticked outside the mana condition, whether or not gameStart is set.
    m_LvTimeOut->CountingCdTime();
    m_BoostMana->CountingCdTime();
}
