#pragma once
// The gameplay events sent to the analytics service and the small counters they carry (days played,
// battle time, total play time, spins, tries), and the start of the remote configuration, whose two
// values tune the interstitials (AdsManager hears them on "UpdateRemoteConfigs").
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/RemoteConfigService.h"

enum class Box_Type;
enum class Spin_Type;

enum class Video_Type {
    Inter,
    Spin,
    Prestige,
    moreCharacter,
    x3Gold,
    BoxAds,
    FreeGem,
    SpeedEnergy,
    SpawnMore
};
enum class Revive_Type { WatchVideo, Gem };

const char* VideoTypeName(Video_Type type);
const char* ReviveTypeName(Revive_Type type);
const char* SpinTypeName(Spin_Type type);

// Registers the remote defaults, fetches the remote values and runs the success callback.
class RemoteConfigDefaults {
public:
    static constexpr const char* kRemoteInterstitial = "remote_interstitial";
    static constexpr const char* kRemoteInterLevel = "remote_inter_level";
    static constexpr int kDefaultInterstitial = 120;
    static constexpr int kDefaultInterLevel = 5;

    void SetupDefaultConfigs();
    void FetchData(std::function<void()> successCallback);
    void FetchComplete(engine::FetchOutcome outcome);
    double GetValues(const std::string& key) const;

private:
    std::function<void()> callback_;
};

class AnalyticsManager : public engine::Component {
public:
    static constexpr const char* kUpdateRemoteConfigs = "UpdateRemoteConfigs";

    static AnalyticsManager* Instance() { return m_Instance.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    int GetLevel() const;
    int GetDayPlayGame() const { return dayPlayGame; }
    void InitDay();
    int GetTimePlayLevel() const;
    void AddTotalTimePlay(float timePlay);
    int GetTotalTimePlay() const;
    int GetCountSpin();
    void OnWin() { tryAgainLevel += 1; }
    double GetConfigValue(const std::string& key) const;

    // The events, parameters in order.
    void Level_Up(int level, int day, int tryTime, int seconds);
    void Lose_Level(int level, int day, int tryTime, int wave);
    void End_Level(int level, int wave, int result, int seconds, int tries, int playTime, int day);
    void Watch_Video(Video_Type type);
    void Watch_Video_Inter();
    void Revive(Revive_Type type);
    void Spin(int level, int day, int count, Spin_Type type);
    void Open_Box(Box_Type type);

    // The bookkeeping of a battle: its start, a win, a loss (the wave reached).
    void FightStarted();
    void LevelWon(int level, int wave);
    void LevelLost(int level, int wave);
    // A spin of either wheel: counts it and sends "Spin".
    void SpinDone(Spin_Type type);
    // One-line hooks for the places that send without holding the manager.
    static void OpenBox(Box_Type type);
    static void SpinReported(Spin_Type type);
    static void WatchVideoReward(Video_Type type);
    static void ReviveBy(Revive_Type type);

    static inline engine::Ref<AnalyticsManager> m_Instance;
    RemoteConfigDefaults m_RemoteConfigDefaults;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool initialAnalytics = false;
    int dayPlayGame = 0;
    float timePlayLevel = 0;
    int tryAgainLevel = 0;

private:
    void Send(std::string_view name, std::vector<engine::AnalyticsParameter> parameters);
    void DependenciesChecked(engine::DependencyStatus status);
};
