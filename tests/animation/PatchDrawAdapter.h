#pragma once

#include "RecordingGFXAdapter.h"
#include "core/math/Matrix44.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter_shaderBuffer.h"
#include "render/PrimitiveContext.h"
#include "render/RenderTargetBinding.h"
#include "render/Viewport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace TYG::Test
{
    /// The recording adapter with the patch draw's calls: what each preparation and send got, the
    /// scissor calls and the render target's viewport, all in the common call order. Its
    /// projection is a fixed map (x * 10 + 100, 500 - y * 10) and its viewport is m_viewport.
    class PatchDrawAdapter : public RecordingGFXAdapter
    {
    public:
        struct Preparation
        {
            simd_tyg::Matrix44 matrix;
            float depth = 0.0f;
            uint32_t hDiv = 0;
            uint32_t vDiv = 0;
            float camZ[3] = {0.0f, 0.0f, 0.0f};
            const GFXPrimitiveParam* param = nullptr;
        };
        struct Send
        {
            const GFX_MATERIAL* material = nullptr;
            uint32_t hDiv = 0;
            uint32_t vDiv = 0;
            uint32_t patchCount = 0; // buffer 0's constants / 8
            uint32_t alphaCount = 0; // buffer 1's constants
            uint32_t separateAlphaBlend = 0;
            std::shared_ptr<GFXAdapter_shaderBuffer> buffer; // a copy as sent
        };

        void prepareShaderPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z, uint32_t& hDiv,
                                uint32_t& vDiv) override
        {
            Preparation p;
            p.matrix = *matrix;
            p.depth = z;
            p.hDiv = hDiv;
            p.vDiv = vDiv;
            for (uint32_t i = 0; i < 3; ++i)
                p.camZ[i] = context.getCamZ(i);
            p.param = context.getPrimitiveParam();
            m_preparations.push_back(p);
            push("prepareShaderPatch", {double(z), double(hDiv), double(vDiv)});
            if (m_supportedGrid)
            {
                hDiv = m_supportedGrid->first;
                vDiv = m_supportedGrid->second;
            }
        }
        void shaderPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                   const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv) override
        {
            Send s;
            s.material = &material;
            s.hDiv = hDiv;
            s.vDiv = vDiv;
            s.patchCount = buffer->getNumberVector4ConstToFlush(0) / 8;
            s.alphaCount = buffer->getNumberVector4ConstToFlush(1);
            s.separateAlphaBlend = context.getStateCache().getSeparateAlphaBlend();
            s.buffer = std::make_shared<GFXAdapter_shaderBuffer>(*buffer);
            m_sends.push_back(s);
            push("shaderPatchSendBuffer", {double(s.patchCount)}, &material);
        }
        bool setGfxMaterial(DrawCallContext&, const GFX_MATERIAL& material) override
        {
            push("setGfxMaterial", {}, &material);
            return true;
        }
        void setScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override
        {
            push("setScissorRect", {double(left), double(top), double(right), double(bottom)});
        }
        void clearScissorRect() override { push("clearScissorRect"); }
        void getCurrentViewport(Viewport& out) override { out = m_viewport; }
        void compute3DTo2D(const Vec3d& point, Vec3d& out) override
        {
            out = Vec3d(point.x() * 10.0f + 100.0f, 500.0f - point.y() * 10.0f, point.z());
        }
        void setRenderTarget(const RenderTargetBinding& binding) override
        {
            const Viewport& v = binding.m_viewport;
            push("setRenderTarget", {double(binding.m_hasViewport), double(v.m_x), double(v.m_y), double(v.m_width),
                                     double(v.m_height), double(v.m_minZ), double(v.m_maxZ)},
                 binding.m_colorTarget);
        }
        void completeRenderTarget(Texture* target) override { push("completeRenderTarget", {}, target); }

        Viewport m_viewport{0, 0, 1000, 600};
        /// When set, the preparation changes the grid to it, as an adapter without the asked one does.
        std::optional<std::pair<uint32_t, uint32_t>> m_supportedGrid;
        std::vector<Preparation> m_preparations;
        std::vector<Send> m_sends;

    private:
        void push(const char* name, std::vector<double> args = {}, const void* object = nullptr)
        {
            GFXCall call;
            call.name = name;
            call.args = std::move(args);
            call.object = object;
            m_calls.push_back(std::move(call));
        }
    };
}
