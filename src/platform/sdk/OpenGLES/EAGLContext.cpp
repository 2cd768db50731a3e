#include "platform/sdk/OpenGLES/EAGLContext.h"

#include "application/LogMessage.h"
#include "platform/sdk/QuartzCore/CAEAGLLayer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>

namespace TYG::Sdk
{
    namespace
    {
        struct Display
        {
            EGLDisplay display = EGL_NO_DISPLAY;
            EGLConfig config = nullptr;
            bool surfaceless = false; // contexts can be current without a surface
            bool ready = false;
        };

        EAGLContext* s_current = nullptr;

        bool hasExtension(const char* list, const char* name)
        {
            if (list == nullptr)
                return false;
            const size_t length = std::strlen(name);
            for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length)
                if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
                    return true;
            return false;
        }

        EGLDisplay openDisplay()
        {
            const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
            if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
            {
                auto getPlatformDisplay =
                    reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
                if (getPlatformDisplay != nullptr)
                {
                    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                        return display;
                }
            }
            EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                return display;
            return EGL_NO_DISPLAY;
        }

        // One display for the process, never terminated: unloading the driver would leave its
        // blocks to the leak checker.
        const Display& display()
        {
            static const Display s_display = [] {
                Display d;
                // Mesa hands out a later ES for a 2.0 request unless told; ES 3 calls must not creep in.
                ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
                d.display = openDisplay();
                if (d.display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API))
                    return d;
                const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                             EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                             EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                             EGL_NONE};
                EGLint count = 0;
                if (!eglChooseConfig(d.display, attributes, &d.config, 1, &count) || count < 1)
                    return d;
                d.surfaceless = hasExtension(eglQueryString(d.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
                d.ready = true;
                return d;
            }();
            return s_display;
        }

        bool isCurrent(const EAGLContext* context)
        {
            return context != nullptr && s_current == context;
        }
    }

    EAGLContext* EAGLContext::initWithAPI(EAGLRenderingAPI api)
    {
        if (api != EAGLRenderingAPI::OpenGLES2)
            return nullptr;
        const Display& d = display();
        if (!d.ready)
            return nullptr;
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(d.display, d.config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT)
            return nullptr;
        EGLSurface surface = EGL_NO_SURFACE;
        if (!d.surfaceless)
        {
            const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface = eglCreatePbufferSurface(d.display, d.config, pbuffer);
            if (surface == EGL_NO_SURFACE)
            {
                eglDestroyContext(d.display, context);
                return nullptr;
            }
        }
        return new EAGLContext(context, surface);
    }

    EAGLContext::EAGLContext(void* context, void* surface) : m_context(context), m_surface(surface) {}

    EAGLContext::~EAGLContext()
    {
        if (s_current == this)
            setCurrentContext(nullptr);
        const Display& d = display();
        if (m_surface != EGL_NO_SURFACE)
            eglDestroySurface(d.display, m_surface);
        eglDestroyContext(d.display, m_context);
    }

    bool EAGLContext::setCurrentContext(EAGLContext* context)
    {
        const Display& d = display();
        if (!d.ready)
            return context == nullptr;
        bool made = false;
        if (context == nullptr)
            made = eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
        else
            made = eglMakeCurrent(d.display, context->m_surface, context->m_surface, context->m_context) == EGL_TRUE;
        if (made)
            s_current = context;
        return made;
    }

    EAGLContext* EAGLContext::currentContext()
    {
        return s_current;
    }

    bool EAGLContext::renderbufferStorageFromDrawable(uint32_t target, const CAEAGLLayer* layer)
    {
        if (!isCurrent(this) || layer == nullptr)
            return false;
        const uint32_t width = layer->getPixelWidth();
        const uint32_t height = layer->getPixelHeight();
        if (width == 0 || height == 0)
        {
            logMessage("EAGLContext: the layer has no pixels to back a render buffer (%u by %u).", width, height);
            return false;
        }
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!hasExtension(extensions, "GL_OES_rgb8_rgba8"))
        {
            logMessage("EAGLContext: RGBA8 render buffers (GL_OES_rgb8_rgba8) are not offered by this GL.");
            return false;
        }
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
        if (maxSize > 0 && (width > static_cast<uint32_t>(maxSize) || height > static_cast<uint32_t>(maxSize)))
        {
            logMessage("EAGLContext: a %u by %u layer exceeds the largest render buffer (%d).", width, height, maxSize);
            return false;
        }
        // Errors left by earlier calls must not read as this call's (GL keeps a few flags).
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i)
        {
        }
        glRenderbufferStorage(target, GL_RGBA8_OES, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR)
        {
            logMessage("EAGLContext: render buffer storage failed (GL error %x).", error);
            return false;
        }
        return true;
    }

    bool EAGLContext::presentRenderbuffer(uint32_t)
    {
        if (!isCurrent(this))
            return false;
        glFlush();
        ++m_presentCount;
        return true;
    }

    bool EAGLContext::readBoundFramebuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) const
    {
        rgba.clear();
        width = 0;
        height = 0;
        if (!isCurrent(this) || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return false;
        GLint type = GL_NONE;
        GLint name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_RENDERBUFFER)
            return false;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        GLint bound = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(name));
        GLint w = 0;
        GLint h = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &w);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &h);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
        if (w <= 0 || h <= 0)
            return false;
        const size_t rowBytes = static_cast<size_t>(w) * 4u;
        std::vector<uint8_t> bottomFirst(rowBytes * static_cast<size_t>(h));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
        if (glGetError() != GL_NO_ERROR)
            return false;
        // GL's first row is the bottom one.
        rgba.resize(bottomFirst.size());
        for (GLint row = 0; row < h; ++row)
            std::memcpy(rgba.data() + static_cast<size_t>(row) * rowBytes,
                        bottomFirst.data() + static_cast<size_t>(h - 1 - row) * rowBytes, rowBytes);
        width = static_cast<uint32_t>(w);
        height = static_cast<uint32_t>(h);
        return true;
    }
}
