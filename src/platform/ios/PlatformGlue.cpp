#include "platform/ios/PlatformGlue.h"

#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/math/Vec2d.h"
#include "files/path/Path.h"
#include "input/InputAdapter.h"
#include "input/TouchScreenAdapter_iOS.h"
#include "platform/ios/ApplicationFramework_iOS.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/PlatformException.h"
#include "registration/GameInterface.h"
#include "render/GFXAdapter.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <utility>

namespace TYG
{
    namespace
    {
        ApplicationFramework_iOS* s_runningFramework = nullptr;
        uint32_t s_mainFramebuffer = 0;

        bool isPortrait(uint32_t orientation)
        {
            return orientation < 2;
        }

        void addTouch(int32_t x, int32_t y, int32_t previousX, int32_t previousY, bool down)
        {
            Singletons* singletons = Singletons::get();
            InputAdapter* input = singletons != nullptr ? singletons->getInputAdapter() : nullptr;
            TouchScreenAdapter_iOS* touch = input != nullptr ? input->getTouchScreenAdapter() : nullptr;
            if (touch == nullptr)
                return;
            const Vec2d slot(static_cast<float>(previousX), static_cast<float>(previousY));
            const Vec2d position(static_cast<float>(x), static_cast<float>(y));
            touch->addTouch(0, &slot, &position, down);
        }

        /// The running framework once its initialisation succeeded.
        ApplicationFramework_iOS* readyFramework()
        {
            return s_runningFramework != nullptr && s_runningFramework->isReady() ? s_runningFramework : nullptr;
        }
    }

    int bootEngine()
    {
        return bootFramework(new ApplicationFramework_iOS());
    }

    int bootFramework(ApplicationFramework_iOS* framework)
    {
        s_runningFramework = framework;
        if (framework == nullptr)
            return 1;
        bool ready = false;
        try
        {
            ready = framework->init(String8("iOS"), String8(""), Path());
        }
        catch (const PlatformException&)
        {
            // A fatal box abandoned the boot.
            logMessage("\n[EXCEPTION][KES][INIT]: %s\n", "PlatformException");
            return 0;
        }
        if (ready)
            framework->initFrameTimer();
        else
            logMessage("The engine failed to initialise: no frame will run.");
        return 1;
    }

    ApplicationFramework_iOS* getRunningFramework()
    {
        return s_runningFramework;
    }

    void setMainFramebuffer(uint32_t framebuffer, uint32_t x, uint32_t y)
    {
        s_mainFramebuffer = framebuffer;
        GFXAdapter_OpenGLES2::setScreenFramebuffer(framebuffer);
        getPlatformDeviceInfo().setScreenSizeForOrientation(x, y);
    }

    uint32_t getMainFramebuffer()
    {
        return s_mainFramebuffer;
    }

    void setTouchScreenSize(uint32_t x, uint32_t y)
    {
        getPlatformDeviceInfo().setTouchscreenSizeForOrientation(x, y);
    }

    void setFrameBufferSize(uint32_t width, uint32_t height)
    {
        DeviceInfo& device = getPlatformDeviceInfo();
        device.setFrameBufferSize(width, height);
        device.setScreenSize(width, height);
        if (SystemAdapter* system = SystemAdapter::getptr())
            system->getDeviceInfo().setFrameBufferSize(width, height);
    }

    void setRootFolder(const char* root)
    {
        getPlatformDeviceInfo().setRootFolder(root);
    }

    void setOrientation(uint32_t code)
    {
        if (code > 3)
            return;
        if (s_runningFramework == nullptr)
        {
            DeviceInfo& device = getPlatformDeviceInfo();
            device.setOrientation(code);
            device.exchangeTouchscreenSides();
            return;
        }
        SystemAdapter* system = SystemAdapter::getptr();
        if (system == nullptr)
            return;
        DeviceInfo& device = system->getDeviceInfo();
        const uint32_t width = device.getFrameBufferWidth();
        const uint32_t height = device.getFrameBufferHeight();
        const bool wasPortrait = isPortrait(device.getOrientation());
        const bool toPortrait = isPortrait(code);
        device.setOrientation(code);
        if (wasPortrait == toPortrait)
            return;

        // Portrait takes the frame buffer as it is, landscape swaps its sides.
        const uint32_t newWidth = toPortrait ? width : height;
        const uint32_t newHeight = toPortrait ? height : width;
        device.exchangeTouchscreenSides();
        system->setScreenSize(newWidth, newHeight);
        system->notifyScreenSizeChanged(newWidth, newHeight);
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return;
        if (GFXAdapter* gfx = singletons->getGFXAdapter())
            gfx->setResolution(newWidth, newHeight, false);
        if (GameInterface* game = singletons->getGameInterface())
        {
            if (toPortrait)
                game->reapplyUIScreenRatio();
            else
                game->reapplyUIScreenRatio2();
        }
    }

    void beginFrame()
    {
        if (ApplicationFramework_iOS* framework = readyFramework())
            framework->beginFrame();
    }

    int updateFrame()
    {
        ApplicationFramework_iOS* framework = readyFramework();
        if (framework == nullptr)
            return 1;
        try
        {
            framework->update();
        }
        catch (const PlatformException&)
        {
            // A fatal box abandoned the frame.
            logMessage("\n[EXCEPTION][KES][UPDATE]: %s\n", "PlatformException");
            return 0;
        }
        return 1;
    }

    void afterPresent()
    {
        if (ApplicationFramework_iOS* framework = readyFramework())
            framework->afterPresent();
    }

    void requestExit()
    {
        if (s_runningFramework != nullptr)
            s_runningFramework->requestExit();
    }

    int shutdownEngine()
    {
        ApplicationFramework_iOS* framework = std::exchange(s_runningFramework, nullptr);
        if (framework != nullptr)
        {
            framework->destroy();
            delete framework;
        }
        return 1;
    }

    void touchBegan(int32_t x, int32_t y)
    {
        addTouch(x, y, x, y, true);
    }

    void touchMoved(int32_t x, int32_t y, int32_t previousX, int32_t previousY)
    {
        addTouch(x, y, previousX, previousY, true);
    }

    void touchEnded(int32_t x, int32_t y)
    {
        addTouch(x, y, x, y, false);
    }

    void touchCancelled(int32_t x, int32_t y)
    {
        addTouch(x, y, x, y, false);
    }

    void onMemoryWarning()
    {
    }
}
