#include "platform/ios/ViewController.h"

#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/SystemAdapter.h"
#include "platform/ios/EAGLView.h"
#include "platform/ios/GLSurface.h"
#include "platform/ios/LifeCycle.h"
#include "platform/ios/Movies.h"
#include "platform/sdk/AudioToolbox/AudioSession.h"
#include "platform/sdk/Foundation/NSNotificationCenter.h"
#include "platform/sdk/MediaPlayer/MPMoviePlayerController.h"
#include "platform/sdk/Social/SLComposeViewController.h"
#include "platform/sdk/UIKit/UIApplicationMain.h"
#include "platform/sdk/UIKit/UIScreen.h"

#include <cstdio>

namespace TYG
{
    ViewController::ViewController() = default;

    ViewController::~ViewController()
    {
        tearDownGL();
        Sdk::NSNotificationCenter::defaultCenter().removeObserver(this);
        // The system adapter may outlive the controller: it must not keep a dangling sheet host.
        if (auto* system = dynamic_cast<SystemAdapter_iOS*>(SystemAdapter::getptr()); system != nullptr &&
                                                                                      system->getViewController() == this)
            system->setViewController(nullptr);
    }

    void ViewController::setView(Sdk::UIView* view)
    {
        m_view = view;
        m_viewLoaded = false;
    }

    Sdk::UIView* ViewController::view()
    {
        if (m_view != nullptr && !m_viewLoaded)
        {
            m_viewLoaded = true;
            viewDidLoad();
        }
        return m_view;
    }

    void ViewController::viewDidLoad()
    {
        if (m_view == nullptr)
            return;
        m_view->setOpaque(false);
        m_view->setBackgroundColor(0, 0, 0, 0);
        m_view->setMultipleTouchEnabled(true);
        setupGLViewAndBoot(dynamic_cast<EAGLView*>(m_view));
    }

    void ViewController::viewWillAppear(bool) {}
    void ViewController::viewDidAppear(bool) { m_displayed = true; }
    void ViewController::viewWillDisappear(bool) { m_displayed = false; }
    void ViewController::viewDidDisappear(bool) {}

    void ViewController::setOrientation()
    {
        switch (m_interfaceOrientation)
        {
        case 1: setDeviceOrientation(0); break;
        case 2: setDeviceOrientation(1); break;
        case 3: setDeviceOrientation(3); break;
        case 4: setDeviceOrientation(2); break;
        default: break;
        }
    }

    void ViewController::adjustFrame()
    {
        if (m_view == nullptr)
            return;
        // The application frame is reported portrait: its height is the landscape width.
        const Sdk::UIScreen::Size bounds = Sdk::UIScreen::bounds();
        Sdk::CGRect frame;
        frame.size.width = bounds.height;
        frame.size.height = bounds.width;
        m_view->setFrame(frame);
    }

    void ViewController::registerForBackgroundNotifications()
    {
        Sdk::NSNotificationCenter& center = Sdk::NSNotificationCenter::defaultCenter();
        if (m_observing)
            center.removeObserver(this);
        m_observing = true;
        center.addObserver(this, Sdk::kUIApplicationWillResignActiveNotification, nullptr, [this]() { resignActive(); });
        center.addObserver(this, Sdk::kUIApplicationWillEnterForegroundNotification, nullptr,
                           [this]() { enterForeground(); });
    }

    void ViewController::resignActive() { m_inBackground = true; }

    void ViewController::enterForeground()
    {
        if (Sdk::AudioSessionSetActive(true) != 0)
        {
            std::printf("AudioSessionSetActive (true) failed\n");
            std::fflush(stdout);
        }
        m_inBackground = false;
    }

    void ViewController::videoPlaybackStateChanged()
    {
        // A movie that paused with data still buffered goes on.
        Sdk::MPMoviePlayerController* player = getMoviePlayer();
        if (player != nullptr && player->playbackState() == Sdk::MPMoviePlayerController::kPaused &&
            player->currentPlaybackTime() < player->playableDuration())
            player->play();
    }

    void ViewController::movieDidFinish()
    {
        Sdk::MPMoviePlayerController* player = getMoviePlayer();
        if (player != nullptr)
        {
            player->setFullscreen(false, true);
            player->stop();
            player->view()->removeFromSuperview();
            releaseMoviePlayer();
        }
        onMovieFinished();
    }

    void ViewController::didReceiveMemoryWarning()
    {
        if (m_view != nullptr && m_viewLoaded && m_view->getSuperview() == nullptr)
        {
            // The view is the GL view owned by the window's delegate: only forgotten here.
            m_view = nullptr;
            m_viewLoaded = false;
            tearDownGL();
            m_context = nullptr;
        }
        forwardMemoryWarning();
    }

    bool ViewController::isTwitterAvailable() const
    {
        return Sdk::SLComposeViewController::isAvailableForServiceType(Sdk::kSLServiceTypeTwitter);
    }

    void ViewController::displayTwitter(const std::string& text, const std::string& url, const std::string& imageName)
    {
        m_twitterState = 0;
        Sdk::SLComposeViewController composer(Sdk::kSLServiceTypeTwitter);
        composer.setInitialText(text);
        if (!url.empty())
            composer.addURL(url);
        if (!imageName.empty())
            composer.addImage(imageName);
        composer.setCompletionHandler([this](int64_t result) {
            if (result == Sdk::SLComposeViewController::kDone || result == Sdk::SLComposeViewController::kCancelled)
            {
                if (SystemAdapter* system = SystemAdapter::getptr())
                    system->setPadCursorDisabled(false);
                m_twitterState = result == Sdk::SLComposeViewController::kDone ? 1 : 3;
            }
            else
                m_twitterState = 2;
        });
        Sdk::SLComposeViewController::present(composer, true);
    }
}
