#include "platform/ios/ApplicationFramework_iOS.h"

#include "adapters/PlatformAdapterCreators.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/AdapterRegistry.h"
#include "application/DeviceInfo.h"
#include "application/Singletons.h"
#include "files/dlc/DlcManagerMobile.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"
#include "online/TRCManagerAdapter.h"
#include "platform/ios/DeviceDetection.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

namespace TYG
{
    ApplicationFramework_iOS::ApplicationFramework_iOS()
    {
        // The start-up asks the registry for the iOS adapters by name.
        AdapterRegistry::setPlatformCreators(&registerPlatformAdapterCreators);
        for (uint32_t i = 0; i < kEventCount; ++i)
        {
            createEvent(&m_events[i], nullptr, true);
            resetEvent(&m_events[i]);
            m_eventAlive[i] = true;
        }
    }

    ApplicationFramework_iOS::~ApplicationFramework_iOS()
    {
        // The shut-down gives back the second and third events; the first goes with the object.
        for (uint32_t i = 0; i < kEventCount; ++i)
            if (m_eventAlive[i])
                destroyEvent(&m_events[i]);
    }

    bool ApplicationFramework_iOS::readOptions(CommandArgs&)
    {
        if (FileServer* server = FileServer::getptr())
            server->setPlatform(Platform(Platform::kIOS));
        return true;
    }

    void ApplicationFramework_iOS::releasePlatformResources()
    {
        for (uint32_t i = 1; i < kEventCount; ++i)
        {
            if (!m_eventAlive[i])
                continue;
            destroyEvent(&m_events[i]);
            m_eventAlive[i] = false;
        }
    }

    bool ApplicationFramework_iOS::shouldExit()
    {
        Singletons* singletons = Singletons::get();
        TRCManagerAdapter* trc = singletons != nullptr ? singletons->getTRCManagerAdapter() : nullptr;
        if (trc != nullptr && trc->getPendingCount() != 0)
            return false;
        SystemAdapter* system = SystemAdapter::getptr();
        return system != nullptr && system->isExitRequested();
    }

    void ApplicationFramework_iOS::createPlatformAdapters(const String8&)
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return;
        const DeviceInfo& device = getPlatformDeviceInfo();
        singletons->getConfig().m_windowWidth = static_cast<int32_t>(device.getScreenWidth());
        singletons->getConfig().m_windowHeight = static_cast<int32_t>(device.getScreenHeight());

        if (AdapterRegistry* registry = AdapterRegistry::getInstance())
        {
            registry->create(String8("GFXAdapter_OpenGLES2"), AdapterRegistry::kPlatformIOS);
            registry->create(String8("SystemAdapter_iOS"), AdapterRegistry::kPlatformIOS);
        }
        SystemAdapter* system = singletons->getSystemAdapter();
        if (system == nullptr)
            return;
        system->getDeviceInfo() = device;
        if (SystemAdapter_iOS* ios = dynamic_cast<SystemAdapter_iOS*>(system))
        {
            ios->setFrameEvent(&m_events[2]);
            ios->startServices();
        }
    }

    void ApplicationFramework_iOS::draw()
    {
        if (m_exitRequested)
            return;
        ApplicationFramework::draw();
    }

    void ApplicationFramework_iOS::beginFrame()
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return;
        // The GL work other threads queued since the last frame (buffers and textures).
        if (auto* gles2 = dynamic_cast<GFXAdapter_OpenGLES2*>(singletons->getGFXAdapter()))
            gles2->processPendingResources();
        if (SystemAdapter_iOS* ios = dynamic_cast<SystemAdapter_iOS*>(singletons->getSystemAdapter()))
            ios->showPendingAlert();
    }

    void ApplicationFramework_iOS::afterPresent()
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return;
        if (DlcManagerMobile* dlc = singletons->getDlcManager())
            dlc->update();
    }
}
