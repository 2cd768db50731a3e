#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Least form of the maker's mobile-services SDK: the calls the application delegate makes. Each
// logs its text where it has one and records itself; nothing reaches a network.

/// 1 when the SDK or one of its social networks accepts the URL; 0 unless a test says otherwise.
int32_t zapk_HandleOpenURL(void* application, const std::string& url, const std::string& sourceApplication,
                           const std::string& annotation);
void zapk_Uninit();
void zapk_Pause();
void zapk_Resume();
/// The social network the SDK runs with; 2 is Game Center. 0 (none) unless a test sets it.
int32_t zapk_GetSocialNetwork();

void Notification_RegisterForPush();
void Notification_OnRegisterSuccess(const std::string& deviceToken);
void AppleNotification_OnRegisterSuccess(const std::string& deviceToken);
void Notification_OnRegisterFailure(const std::string& error);
/// Either payload may be empty for "not in the options".
void Notification_OnLaunchOptions(const std::string& remoteNotification, const std::string& localNotification);
void Notification_OnRemoteAction(const std::string& payload);
void Notification_OnLocalAction(const std::string& notification);
int32_t Facebook_DidFinishLaunchingWithOptions(void* application, const std::string& launchOptions);

namespace zapk
{
    /// The calls made since the last reset, each as its name followed by its text arguments.
    std::vector<std::string> recordedCalls();
    /// How many recorded calls start with this name.
    uint32_t callCount(const std::string& name);
    void setOpenURLAnswer(int32_t answer);
    void setSocialNetwork(int32_t network);
    void reset();
}
