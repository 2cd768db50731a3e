#include "platform/ios/GLSurface.h"

#include "application/LogMessage.h"
#include "platform/ios/AppState.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/EAGLView.h"
#include "platform/ios/PlatformGlue.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "platform/sdk/QuartzCore/CAEAGLLayer.h"

#include "render/gles2/GLCalls.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        Sdk::EAGLContext* s_glContext = nullptr;       // the context in use (the view's)
        Sdk::EAGLContext* s_glContextHolder = nullptr; // the last one given to setGLContext
        Sdk::CAEAGLLayer* s_glLayer = nullptr;
        Sdk::UIView* s_glViewRef = nullptr;
        Sdk::UIView* s_movieParentView = nullptr;
        GLuint s_defaultFramebuffer = 0;
        GLuint s_colorRenderbuffer = 0;
        GLuint s_depthRenderbuffer = 0; // nothing creates one; destruction deletes it when set
        int32_t s_engineReady = 0;
        void (*s_engineReadyCallback)() = nullptr;
        // Set once the view set-up has handed the frame buffer to the glue: a frame buffer made
        // again later (after a layout) is handed over again, so the engine never binds a dead name.
        bool s_mainFramebufferPublished = false;

        void makeCurrent()
        {
            Sdk::EAGLContext::setCurrentContext(s_glContext);
        }

        int32_t truncated(double coordinate)
        {
            if (!std::isfinite(coordinate))
                return 0;
            const double clamped = std::fmax(std::fmin(std::trunc(coordinate), 2147483647.0), -2147483648.0);
            return static_cast<int32_t>(clamped);
        }

        void publishMainFramebuffer(uint32_t width, uint32_t height)
        {
            const uint32_t longSide = width > height ? width : height;
            const uint32_t shortSide = width > height ? height : width;
            setMainFramebuffer(s_defaultFramebuffer, longSide, shortSide);
        }
    }

    void setGLContext(Sdk::EAGLContext* context)
    {
        if (context != s_glContext)
        {
            destroyFramebuffer();
            s_glContext = context;
            makeCurrent();
        }
        s_glContextHolder = context;
    }

    void setGLLayer(Sdk::CAEAGLLayer* layer)
    {
        s_glLayer = layer;
    }

    void destroyFramebuffer()
    {
        if (s_glContext == nullptr)
            return;
        makeCurrent();
        if (s_defaultFramebuffer != 0)
        {
            TYG_GL(glDeleteFramebuffers, 1, &s_defaultFramebuffer);
            s_defaultFramebuffer = 0;
        }
        if (s_colorRenderbuffer != 0)
        {
            TYG_GL(glDeleteRenderbuffers, 1, &s_colorRenderbuffer);
            s_colorRenderbuffer = 0;
        }
        if (s_depthRenderbuffer != 0)
        {
            TYG_GL(glDeleteRenderbuffers, 1, &s_depthRenderbuffer);
            s_depthRenderbuffer = 0;
        }
    }

    void createFramebuffer()
    {
        if (s_glContext == nullptr || s_defaultFramebuffer != 0)
            return;
        makeCurrent();
        TYG_GL(glGenFramebuffers, 1, &s_defaultFramebuffer);
        TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, s_defaultFramebuffer);
        TYG_GL(glGenRenderbuffers, 1, &s_colorRenderbuffer);
        TYG_GL(glBindRenderbuffer, GL_RENDERBUFFER, s_colorRenderbuffer);
        s_glContext->renderbufferStorageFromDrawable(GL_RENDERBUFFER, s_glLayer);
        TYG_GL(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s_colorRenderbuffer);
        GLint width = 0;
        GLint height = 0;
        TYG_GL(glGetRenderbufferParameteriv, GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
        TYG_GL(glGetRenderbufferParameteriv, GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
        logMessage("Detected frame buffer size %u by %u", static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        const GLenum status = TYG_GL(glCheckFramebufferStatus, GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            logMessage("Failed to make complete framebuffer object %x", status);
    }

    void bindFramebuffer()
    {
        if (s_glContext == nullptr)
            return;
        makeCurrent();
        if (s_defaultFramebuffer != 0)
        {
            TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, s_defaultFramebuffer);
            return;
        }
        createFramebuffer();
        TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, s_defaultFramebuffer);
        GLint width = 0;
        GLint height = 0;
        TYG_GL(glBindRenderbuffer, GL_RENDERBUFFER, s_colorRenderbuffer);
        TYG_GL(glGetRenderbufferParameteriv, GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
        TYG_GL(glGetRenderbufferParameteriv, GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
        setFrameBufferSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        if (s_mainFramebufferPublished)
            publishMainFramebuffer(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    }

    bool presentFramebuffer()
    {
        if (s_glContext == nullptr)
            return false;
        makeCurrent();
        TYG_GL(glFlush);
        TYG_GL(glBindRenderbuffer, GL_RENDERBUFFER, s_colorRenderbuffer);
        return s_glContext->presentRenderbuffer(GL_RENDERBUFFER);
    }

    void beginGLFrame()
    {
        makeCurrent();
        bindFramebuffer();
        beginFrame();
    }

    void renderFrame()
    {
        if (isAppTerminating() || !isAppActive())
            return;
        beginGLFrame();
        // An abandoned frame ends here: what it drew so far is not shown.
        if (updateFrame() == 0)
            return;
        presentFramebuffer();
        afterPresent();
    }

    void setupGLViewAndBoot(EAGLView* view)
    {
        s_glViewRef = view;
        if (view != nullptr)
            view->setContentScaleFactor(getScreenScale());
        setGLContext(s_glContext);
        bindFramebuffer();
        setMainFramebuffer(s_defaultFramebuffer, getScreenPixelLong(), getScreenPixelShort());
        s_mainFramebufferPublished = true;
        // An abandoned boot leaves the engine unready: a waiting movie must not start on it.
        if (bootEngine() == 0)
            return;
        s_engineReady = 1;
        if (s_engineReadyCallback != nullptr)
            s_engineReadyCallback();
    }

    bool isEngineReady()
    {
        return s_engineReady != 0;
    }

    void setEngineReadyCallback(void (*callback)())
    {
        s_engineReadyCallback = callback;
    }

    void setMovieParentView(Sdk::UIView* view)
    {
        s_movieParentView = view;
    }

    Sdk::UIView* getMovieParentView()
    {
        return s_movieParentView;
    }

    void forwardTouchesBegan(const Sdk::UITouchSet& touches, Sdk::UIView*)
    {
        for (const Sdk::UITouch& touch : touches)
            touchBegan(truncated(touch.location.x), truncated(touch.location.y));
    }

    void forwardTouchesMoved(const Sdk::UITouchSet& touches, Sdk::UIView*)
    {
        for (const Sdk::UITouch& touch : touches)
            touchMoved(truncated(touch.location.x), truncated(touch.location.y), truncated(touch.previousLocation.x),
                       truncated(touch.previousLocation.y));
    }

    void forwardTouchesEnded(const Sdk::UITouchSet& touches, Sdk::UIView*)
    {
        for (const Sdk::UITouch& touch : touches)
            touchEnded(truncated(touch.location.x), truncated(touch.location.y));
    }

    void forwardTouchesCancelled(const Sdk::UITouchSet& touches, Sdk::UIView*)
    {
        for (const Sdk::UITouch& touch : touches)
            touchCancelled(truncated(touch.previousLocation.x), truncated(touch.previousLocation.y));
    }

    Sdk::EAGLContext* getGLContext()
    {
        return s_glContext;
    }

    Sdk::EAGLContext* getGLContextHolder()
    {
        return s_glContextHolder;
    }

    Sdk::CAEAGLLayer* getGLLayer()
    {
        return s_glLayer;
    }

    Sdk::UIView* getGLView()
    {
        return s_glViewRef;
    }

    uint32_t getDefaultFramebuffer()
    {
        return s_defaultFramebuffer;
    }

    uint32_t getColorRenderbuffer()
    {
        return s_colorRenderbuffer;
    }

    void forgetGLView(EAGLView* view)
    {
        if (view == nullptr)
            return;
        Sdk::EAGLContext* context = view->getContext();
        if (context != nullptr && s_glContext == context)
        {
            destroyFramebuffer();
            s_glContext = nullptr;
        }
        if (context != nullptr && s_glContextHolder == context)
            s_glContextHolder = nullptr;
        if (s_glLayer == view->getLayer())
            s_glLayer = nullptr;
        if (s_glViewRef == view)
            s_glViewRef = nullptr;
        if (s_movieParentView == view)
            s_movieParentView = nullptr;
    }

    void resetGLSurface()
    {
        destroyFramebuffer();
        s_glContext = nullptr;
        s_glContextHolder = nullptr;
        s_glLayer = nullptr;
        s_glViewRef = nullptr;
        s_movieParentView = nullptr;
        s_engineReady = 0;
        s_engineReadyCallback = nullptr;
        s_mainFramebufferPublished = false;
    }
}
