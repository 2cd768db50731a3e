#pragma once

// The application layer in a test: the framework environment of FrameworkTestEnv.h with the
// iPhone 6 screen (667 x 375 points at scale 2) and every stand-in of the application put back
// after each test.

#include "FrameworkTestEnv.h"

#include "platform/ios/AppDelegate.h"
#include "platform/ios/AppState.h"
#include "platform/ios/GLSurface.h"
#include "platform/ios/LifeCycle.h"
#include "platform/ios/Movies.h"
#include "platform/sdk/AudioToolbox/AudioSession.h"
#include "platform/sdk/Darwin/Sysctl.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/Foundation/NSNotificationCenter.h"
#include "platform/sdk/Foundation/NSRunLoop.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "platform/sdk/RatingPrompt/RatingPrompt.h"
#include "platform/sdk/Social/SLComposeViewController.h"
#include "platform/sdk/UIKit/UIAlertView.h"
#include "platform/sdk/UIKit/UILocalNotification.h"
#include "platform/sdk/UIKit/UIScreen.h"
#include "platform/sdk/Wwise/SoundEngine_iOS.h"
#include "zapk/zapk.h"

#include <fstream>
#include <memory>

namespace TYG::Test
{
    class AppTest : public FrameworkTest
    {
    protected:
        void SetUp() override
        {
            // Before the first EGL call: Mesa would otherwise hand out ES 3.
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
            FrameworkTest::SetUp();
            Sdk::setMachineName("iPhone7,2");
            Sdk::UIScreen::setBounds(667, 375);
            Sdk::UIScreen::setScale(2);
            resetStandIns();
        }

        void TearDown() override
        {
            if (m_delegate)
                m_delegate->applicationWillTerminate();
            Sdk::setSharedApplicationDelegate(nullptr);
            resetMovies();
            m_delegate.reset();
            Sdk::NSRunLoop::mainRunLoop().reset();
            FrameworkTest::TearDown();
            resetGLSurface();
            resetLifeCycle();
            GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
            Sdk::EAGLContext::setCurrentContext(nullptr);
            Sdk::UIScreen::reset();
            Sdk::setMachineName("");
            resetStandIns();
        }

        static void resetStandIns()
        {
            Sdk::DispatchQueue::reset();
            Sdk::NSNotificationCenter::defaultCenter().reset();
            Sdk::AK::SoundEngine::iOS::reset();
            Sdk::resetAudioSession();
            Sdk::SLComposeViewController::reset();
            Sdk::UIAlertView::reset();
            Sdk::UILocalNotification::reset();
            Sdk::UINotificationRegistration::reset();
            Sdk::RatingPrompt::shared().reset();
            zapk::reset();
        }

        /// The delegate as UIApplicationMain makes it, its main interface loaded, not launched.
        AppDelegate& makeDelegate()
        {
            m_delegate = std::make_unique<AppDelegate>();
            Sdk::setSharedApplicationDelegate(m_delegate.get());
            m_delegate->loadMainInterface();
            return *m_delegate;
        }

        /// Loads and launches with the tracing stand-ins: the engine boots.
        AppDelegate& launch(const Sdk::LaunchOptions& options = {})
        {
            AppDelegate& delegate = makeDelegate();
            installTracingAdapters();
            delegate.didFinishLaunchingWithOptions(options);
            return delegate;
        }

        /// A file the movie player finds: <data>/video/<name>.mp4.
        void addMovie(const std::string& name)
        {
            std::filesystem::create_directories(m_root / "data" / "video");
            std::ofstream(m_root / "data" / "video" / (name + ".mp4")) << "movie";
        }

        std::unique_ptr<AppDelegate> m_delegate;
    };
}
