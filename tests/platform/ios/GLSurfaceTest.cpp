#include "FrameworkTestEnv.h"

#include "input/InputAdapter.h"
#include "input/TouchScreenAdapter_iOS.h"
#include "platform/ios/AppState.h"
#include "platform/ios/EAGLView.h"
#include "platform/ios/GLSurface.h"
#include "platform/sdk/Darwin/Sysctl.h"
#include "platform/sdk/Foundation/NSRunLoop.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "platform/sdk/QuartzCore/CADisplayLink.h"
#include "platform/sdk/QuartzCore/CAEAGLLayer.h"
#include "platform/sdk/UIKit/UIScreen.h"

#include <GLES2/gl2.h>

#include <memory>
#include <string>

namespace
{
    using namespace TYG;

    int s_readyCalls = 0;

    // An iPhone 6 held in landscape: 667 x 375 points at scale 2.
    class GLSurfaceTest : public TYG::Test::FrameworkTest
    {
    protected:
        void SetUp() override
        {
            // Before the first EGL call: Mesa would otherwise hand out ES 3.
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            FrameworkTest::SetUp();
            Sdk::setMachineName("iPhone7,2");
            Sdk::UIScreen::setBounds(667, 375);
            Sdk::UIScreen::setScale(2);
            s_readyCalls = 0;
        }

        void TearDown() override
        {
            Sdk::NSRunLoop::mainRunLoop().reset();
            FrameworkTest::TearDown();
            m_view.reset();
            resetGLSurface();
            resetAppState();
            GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
            Sdk::EAGLContext::setCurrentContext(nullptr);
            Sdk::UIScreen::reset();
            Sdk::setMachineName("");
        }

        /// The view as the interface file makes it, then the view controller's view load.
        void bootView()
        {
            m_view = std::make_unique<EAGLView>();
            installTracingAdapters();
            setEngineReadyCallback([] { ++s_readyCalls; });
            setupGLViewAndBoot(m_view.get());
            ASSERT_NE(getRunningFramework(), nullptr);
            ASSERT_TRUE(getRunningFramework()->isReady());
        }

        uint64_t presents() const { return m_view->getContext()->getPresentCount(); }

        std::unique_ptr<EAGLView> m_view;
    };

    TEST_F(GLSurfaceTest, ViewSetUpMakesTheScreenFramebufferPublishesItAndBoots)
    {
        testing::internal::CaptureStderr();
        bootView();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Using color depth: EAGLColorFormat"), std::string::npos) << log;
        EXPECT_NE(log.find("Detected frame buffer size 1334 by 750"), std::string::npos) << log;
        EXPECT_NE(log.find("GL renderer: "), std::string::npos) << log;
        EXPECT_EQ(log.find("Failed"), std::string::npos) << log;

        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(std::string(version).rfind("OpenGL ES 2.0", 0), 0u) << version;
        EXPECT_EQ(getGLContext(), m_view->getContext());
        EXPECT_EQ(getGLContextHolder(), m_view->getContext());
        EXPECT_EQ(getGLView(), m_view.get());
        EXPECT_EQ(m_view->getContentScaleFactor(), 2.0);
        EXPECT_TRUE(m_view->getLayer()->getDrawableProperties().retainedBacking);

        const uint32_t framebuffer = getDefaultFramebuffer();
        ASSERT_NE(framebuffer, 0u);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        EXPECT_EQ(getMainFramebuffer(), framebuffer);
        EXPECT_EQ(GFXAdapter_OpenGLES2::getScreenFramebuffer(), framebuffer);
        EXPECT_EQ(getPlatformDeviceInfo().getFrameBufferWidth(), 1334u);
        EXPECT_EQ(getPlatformDeviceInfo().getFrameBufferHeight(), 750u);
        EXPECT_TRUE(isEngineReady());
        EXPECT_EQ(s_readyCalls, 1);
    }

