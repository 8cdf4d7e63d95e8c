#pragma once
// Local notifications for the free rewards: the owners of notifying cooldowns register their text by
// CdType, and starting such a cooldown schedules one notification for the moment it ends.
#include <map>
#include <string>

#include "core/CdType.h"
#include "core/Singleton.h"

// The member name ("CD_FREEGEM"), kept with each notification as its tag.
const char* CdTypeName(CdType type);

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* kChannelId = "Default Channel";
    static constexpr const char* kTitle = "Brawlmore";

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CreateFreeNormalBoxNotiChannel();
    void SendNoti(int seconds, CdType cdType);
    // Registers a type's text; a type registered already keeps its first text.
    void AddNoti(CdType cdType, const std::string& text);
    // From anywhere: does nothing without a manager.
    static void Register(CdType cdType, const std::string& text);

    std::map<CdType, std::string> m_NotiDict;
};
