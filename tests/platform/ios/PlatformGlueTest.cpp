#include "FrameworkTestEnv.h"

#include "input/InputAdapter.h"
#include "input/TouchScreenAdapter_iOS.h"
#include "render/GFXAdapter.h"

namespace
{
    using namespace TYG;
    using TYG::Test::FrameworkTest;

    TEST_F(FrameworkTest, OrientationBeforeTheBootOnlySwapsTheTouchScreen)
    {
        DeviceInfo& device = getPlatformDeviceInfo();
        device.setTouchscreenSize(1024, 768);
        setOrientation(0);
        EXPECT_EQ(device.getOrientation(), 0u);
        EXPECT_EQ(device.getTouchscreenWidth(), 768u);
        setOrientation(0);
        EXPECT_EQ(device.getTouchscreenWidth(), 1024u) << "two swaps give the first size back";
        EXPECT_EQ(device.getTouchscreenHeight(), 768u);
        setOrientation(7);
        EXPECT_EQ(device.getOrientation(), 0u) << "an unknown code changes nothing";
    }

    TEST_F(FrameworkTest, MainFramebufferSizeFollowsTheOrientationClass)
    {
        struct Case
        {
            uint32_t orientation;
            uint32_t width, height;
        };
        const Case cases[] = {{0, 768, 1024}, {1, 768, 1024}, {2, 1024, 768}, {3, 1024, 768}};
        DeviceInfo& device = getPlatformDeviceInfo();
        for (const Case& c : cases)
        {
            device.setOrientation(c.orientation);
            setMainFramebuffer(7, 1024, 768);
            EXPECT_EQ(getMainFramebuffer(), 7u);
            EXPECT_EQ(device.getScreenWidth(), c.width) << c.orientation;
            EXPECT_EQ(device.getScreenHeight(), c.height) << c.orientation;
        }
    }

    TEST_F(FrameworkTest, OrientationAfterTheBootResizesOnlyAcrossClasses)
    {
        ASSERT_NE(boot(), nullptr);
        SystemAdapter* system = Singletons::get()->getSystemAdapter();
        GFXAdapter* gfx = Singletons::get()->getGFXAdapter();
        ASSERT_NE(system, nullptr);
        ASSERT_NE(gfx, nullptr);
        DeviceInfo& device = system->getDeviceInfo();
        device.setOrientation(2);
        device.setFrameBufferSize(1334, 750);
        device.setTouchscreenSize(667, 375);

        setOrientation(3); // same class: only the code
        EXPECT_EQ(device.getOrientation(), 3u);
        EXPECT_EQ(device.getTouchscreenWidth(), 667u);

        setOrientation(0);
        EXPECT_EQ(device.getOrientation(), 0u);
        EXPECT_EQ(device.getTouchscreenWidth(), 375u);
        EXPECT_EQ(gfx->getWindowWidth(), 1334u);
        EXPECT_EQ(gfx->getWindowHeight(), 750u);

        setOrientation(2);
        EXPECT_EQ(device.getTouchscreenWidth(), 667u);
        EXPECT_EQ(gfx->getWindowWidth(), 750u);
        EXPECT_EQ(gfx->getWindowHeight(), 1334u);
    }

    TEST_F(FrameworkTest, TouchesReachTheTouchScreenAdapter)
    {
        ASSERT_NE(boot(), nullptr);
        InputAdapter* input = Singletons::get()->getInputAdapter();
        ASSERT_NE(input, nullptr);
        TouchScreenAdapter_iOS touch;
        input->setTouchScreenAdapter(&touch);

        touchBegan(10, 20);
        touchMoved(12, 25, 10, 20);
        touchEnded(12, 25);
        touchCancelled(12, 25);
        input->setTouchScreenAdapter(nullptr);

        const TouchScreenAdapter_iOS::SampleList samples = touch.getSamples();
        ASSERT_EQ(samples.size(), 4u);
        struct Expected
        {
            float slotX, slotY, x, y;
            bool down;
        };
        const Expected expected[] = {
            {10, 20, 10, 20, true}, {10, 20, 12, 25, true}, {12, 25, 12, 25, false}, {12, 25, 12, 25, false}};
        for (uint32_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(samples[i].controller, 0);
            EXPECT_EQ(samples[i].slotPosition.x(), expected[i].slotX) << i;
            EXPECT_EQ(samples[i].slotPosition.y(), expected[i].slotY) << i;
            EXPECT_EQ(samples[i].position.x(), expected[i].x) << i;
            EXPECT_EQ(samples[i].position.y(), expected[i].y) << i;
            EXPECT_EQ(samples[i].down, expected[i].down) << i;
        }
    }

    TEST_F(FrameworkTest, FramesWaitForASuccessfulBoot)
    {
        // Before any boot, and after a failed one, the frame functions do nothing.
        beginFrame();
        EXPECT_EQ(updateFrame(), 1);
        afterPresent();
        TYG::Test::TracingSystemAdapter::s_windowOpens = false;
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        EXPECT_FALSE(framework->isReady());
        TYG::Test::clearTrace();
        runFrame();
        EXPECT_TRUE(TYG::Test::frameSteps().empty());
        EXPECT_EQ(Singletons::get()->getFrameCounter(), 0u);
    }
}

#include "platform/sdk/UIKit/UIAlertView.h"

namespace
{
    using namespace TYG;
    using TYG::Test::FrameworkTest;
    using TYG::Test::TracingSystemAdapter;

    TEST_F(FrameworkTest, AFatalBoxEndsOnlyItsFrameOrTheBoot)
    {
        Sdk::UIAlertView::reset();
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        runFrame();
        const uint32_t frames = Singletons::get()->getFrameCounter();

        // The box shows at once and abandons the frame that raised it; the next one runs.
        TracingSystemAdapter::s_fatalInUpdate = true;
        testing::internal::CaptureStderr();
        runFrame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("\n[EXCEPTION][KES][UPDATE]: PlatformException\n"), std::string::npos) << log;
        EXPECT_EQ(Singletons::get()->getFrameCounter(), frames);
        ASSERT_EQ(Sdk::UIAlertView::shownAlerts().size(), 1u);
        EXPECT_EQ(Sdk::UIAlertView::shownAlerts()[0].title, "Fatal");
        runFrame();
        EXPECT_EQ(Singletons::get()->getFrameCounter(), frames + 1);
        shutdownEngine();

        // Raised during the boot: the boot ends unready and no frame runs.
        TracingSystemAdapter::s_fatalInWindow = true;
        framework = boot();
        ASSERT_NE(framework, nullptr);
        EXPECT_FALSE(framework->isReady());
        EXPECT_EQ(Sdk::UIAlertView::shownAlerts().size(), 2u);
        Sdk::UIAlertView::reset();
    }
}
