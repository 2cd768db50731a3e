#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// Stand-in for local notifications: presenting one records it; the badge is the application's.
    struct UILocalNotification
    {
        std::string alertBody;
        std::string alertAction;
        std::string soundName;
        int64_t applicationIconBadgeNumber = 0;

        static constexpr const char* kDefaultSoundName = "UILocalNotificationDefaultSoundName";

        static void presentLocalNotificationNow(const UILocalNotification& notification);
        static std::vector<UILocalNotification> presented();
        /// The application's icon badge; presenting a notification sets it to the notification's.
        static int64_t currentApplicationBadgeNumber();
        static void setApplicationIconBadgeNumber(int64_t number);
        static void reset();
    };

    /// Stand-in for the application's notification registration calls; records them.
    class UINotificationRegistration
    {
    public:
        /// Whether the application answers isRegisteredForRemoteNotifications (a newer system).
        static bool respondsToIsRegisteredForRemoteNotifications();
        static void setRespondsToIsRegisteredForRemoteNotifications(bool responds);
        static void registerUserNotificationSettings(uint64_t types);
        static void registerForRemoteNotifications();
        static void registerForRemoteNotificationTypes(uint64_t types);
        /// The calls made, in order, as "name types".
        static std::vector<std::string> calls();
        static void reset();
    };
}
