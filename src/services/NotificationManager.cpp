/*
 * Schedules a local notification for the end of a cooldown. OnCreate registers the channel and
 * installs itself as the CoolDown hook; a cooldown that calls the hook reaches SendNoti, which
 * looks up the text by type and passes the notification to the engine's service. The texts must be
 * registered before their cooldown starts, or nothing is scheduled.
 */
#include "services/NotificationManager.h"

#include "core/CoolDown.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/Services.h"
#include "rewards/Treasure.h"
#include "ui/UIManager.h"

const char* CdTypeName(CdType type) {
    switch (type) {
    case CdType::CD_INTERADS:
        return "CD_INTERADS";
    case CdType::CD_FREEGEM:
        return "CD_FREEGEM";
    case CdType::CD_NBOX:
        return "CD_NBOX";
    case CdType::CD_BOOSTMANA:
        return "CD_BOOSTMANA";
    }
    return "CD_INTERADS";
}

void NotificationManager::OnCreate() {
    CreateFreeNormalBoxNotiChannel();
    // The hook is static and can outlive this manager, so it holds a Ref and does nothing once the
    // manager is gone.
    engine::Ref<NotificationManager> self(this);
    CoolDown::scheduleNotification = [self](CdType type, int seconds) {
        if (NotificationManager* m = self.Get()) m->SendNoti(seconds, type);
    };
}

void NotificationManager::OnStart() {
    // The owners register in their creation; these catch an owner built before this manager existed.
    if (UIManager* ui = UIManager::Existing()) AddNoti(CdType::CD_FREEGEM, ui->content);
    if (Treasure* boxes = Treasure::Existing()) AddNoti(CdType::CD_NBOX, boxes->content);
}

void NotificationManager::OnDestroy() {
    // A function that does nothing replaces the hook, so cooldowns may go on calling it.
    CoolDown::scheduleNotification = [](CdType, int) {};
}

void NotificationManager::CreateFreeNormalBoxNotiChannel() {
    if (!engine::Engine::HasCurrent()) return;
    engine::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Default Noti Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    engine::Services::Current().Notifications().RegisterChannel(channel);
}

void NotificationManager::AddNoti(CdType cdType, const std::string& text) {
    // emplace leaves an existing entry alone, so the repeated registrations from OnStart do no
    // harm.
    m_NotiDict.emplace(cdType, text);
}

void NotificationManager::Register(CdType cdType, const std::string& text) {
    if (!engine::Engine::HasCurrent()) return;
    if (auto* m = engine::Engine::Current().GetScene().Find<NotificationManager>()) m->AddNoti(cdType, text);
}

void NotificationManager::SendNoti(int seconds, CdType cdType) {
    // find is used because operator[] would insert an empty text for an unknown type, and the next
    // call would then send it.
    auto it = m_NotiDict.find(cdType);
    if (it == m_NotiDict.end()) {
        engine::Log::Warning("no notification text for cooldown type " +
                             std::to_string(static_cast<int>(cdType)));
        return;
    }
    if (!engine::Engine::HasCurrent()) return;
    engine::Notification n;
    n.title = kTitle;
    n.text = it->second;
    n.smallIcon = "icon";
    n.largeIcon = "icon_0";
    n.channel = kChannelId;
    n.data = CdTypeName(cdType);
    // Counted from the wall clock: at 12:00:00 a cooldown of 90 seconds fires at 12:01:30.
    n.fireTime = engine::Now().AddSeconds(seconds);
    engine::Services::Current().Notifications().Schedule(std::move(n));
}
