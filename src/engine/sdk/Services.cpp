/*
 * Builds the backends of one engine and drives them each frame. The save path decides the data
 * folder, and the folder decides between file-backed and in-memory backends. A process-wide
 * installer, guarded by a mutex, then gets the finished object and may replace any of them.
 */
#include "engine/sdk/Services.h"

#include <mutex>

#include "engine/platform/Log.h"
#include "engine/platform/SystemWallClock.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/DesktopNotifications.h"
#include "engine/sdk/FileRemoteConfig.h"
#include "engine/sdk/HouseAds.h"
#include "engine/sdk/LocalSocial.h"
#include "engine/sdk/NotifySend.h"
#include "engine/sdk/RecordingAnalytics.h"
#include "engine/sdk/SqliteAnalytics.h"

namespace engine {

namespace {

// A function-local static is built on first use, so SetInstaller works even during static
// initialisation.
std::mutex& InstallerMutex() {
    static std::mutex m;
    return m;
}
Services::Installer& CurrentInstaller() {
    static Services::Installer installer;
    return installer;
}

bool OnRealClock() {
    return dynamic_cast<const SystemWallClock*>(&WallClock::Current()) != nullptr;
}

// Copies of the returned function share one NotifySend, and so its single warning and its
// children. The clock is checked for each notification, so a clock swapped in later counts.
DesktopNotifications::Presenter DesktopPresenter() {
    auto notifySend = std::make_shared<NotifySend>();
    return [notifySend](const Notification& n, int importance) {
        if (!OnRealClock()) return false;
        return notifySend->Show(n, importance);
    };
}

} // namespace

void Services::SetInstaller(Installer installer) {
    std::lock_guard lock(InstallerMutex());
    CurrentInstaller() = std::move(installer);
}

Services::Services(Engine& engine) : engine_(engine) {
    const std::filesystem::path& store = engine.Config().storePath;
    // A store at "saves/game.db" gives "saves"; a bare "game.db" has no parent and gives ".".
    if (!store.empty())
        dataFolder_ = store.has_parent_path() ? store.parent_path() : std::filesystem::path(".");
    MainThreadQueue& queue = engine.MainThread();
    ads_ = std::make_unique<HouseAds>(queue, engine.GetScene());
    social_ = std::make_unique<LocalSocial>(queue);
    if (dataFolder_.empty()) {
        analytics_ = std::make_unique<RecordingAnalytics>(queue);
        remoteConfig_ = std::make_unique<FileRemoteConfig>(queue, std::filesystem::path());
        notifications_ = std::make_unique<DesktopNotifications>(std::filesystem::path(), nullptr);
    } else {
        analytics_ = std::make_unique<SqliteAnalytics>(queue, dataFolder_ / SqliteAnalytics::kFileName);
        remoteConfig_ = std::make_unique<FileRemoteConfig>(queue, dataFolder_ / FileRemoteConfig::kFileName);
        notifications_ = std::make_unique<DesktopNotifications>(dataFolder_ / DesktopNotifications::kFileName,
                                                                DesktopPresenter());
    }
    Installer installer;
    {
        std::lock_guard lock(InstallerMutex());
        // Copied under the lock but called after it is released, so an installer may itself call
        // SetInstaller without deadlocking.
        installer = CurrentInstaller();
    }
    if (installer) installer(*this);
}

Services::~Services() = default;

void Services::OnLateFrame() {
    ads_->Update(engine_.TimeData().realDt);
    analytics_->Commit();
    notifications_->Update(Now());
}

void Services::OnSceneUnloading() {
    // Commits here as well, without waiting for the end of the frame.
    analytics_->Commit();
}

} // namespace engine
