#pragma once
// Shows a notification on the desktop with `notify-send`, started through PATH with its arguments as
// they are (never through a shell), and not waited for. A missing notify-send is a warning in the log,
// once, never a failure. Children that have finished are reaped on the next Show or ReapFinished.
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ChildProcesses.h"
#include "engine/sdk/NotificationService.h"

namespace engine {

class NotifySend {
public:
    explicit NotifySend(std::string program = "notify-send");
    NotifySend(const NotifySend&) = delete;
    NotifySend& operator=(const NotifySend&) = delete;

    // program --urgency=U [--icon=FILE] -- TITLE TEXT. "--" ends the options, so a title or text that
    // starts with '-' is shown as it is. The icon goes along only when it names an existing file by its
    // full path (the icon resources of a phone have no file here).
    static std::vector<std::string> Argv(const std::string& program, const Notification& notification,
                                         int importance);
    // low below 3, normal to 4, critical at 5 (which stays until dismissed).
    static const char* Urgency(int importance);

    // False when the program could not be started.
    bool Show(const Notification& notification, int importance);
    size_t ReapFinished();
    void WaitAll();
    size_t Spawned() const;

private:
    std::string program_;
    ChildProcesses children_;
    std::mutex mutex_;
    bool warned_ = false;
};

} // namespace engine
