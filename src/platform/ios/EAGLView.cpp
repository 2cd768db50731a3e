#include "platform/ios/EAGLView.h"

#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "platform/ios/AppState.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/GLSurface.h"
#include "platform/sdk/Foundation/NSRunLoop.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "platform/sdk/QuartzCore/CADisplayLink.h"
#include "platform/sdk/QuartzCore/CAEAGLLayer.h"

#include "render/gles2/GLCalls.h"

namespace TYG
{
    namespace
    {
        const char* glText(GLenum name)
        {
            const GLubyte* text = TYG_GL(glGetString, name);
            return text != nullptr ? reinterpret_cast<const char*>(text) : "(none)";
        }
    }

    EAGLView::EAGLView() : m_layer(new Sdk::CAEAGLLayer())
    {
        detectDeviceModel();

        // The layer fills the screen, in points at the screen's scale, as the interface file lays it out.
        Sdk::CGRect frame;
        frame.size.width = getScreenPointLong();
        frame.size.height = getScreenPointShort();
        setFrame(frame);
        setContentScaleFactor(getScreenScale());

        const Sdk::EAGLColorFormat logFormat = getPlatformDeviceInfo().getDeviceSpeed() == 1 ? Sdk::EAGLColorFormat::RGB565
                                                                                               : Sdk::EAGLColorFormat::RGBA8;
        logMessage("Using color depth: %s", Sdk::getColorFormatName(logFormat));
        m_layer->setOpaque(false);
        m_layer->setDrawableProperties(Sdk::EAGLDrawableProperties{false, logFormat});

        m_context.reset(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
        m_animationFrameInterval = getDefaultFrameInterval();
        m_animating = false;

        if (m_context == nullptr || !Sdk::EAGLContext::setCurrentContext(m_context.get()))
            logMessage("Failed to create ES context");
        else
            logMessage("GL renderer: %s, version: %s", glText(GL_RENDERER), glText(GL_VERSION));

        // The frame buffer is RGBA8 whatever the log said.
        m_layer->setDrawableProperties(Sdk::EAGLDrawableProperties{true, Sdk::EAGLColorFormat::RGBA8});
        setGLLayer(m_layer.get());
        setGLContext(m_context.get());
    }

    EAGLView::~EAGLView()
    {
        stopAnimation();
        forgetGLView(this);
        if (Sdk::EAGLContext::currentContext() == m_context.get())
            Sdk::EAGLContext::setCurrentContext(nullptr);
    }

    void EAGLView::setFrame(const Sdk::CGRect& frame)
    {
        UIView::setFrame(frame);
        Sdk::CGRect bounds;
        bounds.size = frame.size;
        m_layer->setBounds(bounds);
    }

    void EAGLView::setContentScaleFactor(double scale)
    {
        UIView::setContentScaleFactor(scale);
        m_layer->setContentsScale(getContentScaleFactor());
    }

    void EAGLView::layoutSubviews()
    {
        destroyFramebuffer();
        drawFrame();
    }

    void EAGLView::setAnimationFrameInterval(int64_t interval)
    {
        if (interval < 1)
            return;
        m_animationFrameInterval = interval;
        if (!m_animating)
            return;
        if (isAppTerminating())
            stopAnimation();
        else
            startAnimation();
    }

    void EAGLView::startAnimation()
    {
        if (m_animating)
            return;
        m_displayLink.reset(Sdk::CADisplayLink::displayLinkWithTarget([this] { drawFrame(); }));
        m_displayLink->setFrameInterval(m_animationFrameInterval);
        m_displayLink->addToRunLoop(Sdk::NSRunLoop::mainRunLoop());
        m_animating = true;
    }

    void EAGLView::stopAnimation()
    {
        if (!m_animating)
            return;
        // The link may be firing this very call: its fire() touches nothing of it once the target returns.
        m_displayLink->invalidate();
        Sdk::CADisplayLink* link = m_displayLink.release();
        m_animating = false;
        delete link;
    }

    void EAGLView::drawFrame()
    {
        if (m_context != nullptr)
            Sdk::EAGLContext::setCurrentContext(m_context.get());
        renderFrame();
    }

    void EAGLView::touchesBegan(const Sdk::UITouchSet& touches)
    {
        forwardTouchesBegan(touches, this);
    }

    void EAGLView::touchesMoved(const Sdk::UITouchSet& touches)
    {
        forwardTouchesMoved(touches, this);
    }

    void EAGLView::touchesEnded(const Sdk::UITouchSet& touches)
    {
        forwardTouchesEnded(touches, this);
    }

    void EAGLView::touchesCancelled(const Sdk::UITouchSet& touches)
    {
        forwardTouchesCancelled(touches, this);
    }
}
