/*
 * Turns battle results, spins, opened boxes, revives and watched videos into analytics events, and
 * brings up the remote configuration. At start the manager asks for a dependency check; the answer
 * opens Send and, when the services are available, registers the remote defaults, fetches, and
 * triggers kUpdateRemoteConfigs once the fetched values are active. FightStarted sets the clock
 * and the tries that LevelWon or LevelLost later report. Total play time, the spin count and the
 * first day live in the key-value store and so outlast the manager, while the battle clock and the
 * tries are plain members.
 */
#include "services/AnalyticsManager.h"

#include <cmath>

#include "core/DataHelper.h"
#include "core/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "rewards/Spinner.h"
#include "rewards/Treasure.h"

namespace {

// Null when there is no current engine, so callers test the result before use. It is looked up
// again on each call and no caller keeps the pointer.
engine::Services* CurrentServices() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Services::Current();
}

engine::KeyValueStore* Store() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Engine::Current().Store();
}

engine::AnalyticsParameter Int(const char* name, int64_t value) {
    return {name, value};
}
engine::AnalyticsParameter Text(const char* name, const char* value) {
    return {name, std::string(value)};
}

} // namespace

const char* VideoTypeName(Video_Type type) {
    switch (type) {
    case Video_Type::Inter:
        return "Inter";
    case Video_Type::Spin:
        return "Spin";
    case Video_Type::Prestige:
        return "Prestige";
    case Video_Type::moreCharacter:
        return "moreCharacter";
    case Video_Type::x3Gold:
        return "x3Gold";
    case Video_Type::BoxAds:
        return "BoxAds";
    case Video_Type::FreeGem:
        return "FreeGem";
    case Video_Type::SpeedEnergy:
        return "SpeedEnergy";
    case Video_Type::SpawnMore:
        return "SpawnMore";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind is added without a name.
    return "Inter";
}

const char* ReviveTypeName(Revive_Type type) {
    return type == Revive_Type::Gem ? "Gem" : "WatchVideo";
}

const char* SpinTypeName(Spin_Type type) {
    switch (type) {
    case Spin_Type::WatchVideo:
        return "WatchVideo";
    case Spin_Type::Gem:
        return "Gem";
    case Spin_Type::Win:
        return "Win";
    }
    return "WatchVideo";
}

// ---------------------------------------------------------------------------------------------
// RemoteConfigDefaults

void RemoteConfigDefaults::SetupDefaultConfigs() {
    engine::Services* s = CurrentServices();
    if (!s) return;
    s->RemoteConfig().SetDefaults(
        {{kRemoteInterstitial, kDefaultInterstitial}, {kRemoteInterLevel, kDefaultInterLevel}});
}

// Holds one callback at a time: a second call replaces the first one's, even while the first fetch
// is still running. Without an engine the callback is dropped and no fetch starts.
void RemoteConfigDefaults::FetchData(std::function<void()> successCallback) {
    engine::Services* s = CurrentServices();
    if (!s) return;
    callback_ = std::move(successCallback);
    s->RemoteConfig().FetchAsync(0, [this](engine::FetchOutcome outcome) { FetchComplete(outcome); });
}

// The outcome passed in is only logged; what happens next depends on the status of the last fetch.
// The callback runs for Success alone, so a failed or pending fetch sends out no update.
void RemoteConfigDefaults::FetchComplete(engine::FetchOutcome outcome) {
    switch (outcome) {
    case engine::FetchOutcome::Canceled:
        engine::Log::Info("Fetch canceled.");
        break;
    case engine::FetchOutcome::Faulted:
        engine::Log::Info("Fetch encountered an error.");
        break;
    case engine::FetchOutcome::Completed:
        engine::Log::Info("Fetch completed successfully!");
        break;
    }
    engine::Services* s = CurrentServices();
    if (!s) return;
    engine::RemoteConfigService& remote = s->RemoteConfig();
    const engine::FetchInfo info = remote.LastFetchInfo();
    switch (info.status) {
    case engine::LastFetchStatus::Success:
        // Activation comes before the callback because the callback reads through GetValues; in
        // the other order it would read before the fetched values are put to use.
        remote.ActivateFetched();
        engine::Log::Info("Remote data loaded and ready (last fetch time " +
                          (info.fetchTime ? info.fetchTime->ToIsoString() : std::string("?")) + ").");
        if (callback_) callback_();
        break;
    case engine::LastFetchStatus::Failure:
        if (info.failure == engine::FetchFailureReason::Throttled)
            engine::Log::Info("Fetch throttled until " +
                              (info.throttledUntil ? info.throttledUntil->ToIsoString() : std::string("?")));
        else
            engine::Log::Info("Fetch failed for unknown reason");
        break;
    case engine::LastFetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    case engine::LastFetchStatus::NoFetchYet:
        break;
    }
}

double RemoteConfigDefaults::GetValues(const std::string& key) const {
    engine::Services* s = CurrentServices();
    // Without an engine the result is 0, which a caller cannot tell from a configured 0.
    return s ? s->RemoteConfig().GetValue(key) : 0.0;
}

// ---------------------------------------------------------------------------------------------
// AnalyticsManager

void AnalyticsManager::OnCreate() {
    Owner().DontDestroyOnLoad();
    m_Instance = this;
}

void AnalyticsManager::OnDestroy() {
    // A later manager may have taken over the instance in its OnCreate; the test keeps the end of
    // the older one from clearing the newer pointer.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void AnalyticsManager::OnStart() {
    // The answer may come after this manager is gone, so the callback holds a Ref and tests it
    // instead of using a raw pointer.
    engine::Ref<AnalyticsManager> self(this);
    if (engine::Services* s = CurrentServices())
        s->Analytics().CheckDependenciesAsync([self](engine::DependencyStatus status) {
            if (AnalyticsManager* m = self.Get()) m->DependenciesChecked(status);
        });
    InitDay();
}

void AnalyticsManager::DependenciesChecked(engine::DependencyStatus status) {
    dependencyStatus = status;
    // Set before the status is examined: from here on Send passes events along, whatever the check
    // found. Collection and the remote fetch still depend on the status.
    initialAnalytics = true;
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error(std::string("analytics services unavailable: ") +
                           engine::DependencyStatusName(status));
        return;
    }
    engine::Services* s = CurrentServices();
    if (!s) return;
    s->Analytics().SetCollectionEnabled(true);
    // Defaults go in before the fetch, so both keys have a value to fall back on if the fetch
    // brings none.
    m_RemoteConfigDefaults.SetupDefaultConfigs();
    m_RemoteConfigDefaults.FetchData([this] {
        // Read once here so the log shows what arrived; the listeners read the values themselves.
        const double gap = m_RemoteConfigDefaults.GetValues(RemoteConfigDefaults::kRemoteInterstitial);
        const double level = m_RemoteConfigDefaults.GetValues(RemoteConfigDefaults::kRemoteInterLevel);
        engine::Log::Info("remote configuration: interstitial gap " + std::to_string(gap) +
                          " s, from level " + std::to_string(level));
        EventManager::TriggerEvent(kUpdateRemoteConfigs);
    });
}

