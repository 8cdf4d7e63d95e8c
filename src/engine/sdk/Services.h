#pragma once
// The platform services of one running engine, each behind its interface: adverts, analytics, remote
// configuration, notifications and social. Made on first use (Services::Of(engine)) with the local
// backends: HouseAds; with a data folder (the save's folder) SqliteAnalytics on analytics.db,
// FileRemoteConfig on remote-config.json and DesktopNotifications on notifications.json, without one
// RecordingAnalytics and both others in memory only. Tests put fakes in with the Install calls, or with
// an installer that runs for every Services made (for engines a harness creates).
//
// At the end of every frame (after the late hooks, before the store commits) the adverts count down,
// the analytics of the frame are committed and due notifications are shown. Desktop notifications are
// shown only on the real wall clock: on a simulated one (tests, brawlmore-sim, scripted runs) they are
// logged instead.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/NotificationService.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/SocialService.h"

namespace engine {

class Services final : public EngineSystem {
public:
    explicit Services(Engine& engine);
    ~Services() override;

    // The engine's services, made with the local backends on first use.
    static Services& Of(Engine& engine) { return engine.System<Services>(); }
    static Services& Current() { return Of(Engine::Current()); }
    // Runs at the end of every Services construction, after the local backends are in; null for none.
    using Installer = std::function<void(Services&)>;
    static void SetInstaller(Installer installer);

    AdService& Ads() { return *ads_; }
    AnalyticsService& Analytics() { return *analytics_; }
    RemoteConfigService& RemoteConfig() { return *remoteConfig_; }
    NotificationService& Notifications() { return *notifications_; }
    SocialService& Social() { return *social_; }

    // Replace a backend; the one replaced is dropped with the callbacks it still had queued.
    template <class T> T& InstallAds(std::unique_ptr<T> backend) { return Put(ads_, std::move(backend)); }
    template <class T> T& InstallAnalytics(std::unique_ptr<T> backend) {
        return Put(analytics_, std::move(backend));
    }
    template <class T> T& InstallRemoteConfig(std::unique_ptr<T> backend) {
        return Put(remoteConfig_, std::move(backend));
    }
    template <class T> T& InstallNotifications(std::unique_ptr<T> backend) {
        return Put(notifications_, std::move(backend));
    }
    template <class T> T& InstallSocial(std::unique_ptr<T> backend) {
        return Put(social_, std::move(backend));
    }

    // The save's folder; empty for an engine that saves nothing.
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    Engine& GetEngine() const { return engine_; }

    void OnLateFrame() override;
    void OnSceneUnloading() override;

private:
    template <class Base, class T> static T& Put(std::unique_ptr<Base>& slot, std::unique_ptr<T> backend) {
        T& raw = *backend;
        slot = std::move(backend);
        return raw;
    }

    Engine& engine_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<SocialService> social_;
};

} // namespace engine
