#pragma once

// A GLES2 adapter that keeps what every DrawPrimitive receives before drawing it as usual, so a
// test can check where the immediate primitives put their vertices and which states they chose.

#include "render/DrawCallContext.h"
#include "render/VertexFormats.h"
#include "render/WorldViewProj.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <cstring>
#include <vector>

namespace TYG::test
{
    class RecordingPrimitiveAdapter : public GFXAdapter_OpenGLES2
    {
    public:
        struct Draw
        {
            uint32_t type = 0;
            uint32_t format = 0;
            uint32_t count = 0;
            std::vector<TYG::VertexPCT> textured; // format 7
            std::vector<TYG::VertexPC> plain; // format 3 (not the GL fixture's record)
            GFX_BLENDMODE blend = 0;
            bool depthTest = true;
            uint8_t group = 0xFF;
            uint8_t vertexEntry = 0;
            simd_tyg::Matrix44 world;
            simd_tyg::Matrix44 proj;
            Viewport viewport;
            uint32_t passType = 0;
            const BasePlatformTexture* stage0 = nullptr;
        };

        void DrawPrimitive(DrawCallContext& context, uint32_t type, const void* vertices, uint32_t count) override
        {
            Draw draw;
            draw.type = type;
            draw.format = getCurrentVertexFormat();
            draw.count = count;
            if (draw.format == 7)
                draw.textured.assign(static_cast<const TYG::VertexPCT*>(vertices), static_cast<const TYG::VertexPCT*>(vertices) + count);
            else if (draw.format == 3)
                draw.plain.assign(static_cast<const TYG::VertexPC*>(vertices),
                                  static_cast<const TYG::VertexPC*>(vertices) + count);
            draw.blend = context.getStateCache().getAlphaBlend();
            draw.depthTest = context.getStateCache().getDepthTest();
            draw.group = getShaderGroup();
            draw.vertexEntry = getVertexShaderEntry();
            draw.world = worldViewProj().getWorld();
            draw.proj = worldViewProj().getProj();
            getCurrentViewport(draw.viewport);
            draw.passType = getCurPassType();
            draw.stage0 = getBoundTexture(0);
            m_draws.push_back(draw);
            GFXAdapter_OpenGLES2::DrawPrimitive(context, type, vertices, count);
        }

        /// The draw recorded last; the test asserts there was one.
        const Draw& last() const { return m_draws.back(); }

        std::vector<Draw> m_draws;
    };
}