    TEST_F(GLSurfaceTest, ALayoutWhileInactiveWaitsForTheNextActiveFrameAtTheNewSize)
    {
        bootView();
        const uint32_t before = getDefaultFramebuffer();
        setAppActive(false);
        Sdk::CGRect frame;
        frame.size = {568, 320};
        m_view->setFrame(frame);
        m_view->layoutIfNeeded();
        EXPECT_EQ(getDefaultFramebuffer(), 0u) << "no frame buffer until an active frame";
        // Holds the old name so that the new frame buffer cannot reuse it.
        GLuint placeholder = 0;
        glGenFramebuffers(1, &placeholder);

        setAppActive(true);
        testing::internal::CaptureStderr();
        m_view->drawFrame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Detected frame buffer size 1136 by 640"), std::string::npos) << log;
        const uint32_t after = getDefaultFramebuffer();
        ASSERT_NE(after, 0u);
        EXPECT_NE(after, before);
        EXPECT_EQ(getMainFramebuffer(), after) << "the engine must not bind a deleted frame buffer";
        EXPECT_EQ(GFXAdapter_OpenGLES2::getScreenFramebuffer(), after);
        EXPECT_EQ(getPlatformDeviceInfo().getFrameBufferWidth(), 1136u);
        EXPECT_EQ(getPlatformDeviceInfo().getFrameBufferHeight(), 640u);
        EXPECT_EQ(presents(), 1u);
        glDeleteFramebuffers(1, &placeholder);
    }

    TEST_F(GLSurfaceTest, TheDisplaysClearCoversTheWholeSurface)
    {
        m_view = std::make_unique<EAGLView>();
        bindFramebuffer();
        ASSERT_NE(getDefaultFramebuffer(), 0u);
        GFXAdapter_OpenGLES2::setScreenFramebuffer(getDefaultFramebuffer());
        GFXAdapter_OpenGLES2 gfx;
        gfx.setResolution(1334, 750, false);
        ASSERT_TRUE(GFXAdapter_OpenGLES2::isGLCurrent());

        // Even with a scissor left on by earlier drawing.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        gfx.setScreenClearColor(Color(1, 0, 1, 0));
        gfx.update(1.0f / 30.0f);
        for (const auto& [x, y] : {std::pair<GLint, GLint>{0, 0}, {1333, 749}})
        {
            uint8_t pixel[4] = {};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            EXPECT_EQ(pixel[0], 0);
            EXPECT_EQ(pixel[1], 255);
            EXPECT_EQ(pixel[3], 255);
        }
    }

    TEST_F(GLSurfaceTest, AnimationKeepsOneLinkAndIgnoresBadIntervals)
    {
        m_view = std::make_unique<EAGLView>();
        Sdk::NSRunLoop& loop = Sdk::NSRunLoop::mainRunLoop();
        EXPECT_EQ(m_view->getAnimationFrameInterval(), 2);
        for (int64_t bad : {0, -1})
        {
            m_view->setAnimationFrameInterval(bad);
            EXPECT_EQ(m_view->getAnimationFrameInterval(), 2) << bad;
        }
        m_view->stopAnimation(); // no link: nothing
        EXPECT_FALSE(m_view->isAnimating());

        m_view->startAnimation();
        Sdk::CADisplayLink* link = m_view->getDisplayLink();
        m_view->startAnimation();
        EXPECT_EQ(m_view->getDisplayLink(), link);
        EXPECT_EQ(loop.getDisplayLinkCount(), 1u);
        m_view->setAnimationFrameInterval(3);
        EXPECT_EQ(m_view->getDisplayLink(), link) << "a running link keeps its interval until the next start";
        EXPECT_EQ(link->getFrameInterval(), 2);

        setAppTerminating();
        m_view->setAnimationFrameInterval(4);
        EXPECT_FALSE(m_view->isAnimating()) << "a terminating application stops the link";
        EXPECT_EQ(loop.getDisplayLinkCount(), 0u);
        m_view->startAnimation();
        EXPECT_EQ(m_view->getDisplayLink()->getFrameInterval(), 4);
    }

    TEST_F(GLSurfaceTest, TheDisplayLinkRunsAFrameEveryIntervalthRefresh)
    {
        bootView();
        setAppActive(true);
        m_view->startAnimation();
        const uint32_t frames = Singletons::get()->getFrameCounter();
        Sdk::NSRunLoop& loop = Sdk::NSRunLoop::mainRunLoop();
        for (int i = 0; i < 7; ++i)
            loop.runRefresh();
        EXPECT_EQ(presents(), 3u);
        EXPECT_EQ(Singletons::get()->getFrameCounter(), frames + 3);
    }