int AnalyticsManager::GetLevel() const {
    if (DataManager* d = DataManager::Instance()) return d->GetCurrentLevel();
    return 1;
}

// Works on days of the month. First day 10 and today 14 give 4; first day 28 and today 3 give -25,
// and the added 30 makes it 5. On the first run today is stored before it is read back, which
// gives 0.
void AnalyticsManager::InitDay() {
    engine::KeyValueStore* store = Store();
    if (!store) return;
    const int today = engine::Now().Day();
    if (store->GetInt(DataKey::FirstDay, -1) == -1) store->SetInt(DataKey::FirstDay, today);
    dayPlayGame = today - store->GetInt(DataKey::FirstDay, today);
    if (dayPlayGame < 0) dayPlayGame += 30;
}

int AnalyticsManager::GetTimePlayLevel() const {
    // Whole seconds since FightStarted, fraction cut off: 95.8 becomes 95.
    return static_cast<int>(engine::Time::time() - timePlayLevel);
}

void AnalyticsManager::AddTotalTimePlay(float timePlay) {
    if (engine::KeyValueStore* store = Store())
        store->SetFloat(DataKey::TotalTimePlay, store->GetFloat(DataKey::TotalTimePlay, 0) + timePlay);
}

int AnalyticsManager::GetTotalTimePlay() const {
    engine::KeyValueStore* store = Store();
    if (!store) return 0;
    const float total = store->GetFloat(DataKey::TotalTimePlay, 0);
    // A damaged value counts as none rather than sending garbage.
    if (!std::isfinite(total) || total < 0) return 0;
    // As a float the limit rounds up to 2147483648, so every total below it fits an int. Casting a
    // larger one would be undefined behaviour, so a total of 3000000000 returns 2147483647.
    return total >= 2147483647.0f ? 2147483647 : static_cast<int>(total);
}

