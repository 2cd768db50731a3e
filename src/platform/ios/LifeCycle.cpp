#include "platform/ios/LifeCycle.h"

#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/localisation/LocalisationManager.h"
#include "online/MobileServices.h"
#include "platform/ios/AppState.h"
#include "platform/ios/PlatformGlue.h"
#include "platform/sdk/UIKit/UIAlertView.h"
#include "sound/AudioInterrupt.h"
#include "zapk/zapk.h"

#include <memory>
#include <string>

namespace TYG
{
    namespace
    {
        std::unique_ptr<AudioInterrupt> s_audioInterrupt;
        // The alert stand-in keeps no handle: the newest shown alert is ours while this is set.
        bool s_audioInterruptionAlert = false;
        uint32_t s_alertDismissals = 0;

        std::string findText(int32_t id)
        {
            Singletons* singletons = Singletons::get();
            LocalisationManager* manager = singletons != nullptr ? singletons->getLocalisationManager() : nullptr;
            if (manager == nullptr)
                return "[" + std::to_string(id) + "]";
            return manager->getText(LocalisationId(id)).cStr();
        }
    }

    void onAppWillResignActive()
    {
        setAppActive(false);
        if (SystemAdapter* system = SystemAdapter::getptr())
            system->pauseAudio();
    }

    void onAppDidEnterBackground()
    {
        setAppActive(false);
        SystemAdapter* system = SystemAdapter::getptr();
        if (system == nullptr)
            return;
        system->onEnterBackground();
        online::pauseMobileServices();
    }

    void onAppDidBecomeActive()
    {
        setAppActive(true);
        SystemAdapter* system = SystemAdapter::getptr();
        if (system == nullptr)
            return;
        if (s_audioInterrupt)
            s_audioInterrupt->resumeAudio();
        system->onBecomeActive();
        online::resumeMobileServices();
    }

    void onAppWillTerminate()
    {
        setAppActive(false);
        setAppTerminating();
        platformLog("[ZAPK_Adapter] call to zapk_Uninit()\n");
        zapk_Uninit();
        requestExit();
    }

    AudioInterrupt* getAudioInterrupt() { return s_audioInterrupt.get(); }

    void createAudioInterrupt() { s_audioInterrupt = std::make_unique<AudioInterrupt>(); }

    void showAudioInterruptionAlert(bool interrupted)
    {
        if (interrupted)
        {
            const std::string title = findText(2428);
            const std::string message = findText(2429);
            const std::string cancel = findText(2430);
            if (!s_audioInterrupt)
                createAudioInterrupt();
            s_audioInterrupt->setIsInterrupted(true);
            // A second interruption shows a second alert; only the newest is kept.
            Sdk::UIAlertView::show(title, message, s_audioInterrupt.get(), cancel);
            s_audioInterruptionAlert = true;
            return;
        }
        if (!s_audioInterruptionAlert)
            return;
        s_audioInterruptionAlert = false;
        // The alert stand-in has nothing on screen to take down: dismissing (button 0, by
        // code, so its delegate is not told) is counted.
        ++s_alertDismissals;
        if (s_audioInterrupt)
            s_audioInterrupt->resumeAudio();
    }

    bool hasAudioInterruptionAlert() { return s_audioInterruptionAlert; }
    uint32_t getAudioInterruptionAlertDismissals() { return s_alertDismissals; }

    void setDeviceOrientation(uint32_t code)
    {
        if (code <= 3)
            setOrientation(code);
    }

    void forwardMemoryWarning() { onMemoryWarning(); }

    void resetLifeCycle()
    {
        s_audioInterrupt.reset();
        s_audioInterruptionAlert = false;
        s_alertDismissals = 0;
        resetAppState();
    }
}
