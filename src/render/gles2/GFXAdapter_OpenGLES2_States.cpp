#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/gles2/GLCalls.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        // Matches no GL enum, so a record holding it differs from every real one.
        constexpr uint32_t kUnsent = 0xFFFFFFFFu;
    }

    // ---- Render states ----

    GFXAdapter_OpenGLES2::RenderStates::RenderStates()
    {
        blend.srcBlend = kUnsent;
        blend.dstBlend = kUnsent;
        blend.blendOp = kUnsent;
        blend.srcBlendAlpha = kUnsent;
        blend.dstBlendAlpha = kUnsent;
        blend.blendOpAlpha = kUnsent;
        depthStencil.depthFunc = kUnsent;
        depthStencil.stencilFunc = kUnsent;
        depthStencil.stencilPassOp = kUnsent;
        depthStencil.stencilDepthFailOp = kUnsent;
        depthStencil.stencilFailOp = kUnsent;
        alphaTest.reference = -1.0f;
    }

    void GFXAdapter_OpenGLES2::RenderStates::SetBlendControl(const BlendControl& b, bool force)
    {
        if (!force && b == blend)
            return;
        blend = b;
        // Blending stays on: an opaque mode is the factors GL_ONE, GL_ZERO.
        TYG_GL(glEnable, GL_BLEND);
        TYG_GL(glBlendEquation, b.blendOp);
        if (b.separateAlpha)
            TYG_GL(glBlendFuncSeparate, b.srcBlend, b.dstBlend, b.srcBlendAlpha, b.dstBlendAlpha);
        else
            TYG_GL(glBlendFunc, b.srcBlend, b.dstBlend);
    }

    void GFXAdapter_OpenGLES2::RenderStates::SetDepthStencilControl(const DepthStencilControl& d, bool force)
    {
        if (!force && d == depthStencil)
            return;
        depthStencil = d;
        TYG_GL(glDepthMask, d.depthWrite ? GL_TRUE : GL_FALSE);
        if (d.depthTest)
            TYG_GL(glEnable, GL_DEPTH_TEST);
        else
            TYG_GL(glDisable, GL_DEPTH_TEST);
        TYG_GL(glDepthFunc, d.depthFunc);
        if (!d.stencilEnable)
        {
            TYG_GL(glDisable, GL_STENCIL_TEST);
            return;
        }
        TYG_GL(glEnable, GL_STENCIL_TEST);
        TYG_GL(glStencilFunc, d.stencilFunc, d.stencilRef, d.stencilReadMask);
        TYG_GL(glStencilOp, d.stencilFailOp, d.stencilDepthFailOp, d.stencilPassOp);
        TYG_GL(glStencilMask, d.stencilWriteMask);
    }

    void GFXAdapter_OpenGLES2::RenderStates::SetAlphaTest(const AlphaTest& a, bool force)
    {
        if (!force && a == alphaTest)
            return;
        alphaTest = a;
    }

    void GFXAdapter_OpenGLES2::RenderStates::flush()
    {
        // Copies: the sends overwrite the records they are given.
        const DepthStencilControl depth = depthStencil;
        const AlphaTest alpha = alphaTest;
        SetDepthStencilControl(depth, true);
        SetAlphaTest(alpha, true);
    }

    // ---- Rasterize control ----

    void GFXAdapter_OpenGLES2::RasterizeControl::setDefault()
    {
        setFrontFaceMode(GL_CW);
        setCullMode(0);
    }

    void GFXAdapter_OpenGLES2::RasterizeControl::setFrontFaceMode(uint32_t mode)
    {
        if (mode == frontFace)
            return;
        frontFace = mode;
        dirty = true;
    }

    void GFXAdapter_OpenGLES2::RasterizeControl::setCullMode(uint32_t mode)
    {
        if (mode == cullMode)
            return;
        cullMode = mode;
        dirty = true;
    }

    void GFXAdapter_OpenGLES2::RasterizeControl::sendRasterizeControl()
    {
        if (!dirty)
            return;
        TYG_GL(glFrontFace, frontFace);
        if (cullMode != 0)
        {
            TYG_GL(glEnable, GL_CULL_FACE);
            TYG_GL(glCullFace, cullMode);
        }
        else
        {
            TYG_GL(glDisable, GL_CULL_FACE);
        }
        dirty = false;
    }

    // ---- Depth ----

    void GFXAdapter_OpenGLES2::SendDepthParams()
    {
        m_renderStates.SetDepthStencilControl(m_wantedDepthStencil, false);
    }

    void GFXAdapter_OpenGLES2::setDepthTestWrite(bool test, bool write)
    {
        m_wantedDepthStencil.depthTest = test;
        m_wantedDepthStencil.depthWrite = write;
        SendDepthParams();
    }

    void GFXAdapter_OpenGLES2::setDepthTestWriteBias(bool test, bool write, float)
    {
        setDepthTestWrite(test, write);
    }

    void GFXAdapter_OpenGLES2::setDepthWrite(bool write)
    {
        m_wantedDepthStencil.depthWrite = write;
        SendDepthParams();
    }

    void GFXAdapter_OpenGLES2::setDepthFunc(uint32_t func)
    {
        m_wantedDepthStencil.depthFunc = func;
        SendDepthParams();
    }

    void GFXAdapter_OpenGLES2::setDepthTest(bool test)
    {
        m_wantedDepthStencil.depthTest = test;
        SendDepthParams();
    }

    void GFXAdapter_OpenGLES2::applyColorMask(uint8_t colorMask)
    {
        if (colorMask == m_colorWriteMask)
            return;
        TYG_GL(glColorMask, (colorMask & 1) != 0, (colorMask & 2) != 0, (colorMask & 4) != 0, (colorMask & 8) != 0);
        m_colorWriteMask = colorMask;
    }

    uint32_t GFXAdapter_OpenGLES2::getCmpFunc(uint32_t engineFunc)
    {
        return engineFunc >= GL_NEVER && engineFunc <= GL_GEQUAL ? engineFunc : GL_ALWAYS;
    }

    uint32_t GFXAdapter_OpenGLES2::getStencilOp(uint32_t engineOp)
    {
        switch (engineOp)
        {
        case 2: return GL_ZERO;
        case 3: return GL_REPLACE;
        case 4: return GL_INCR;
        case 5: return GL_DECR;
        case 6: return GL_INVERT;
        case 7: return GL_INCR_WRAP;
        case 8: return GL_DECR_WRAP;
        default: return GL_KEEP;
        }
    }

    // ---- Clear ----

    void GFXAdapter_OpenGLES2::clear(uint32_t flags, float red, float green, float blue, float alpha)
    {
        if (flags == 0)
            return;
        GLbitfield mask = 0;
        if ((flags & 1) != 0)
        {
            TYG_GL(glClearColor, red, green, blue, alpha);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if ((flags & 2) != 0)
        {
            mask |= GL_DEPTH_BUFFER_BIT;
            TYG_GL(glDepthMask, GL_TRUE);
            TYG_GL(glClearDepthf, 1.0f);
        }
        if ((flags & 4) != 0)
        {
            mask |= GL_STENCIL_BUFFER_BIT;
            TYG_GL(glDisable, GL_STENCIL_TEST);
            TYG_GL(glStencilMask, 0xFF);
            TYG_GL(glClearStencil, 0);
        }
        TYG_GL(glClear, mask);
        // The clear changed the depth mask and stencil state behind the cache's back.
        m_renderStates.SetDepthStencilControl(m_wantedDepthStencil, true);
        applyColorMask(7);
    }

    // ---- Viewport and scissor ----

    void GFXAdapter_OpenGLES2::setViewport(const Rect& rect)
    {
        // An inverted rectangle is empty: GL would refuse a negative size.
        m_viewport = Viewport{rect.left, rect.top, std::max(rect.right - rect.left, 0), std::max(rect.bottom - rect.top, 0)};
        if (getCurPassType() == 2)
            m_mainPassViewport = m_viewport;

        const uint32_t x = static_cast<uint32_t>(m_viewport.m_x);
        const uint32_t y = static_cast<uint32_t>(m_viewport.m_y);
        const uint32_t width = static_cast<uint32_t>(m_viewport.m_width);
        const uint32_t height = static_cast<uint32_t>(m_viewport.m_height);
        // Unsigned on purpose: a rectangle reaching the target's bottom edge or past it sits at GL y 0.
        const uint32_t glY = m_targetHeight > y + height ? m_targetHeight - (y + height) : 0u;
        if (x == m_lastViewportX && glY == m_lastViewportY && width == m_lastViewportW && height == m_lastViewportH)
            return;
        TYG_GL(glViewport, static_cast<GLint>(x), static_cast<GLint>(glY), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height));
        if (width == getWindowWidth() && height == getWindowHeight())
        {
            disableScissorTest();
        }
        else
        {
            enableScissorTest();
            TYG_GL(glScissor, static_cast<GLint>(x), static_cast<GLint>(glY), static_cast<GLsizei>(width),
                   static_cast<GLsizei>(height));
        }
        m_lastViewportX = x;
        m_lastViewportY = glY;
        m_lastViewportW = width;
        m_lastViewportH = height;
    }

    void GFXAdapter_OpenGLES2::setViewport(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        setViewport(Rect{left, top, right, bottom});
    }

    void GFXAdapter_OpenGLES2::setViewportRect(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        setViewport(x, y, x + width, y + height); // through the virtual: a subclass sees every viewport
    }

    void GFXAdapter_OpenGLES2::getCurrentViewport(Viewport& out)
    {
        out = m_viewport;
    }

    void GFXAdapter_OpenGLES2::setScissorRect(const Rect* rect)
    {
        if (rect == nullptr)
        {
            disableScissorTest();
            return;
        }
        enableScissorTest();
        const int32_t windowHeight = static_cast<int32_t>(getWindowHeight());
        TYG_GL(glScissor, rect->left, windowHeight - rect->bottom, std::max(rect->right - rect->left, 0),
               std::max(rect->bottom - rect->top, 0));
    }

    void GFXAdapter_OpenGLES2::setScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        const Rect rect{left, top, right, bottom};
        setScissorRect(&rect);
    }
}
