#pragma once

#include <cstdint>
#include <vector>

namespace TYG::Sdk
{
    class CAEAGLLayer;

    enum class EAGLRenderingAPI : uint32_t
    {
        OpenGLES1 = 1,
        OpenGLES2 = 2,
        OpenGLES3 = 3,
    };

    /// Stand-in for the platform's GL context over EGL: an OpenGL ES 2 context on one EGL
    /// display for the process (Mesa's surfaceless platform when offered, else the default
    /// display with a 1x1 pbuffer). The display is never terminated. Main thread only.
    class EAGLContext
    {
    public:
        /// Null when the API is not ES 2 or EGL cannot make the context; says nothing.
        static EAGLContext* initWithAPI(EAGLRenderingAPI api);
        /// Releases the context, current or not.
        ~EAGLContext();
        EAGLContext(const EAGLContext&) = delete;
        EAGLContext& operator=(const EAGLContext&) = delete;

        /// Null releases the current context. False when EGL refuses.
        static bool setCurrentContext(EAGLContext* context);
        static EAGLContext* currentContext();

        EAGLRenderingAPI getAPI() const { return EAGLRenderingAPI::OpenGLES2; }

        /// Gives the render buffer bound to target RGBA8 storage of the layer's pixel size.
        /// False (with a log line) when this context is not current, the size is 0 or RGBA8
        /// render buffers are not offered.
        bool renderbufferStorageFromDrawable(uint32_t target, const CAEAGLLayer* layer);
        /// Flushes and counts the present; false when this context is not current.
        bool presentRenderbuffer(uint32_t target);
        uint64_t getPresentCount() const { return m_presentCount; }

        /// Tests: the bound frame buffer's colour attachment as RGBA8 rows, top first.
        /// False without a complete frame buffer or when this context is not current.
        bool readBoundFramebuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) const;

    private:
        EAGLContext(void* context, void* surface);

        void* m_context; // EGLContext
        void* m_surface; // EGLSurface: a 1x1 pbuffer on displays without surfaceless contexts
        uint64_t m_presentCount = 0;
    };
}
