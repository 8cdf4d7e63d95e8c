#pragma once
// Local notifications: channels, and notifications scheduled for a fire time. What falls due while the
// game runs is shown (Update); what fell due while it was closed is listed at start-up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 1 min ... 4 high ... 5 max
    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
    std::string data; // the caller's own tag, kept with it
    DateTime fireTime;
};

struct ScheduledNotification {
    int64_t id = 0;
    Notification notification;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Registering an id again replaces that channel.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
    // Returns the notification's id. Never cancelled: it fires at its time.
    virtual int64_t Schedule(Notification notification) = 0;
    // Waiting to fire, earliest first.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    // Those that fell due while the game was closed, found at start-up, earliest first.
    virtual std::vector<ScheduledNotification> MissedWhileClosed() const = 0;
    // Those shown while the game ran, in the order shown.
    virtual std::vector<ScheduledNotification> Shown() const = 0;

    // Once per frame with the wall clock's now: shows what is due.
    virtual void Update(const DateTime& /*now*/) {}
};

} // namespace engine