    TEST_F(GLSurfaceTest, FramesRunOnlyWhileActiveAndNotTerminating)
    {
        bootView();
        struct Case
        {
            bool active, terminating;
            uint64_t presentsAfter;
        };
        // Terminating is for good: it comes last.
        const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, false, 1}, {true, true, 1}};
        for (const Case& c : cases)
        {
            setAppActive(c.active);
            if (c.terminating)
                setAppTerminating();
            renderFrame();
            EXPECT_EQ(presents(), c.presentsAfter) << c.active << c.terminating;
        }
    }

    TEST_F(GLSurfaceTest, TouchesReachTheGlueInWholePointsAsTheTableSays)
    {
        // Before the boot there is no input adapter: the touch is dropped. The observer is
        // attached during the boot, so a touch held back and handed over later would be seen.
        TouchScreenAdapter_iOS touch;
        TYG::Test::TracingSystemAdapter::s_touchObserver = &touch;
        m_view = std::make_unique<EAGLView>();
        m_view->touchesBegan({Sdk::UITouch{1, {3, 4}, {3, 4}}});

        m_view.reset();
        bootView();
        InputAdapter* input = Singletons::get()->getInputAdapter();
        ASSERT_NE(input, nullptr);
        ASSERT_EQ(input->getTouchScreenAdapter(), &touch);
        const Sdk::UITouch touches[] = {{1, {10.7, 20.2}, {10.7, 20.2}},
                                        {1, {30.9, 40.5}, {10.7, 20.2}},
                                        {1, {30.9, 40.5}, {30.9, 40.5}},
                                        {2, {50.5, 60.5}, {-1.5, 70.9}}};
        m_view->touchesBegan({touches[0]});
        m_view->touchesMoved({touches[1]});
        m_view->touchesEnded({touches[2]});
        m_view->touchesCancelled({touches[3]});
        input->setTouchScreenAdapter(nullptr);

        struct Expected
        {
            float slotX, slotY, x, y;
            bool down;
        };
        const Expected expected[] = {
            {10, 20, 10, 20, true}, {10, 20, 30, 40, true}, {30, 40, 30, 40, false}, {-1, 70, -1, 70, false}};
        const TouchScreenAdapter_iOS::SampleList samples = touch.getSamples();
        ASSERT_EQ(samples.size(), 4u);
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
}

#include "platform/sdk/UIKit/UIAlertView.h"

namespace
{
    using namespace TYG;
    using TYG::Test::TracingSystemAdapter;

    TEST_F(GLSurfaceTest, AFrameAbandonedByAFatalBoxIsNotPresented)
    {
        Sdk::UIAlertView::reset();
        bootView();
        setAppActive(true);
        TracingSystemAdapter::s_fatalInUpdate = true;
        testing::internal::CaptureStderr();
        renderFrame();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Sdk::UIAlertView::shownAlerts().size(), 1u);
        EXPECT_EQ(presents(), 0u) << "half a frame must not reach the screen";
        renderFrame();
        EXPECT_EQ(presents(), 1u) << "the next frame runs as usual";
        Sdk::UIAlertView::reset();
    }

    TEST_F(GLSurfaceTest, ABootAbandonedByAFatalBoxLeavesTheEngineUnready)
    {
        Sdk::UIAlertView::reset();
        m_view = std::make_unique<EAGLView>();
        installTracingAdapters();
        setEngineReadyCallback([] { ++s_readyCalls; });
        TracingSystemAdapter::s_fatalInWindow = true;
        testing::internal::CaptureStderr();
        setupGLViewAndBoot(m_view.get());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Sdk::UIAlertView::shownAlerts().size(), 1u);
        ASSERT_NE(getRunningFramework(), nullptr);
        EXPECT_FALSE(getRunningFramework()->isReady());
        EXPECT_FALSE(isEngineReady());
        EXPECT_EQ(s_readyCalls, 0) << "nothing may wait on an engine that did not boot";
        Sdk::UIAlertView::reset();
    }
}
