#include "platform/sdk/UIKit/UILocalNotification.h"

namespace TYG::Sdk
{
    namespace
    {
        std::vector<UILocalNotification> s_presented;
        int64_t s_badge = 0;
        bool s_respondsToIsRegistered = true;
        std::vector<std::string> s_calls;
    }

    void UILocalNotification::presentLocalNotificationNow(const UILocalNotification& notification)
    {
        s_presented.push_back(notification);
        s_badge = notification.applicationIconBadgeNumber;
    }

    std::vector<UILocalNotification> UILocalNotification::presented() { return s_presented; }
    int64_t UILocalNotification::currentApplicationBadgeNumber() { return s_badge; }
    void UILocalNotification::setApplicationIconBadgeNumber(int64_t number) { s_badge = number; }

    void UILocalNotification::reset()
    {
        s_presented.clear();
        s_badge = 0;
    }

    bool UINotificationRegistration::respondsToIsRegisteredForRemoteNotifications() { return s_respondsToIsRegistered; }
    void UINotificationRegistration::setRespondsToIsRegisteredForRemoteNotifications(bool responds)
    {
        s_respondsToIsRegistered = responds;
    }

    void UINotificationRegistration::registerUserNotificationSettings(uint64_t types)
    {
        s_calls.push_back("registerUserNotificationSettings " + std::to_string(types));
    }

    void UINotificationRegistration::registerForRemoteNotifications() { s_calls.push_back("registerForRemoteNotifications"); }

    void UINotificationRegistration::registerForRemoteNotificationTypes(uint64_t types)
    {
        s_calls.push_back("registerForRemoteNotificationTypes " + std::to_string(types));
    }

    std::vector<std::string> UINotificationRegistration::calls() { return s_calls; }

    void UINotificationRegistration::reset()
    {
        s_respondsToIsRegistered = true;
        s_calls.clear();
    }
}
