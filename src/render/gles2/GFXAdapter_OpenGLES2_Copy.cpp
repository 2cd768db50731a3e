#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "application/DeviceInfo.h"
#include "application/SystemAdapter.h"
#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/View.h"
#include "render/WorldViewProj.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kAddressClamp = 2;
    }

    void GFXAdapter_OpenGLES2::copyTextureBuffer(RenderPassContext& context, TextureBuffer* target,
                                                 TextureBuffer* source, GFX_BLENDMODE blend, bool invalidateTarget,
                                                 float scale)
    {
        // Sampling a texture that was never made, or drawing into one, would draw garbage or nothing
        // into whatever target happened to be bound.
        if (source == nullptr || !source->isCreated() || (target != nullptr && !target->isCreated()))
            return;
        PrimitiveContext primitiveContext(&context);
        DrawCallContext drawCall(&primitiveContext);

        uint32_t width = getWindowWidth();
        uint32_t height = getWindowHeight();
        if (target != nullptr)
        {
            width = target->getWidth();
            height = target->getHeight();
        }
        else if (const SystemAdapter* system = SystemAdapter::getptr())
        {
            const DeviceInfo& device = system->getDeviceInfo();
            // A device record not filled in yet keeps the window's size.
            if (device.getFrameBufferWidth() != 0 && device.getFrameBufferHeight() != 0)
            {
                width = device.getFrameBufferWidth();
                height = device.getFrameBufferHeight();
            }
        }
        if (!setRenderBuffer(target, nullptr))
            return;

        setDefaultShaderGroup();
        setDefaultGFXPrimitiveParam();
        setGfxMatDefault(drawCall);

        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        worldViewProj().saveState();
        setOrthoView(0.0f, w, 0.0f, h);
        setViewportRect(0, 0, static_cast<int32_t>(w * scale), static_cast<int32_t>(h * scale));

        source->Invalidate();
        setSamplerTexture(0, source->getTextureSamp(), true);
        setTextureAddressMode(0, kAddressClamp, kAddressClamp);
        drawCall.getStateCache().setAlphaBlend(blend).setDepthTest(false).setColorWrite(true).setAlphaWrite(true);
        drawScreenQuad(drawCall, 0.0f, 0.0f, w, h, 0.0f, 0xFFFFFFFFu, false);

        if (View* view = View::getCurrentView())
            view->forceScreenSizeToViewport();
        worldViewProj().restoreState();
        if (invalidateTarget && target != nullptr)
            target->Invalidate();
    }
}
