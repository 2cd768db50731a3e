#include "zapk/zapk.h"

#include <cstdio>
#include <mutex>

namespace
{
    struct State
    {
        std::mutex lock;
        std::vector<std::string> calls;
        int32_t openURLAnswer = 0;
        int32_t socialNetwork = 0;
    };

    State& state()
    {
        static State s;
        return s;
    }

    void record(std::string call)
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().calls.push_back(std::move(call));
    }

    // The SDK writes to the device log: stderr here, so standard output stays the runner's.
    void log(const char* text) { std::fprintf(stderr, "%s\n", text); }
}

int32_t zapk_HandleOpenURL(void*, const std::string& url, const std::string& sourceApplication, const std::string&)
{
    record("zapk_HandleOpenURL " + url + " " + sourceApplication);
    std::lock_guard<std::mutex> guard(state().lock);
    return state().openURLAnswer;
}

void zapk_Uninit() { record("zapk_Uninit"); }
void zapk_Pause() { record("zapk_Pause"); }
void zapk_Resume() { record("zapk_Resume"); }

int32_t zapk_GetSocialNetwork()
{
    std::lock_guard<std::mutex> guard(state().lock);
    return state().socialNetwork;
}

void Notification_RegisterForPush()
{
    log("Enter Notification_RegisterForPush()");
    record("Notification_RegisterForPush");
    log("Leave Notification_RegisterForPush");
}

void Notification_OnRegisterSuccess(const std::string& deviceToken)
{
    record("Notification_OnRegisterSuccess " + deviceToken);
    AppleNotification_OnRegisterSuccess(deviceToken);
}

void AppleNotification_OnRegisterSuccess(const std::string& deviceToken)
{
    log("[Notification] Registration success");
    record("AppleNotification_OnRegisterSuccess " + deviceToken);
}

void Notification_OnRegisterFailure(const std::string& error)
{
    std::fprintf(stderr, "Device failed to register for push notifications : %s\n", error.c_str());
    record("Notification_OnRegisterFailure " + error);
}

void Notification_OnLaunchOptions(const std::string& remoteNotification, const std::string& localNotification)
{
    record("Notification_OnLaunchOptions " + remoteNotification + " " + localNotification);
}

void Notification_OnRemoteAction(const std::string& payload) { record("Notification_OnRemoteAction " + payload); }
void Notification_OnLocalAction(const std::string& notification) { record("Notification_OnLocalAction " + notification); }

int32_t Facebook_DidFinishLaunchingWithOptions(void*, const std::string& launchOptions)
{
    log("Facebook_DidFinishLaunchingWithOptions called");
    record("Facebook_DidFinishLaunchingWithOptions " + launchOptions);
    return 1;
}

namespace zapk
{
    std::vector<std::string> recordedCalls()
    {
        std::lock_guard<std::mutex> guard(state().lock);
        return state().calls;
    }

    uint32_t callCount(const std::string& name)
    {
        std::lock_guard<std::mutex> guard(state().lock);
        uint32_t count = 0;
        for (const std::string& call : state().calls)
            if (call.compare(0, name.size(), name) == 0 && (call.size() == name.size() || call[name.size()] == ' '))
                ++count;
        return count;
    }

    void setOpenURLAnswer(int32_t answer)
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().openURLAnswer = answer;
    }

    void setSocialNetwork(int32_t network)
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().socialNetwork = network;
    }

    void reset()
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().calls.clear();
        state().openURLAnswer = 0;
        state().socialNetwork = 0;
    }
}
