#pragma once
// Local notifications kept in a JSON file (notifications.json in the data folder), so scheduled ones
// survive a restart. Update shows what has fallen due through the presenter (notify-send on the
// desktop); at start-up, what fell due while the game was closed is taken off the list, logged and
// kept for MissedWhileClosed. A damaged file is set aside (kept) with a message naming both paths; an
// entry that cannot be read is skipped with a message naming the file and member. An empty path keeps
// everything in memory. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/NotificationService.h"

namespace engine {

class DesktopNotifications final : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";
    // Shows one notification; false when it did not reach the desktop.
    using Presenter = std::function<bool(const Notification&, int importance)>;

    // Reads the file and takes off what is already due by the wall clock. `message` receives what
    // went wrong with the file, if anything; the same goes to the log.
    DesktopNotifications(std::filesystem::path file, Presenter presenter, std::string* message = nullptr);

    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return channels_; }
    int64_t Schedule(Notification notification) override;
    std::vector<ScheduledNotification> Scheduled() const override;
    std::vector<ScheduledNotification> MissedWhileClosed() const override { return missed_; }
    std::vector<ScheduledNotification> Shown() const override { return shown_; }
    void Update(const DateTime& now) override;

    const std::filesystem::path& File() const { return file_; }

private:
    void Load(std::string* message);
    void Save();
    int Importance(const std::string& channel) const;

    std::filesystem::path file_;
    Presenter presenter_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> missed_;
    std::vector<ScheduledNotification> shown_;
    int64_t nextId_ = 1;
    std::string lastSaveError_; // logged once until a save succeeds again
};

} // namespace engine
