#pragma once

#include "adapters/iOS/ShareSheetHost.h"

#include <cstdint>
#include <string>

namespace TYG
{
    namespace Sdk
    {
        class CADisplayLink;
        class EAGLContext;
        class UIView;
    }

    /// The window's root view controller; its view is the GL view. Main thread.
    class ViewController : public ShareSheetHost
    {
    public:
        ViewController();
        ~ViewController() override;
        ViewController(const ViewController&) = delete;
        ViewController& operator=(const ViewController&) = delete;

        /// The view (not owned); loading it runs viewDidLoad once.
        void setView(Sdk::UIView* view);
        Sdk::UIView* getView() const { return m_view; }
        bool isViewLoaded() const { return m_viewLoaded; }
        /// Runs viewDidLoad the first time the view is asked for.
        Sdk::UIView* view();

        void viewDidLoad();
        void viewWillAppear(bool animated);
        void viewDidAppear(bool animated);
        void viewWillDisappear(bool animated);
        void viewDidDisappear(bool animated);

        bool shouldAutorotate() const { return true; }
        bool shouldAutorotateToInterfaceOrientation(int64_t) const { return true; }
        uint64_t supportedInterfaceOrientations() const { return 24; }
        void didRotateFromInterfaceOrientation(int64_t) {}
        /// The controller's interface orientation, as UIKit reports it (1 to 4).
        void setInterfaceOrientation(int64_t orientation) { m_interfaceOrientation = orientation; }
        int64_t interfaceOrientation() const { return m_interfaceOrientation; }
        void setOrientation();
        void adjustFrame();

        void registerForBackgroundNotifications();
        void resignActive();
        void enterForeground();

        void videoPlaybackStateChanged();
        void movieDidFinish();
        void didReceiveMemoryWarning();
        void tearDownGL() {}

        bool isTwitterAvailable() const override;
        void displayTwitter(const std::string& text, const std::string& url, const std::string& imageName);
        void displayTwitter(const char* text, const char* address, const char* imageName) override
        {
            displayTwitter(std::string(text), std::string(address), std::string(imageName));
        }

        bool isAnimating() const { return m_animating; }
        bool isInBackground() const { return m_inBackground; }
        void setInBackground(bool inBackground) { m_inBackground = inBackground; }
        bool isDisplayed() const { return m_displayed; }
        int64_t getTwitterState() const override { return m_twitterState; }
        int64_t getAnimationFrameInterval() const { return m_animationFrameInterval; }
        void setAnimationFrameInterval(int64_t interval) { m_animationFrameInterval = interval; }
        Sdk::CADisplayLink* getDisplayLink() const { return m_displayLink; }
        void setDisplayLink(Sdk::CADisplayLink* link) { m_displayLink = link; }
        Sdk::EAGLContext* getContext() const { return m_context; }

    private:
        bool m_animating = false;
        bool m_inBackground = false;
        bool m_displayed = false;
        Sdk::CADisplayLink* m_displayLink = nullptr; // not owned, not used
        int64_t m_twitterState = 0; // 0 shown, 1 posted, 2 other, 3 cancelled
        int64_t m_animationFrameInterval = 0;
        Sdk::EAGLContext* m_context = nullptr; // nothing assigns one
        Sdk::UIView* m_view = nullptr;         // not owned
        bool m_viewLoaded = false;
        int64_t m_interfaceOrientation = 3;
        bool m_observing = false;
    };
}