// Despite its name this changes the store: each call counts one more spin, so call it once per
// spin. A negative stored value counts as 0 and the next result is 1; at the largest int the count
// stays put instead of overflowing.
int AnalyticsManager::GetCountSpin() {
    engine::KeyValueStore* store = Store();
    if (!store) return 0;
    const int prev = std::max(0, store->GetInt(DataKey::SpinCount, 0));
    const int count = prev == 2147483647 ? prev : prev + 1;
    store->SetInt(DataKey::SpinCount, count);
    return count;
}

double AnalyticsManager::GetConfigValue(const std::string& key) const {
    return m_RemoteConfigDefaults.GetValues(key);
}

void AnalyticsManager::Send(std::string_view name, std::vector<engine::AnalyticsParameter> parameters) {
    // Events sent before the dependency check has answered are dropped, not queued.
    if (!initialAnalytics) return;
    if (engine::Services* s = CurrentServices()) s->Analytics().LogEvent(name, std::move(parameters));
}

// Takes seconds but sends whole minutes: 59 goes out as 0 and 150 as 2. End_Level sends its "time"
// in seconds, so the two are not comparable as they stand.
void AnalyticsManager::Level_Up(int level, int day, int tryTime, int seconds) {
    Send("Level_Up",
         {Int("level", level), Int("day", day), Int("try_time", tryTime), Int("time", seconds / 60)});
}

void AnalyticsManager::Lose_Level(int level, int day, int tryTime, int wave) {
    Send("Lose_Level", {Int("level", level), Int("day", day), Int("try_time", tryTime), Int("wave", wave)});
}

void AnalyticsManager::End_Level(int level, int wave, int result, int seconds, int tries, int playTime,
                                 int day) {
    Send("End_Level", {Int("level", level), Int("wave", wave), Int("result", result), Int("time", seconds),
                       Int("totalLoseOnFirstWin", tries), Int("play_time", playTime), Int("day", day)});
}

void AnalyticsManager::Watch_Video(Video_Type type) {
    Send("Watch_Video_Reward", {Text("watch_type", VideoTypeName(type))});
}

void AnalyticsManager::Watch_Video_Inter() {
    Send("Watch_Video_Inter", {Text("watch_type", VideoTypeName(Video_Type::Inter))});
}

void AnalyticsManager::Revive(Revive_Type type) {
    Send("Revive", {Text("type", ReviveTypeName(type))});
}

void AnalyticsManager::Spin(int level, int day, int count, Spin_Type type) {
    Send("Spin",
         {Int("level", level), Int("day", day), Int("time", count), Text("type", SpinTypeName(type))});
}

void AnalyticsManager::Open_Box(Box_Type type) {
    Send("Open_Box", {Text("type", BoxTypeName(type))});
}

// Must run before LevelWon or LevelLost, which measure from this moment and report the tries
// counted since.
void AnalyticsManager::FightStarted() {
    timePlayLevel = engine::Time::time();
    tryAgainLevel = 0;
}

// The battle's seconds join the stored total first, so the "play_time" of End_Level already
// includes them: a total of 600 and a battle of 90 send 690. OnWin comes last because both events
// carry the tries from before it adds one.
void AnalyticsManager::LevelWon(int level, int wave) {
    const int t = GetTimePlayLevel();
    AddTotalTimePlay(static_cast<float>(t));
    Level_Up(level, GetDayPlayGame(), tryAgainLevel, t);
    End_Level(level, wave, 1, t, tryAgainLevel, GetTotalTimePlay(), GetDayPlayGame());
    OnWin();
}

// End_Level gets result 0 here and 1 for a win. As with a win, the tries go up only after both
// events have read them.
void AnalyticsManager::LevelLost(int level, int wave) {
    const int t = GetTimePlayLevel();
    Lose_Level(level, GetDayPlayGame(), tryAgainLevel, wave);
    End_Level(level, wave, 0, t, tryAgainLevel, GetTotalTimePlay(), GetDayPlayGame());
    OnWin();
}

// The count is raised while the arguments are built, so the event already includes this spin.
void AnalyticsManager::SpinDone(Spin_Type type) {
    Spin(GetLevel(), GetDayPlayGame(), GetCountSpin(), type);
}

// Like the other static hooks below, does nothing when no manager is alive, so gameplay code can
// call it without a check.
void AnalyticsManager::OpenBox(Box_Type type) {
    if (AnalyticsManager* m = Instance()) m->Open_Box(type);
}

void AnalyticsManager::SpinReported(Spin_Type type) {
    if (AnalyticsManager* m = Instance()) m->SpinDone(type);
}

void AnalyticsManager::WatchVideoReward(Video_Type type) {
    if (AnalyticsManager* m = Instance()) m->Watch_Video(type);
}

void AnalyticsManager::ReviveBy(Revive_Type type) {
    if (AnalyticsManager* m = Instance()) m->Revive(type);
}
