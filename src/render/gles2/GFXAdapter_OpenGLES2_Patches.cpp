// Primitives whose vertices a vertex entry places on a prebuilt patch grid from uploaded
// constants: skeletal-animation patches (ordinary and Bezier), splines and trail ribbons.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "core/containers/SafeArray.h"
#include "core/math/Spline.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter_shaderBuffer.h"
#include "render/GFXMaterial.h"
#include "render/PrimitiveContext.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kTriangleList = 4;
        constexpr uint32_t kIndicesPerCell = 2 * 3;

        constexpr uint32_t kRegPatch = 22;
        constexpr uint32_t kRegBuffer0 = 30;
        constexpr uint32_t kRegBuffer1 = 158;

        // Ordinary patches take 8 registers of buffer 0 each, Bezier patches 2 of buffer 1.
        constexpr uint32_t kPatchRegisters = 8;
        constexpr uint32_t kBezierPatchRegisters = 2;

        // A spline batch: at most 18 control points over the whole 128 x 4 grid.
        constexpr uint32_t kSplineBatch = 18;
        constexpr uint32_t kSplineAlong = 128;
        constexpr uint32_t kSplineAcross = 4;

        // A trail: at most 128 points (64 pairs) over the 4 x 128 grid, four depths per register.
        constexpr uint32_t kTrailAcross = 4;
        constexpr uint32_t kTrailAlong = 128;
        constexpr uint32_t kTrailMaxPoints = 128;
        constexpr uint32_t kTrailMaxPairs = kTrailMaxPoints / 2;

        // The grid's buffers bound, index buffer first; false (nothing bound) before the grids exist.
        bool bindPatchGrid(GFXAdapter_OpenGLES2& adapter, uint32_t& hDiv, uint32_t& vDiv)
        {
            TYG_IndexBuffer* indices = adapter.getPatchGridIndexBuffer(hDiv, vDiv);
            TYG_VertexBuffer* vertices = adapter.getPatchGridVertexBuffer(hDiv, vDiv);
            if (indices == nullptr || vertices == nullptr)
                return false;
            adapter.setIndexBuffer(indices);
            adapter.setVertexBufferStreams(vertices);
            return true;
        }

        // A negative time marks a point that is not linearly interpolated; -1 keeps time 0 apart.
        GFX_Vector4 splineControlPoint(const Spline& spline, uint32_t i)
        {
            const Spline::SplinePoint* point = spline.GetNthPoint(static_cast<int>(i));
            const float time = spline.getTimeAt(i);
            const float w = spline.getInterpAt(i) == 0 ? time : -time - 1.0f;
            return GFX_Vector4(point->position.x(), point->position.y(), point->position.z(), w);
        }
    }

    void GFXAdapter_OpenGLES2::prepareShaderPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z,
                                                  uint32_t& hDiv, uint32_t& vDiv)
    {
        prepareShaderPatchTech(context, matrix, z, hDiv, vDiv, getCoreShaderTable().m_default_PCT_Patch_VS);
    }

    void GFXAdapter_OpenGLES2::prepareShaderBezierPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z,
                                                        uint32_t& hDiv, uint32_t& vDiv)
    {
        prepareShaderPatchTech(context, matrix, z, hDiv, vDiv, getCoreShaderTable().m_default_PCT_BezierPatch_VS);
    }

    void GFXAdapter_OpenGLES2::prepareShaderPatchTech(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z,
                                                      uint32_t& hDiv, uint32_t& vDiv, uint8_t vertexEntry)
    {
        if (matrix != nullptr)
            setObjectMatrix(*matrix);
        bindPatchGrid(*this, hDiv, vDiv);
        setShaderPreparePatch(context, vertexEntry, z);
    }

    void GFXAdapter_OpenGLES2::setShaderPreparePatch(PrimitiveContext&, uint8_t vertexEntry, float z)
    {
        const CoreShaderTable& t = getCoreShaderTable();
        setShaderGroup(t.m_renderPCTGroup, vertexEntry, t.m_default_PS, 0, t.m_TEXTURE);
        m_patchVector = GFX_Vector4(z, z, z, z);
    }

    void GFXAdapter_OpenGLES2::shaderPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                                     const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv)
    {
        if (buffer == nullptr || !isCurrentPassMaterial(material))
            return;
        const uint32_t count0 = buffer->getNumberVector4ConstToFlush(0);
        if (count0 == 0)
            return;
        buffer->upload(*this);
        const uint32_t patches = count0 / kPatchRegisters;
        const GFX_Vector4 registers[2] = {m_patchVector, GFX_Vector4(1.0f, 1.0f, 0.0f, 0.0f)};
        setVertexShaderConstantF(kRegPatch, &registers[0].x, 2);
        m_currentVertexCount = (hDiv + 1) * (vDiv + 1) * patches;
        DrawIndexedVertexBuffer(context, kTriangleList, hDiv * vDiv * kIndicesPerCell * patches, 0);
    }

    void GFXAdapter_OpenGLES2::shaderBezierPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                                           const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv,
                                                           bool flag, uint32_t* perPatchVDiv)
    {
        if (buffer == nullptr || !isCurrentPassMaterial(material) || buffer->getNumberVector4ConstToFlush(0) == 0)
            return;
        buffer->upload(*this);
        const uint32_t patches = buffer->getNumberVector4ConstToFlush(1) / kBezierPatchRegisters;
        const float f = flag ? 1.0f : 0.0f;
        if (perPatchVDiv == nullptr)
        {
            const GFX_Vector4 registers[2] = {m_patchVector, GFX_Vector4(1.0f, f, 0.0f, 0.0f)};
            setVertexShaderConstantF(kRegPatch, &registers[0].x, 2);
            m_currentVertexCount = patches * (hDiv + 1) * (vDiv + 1);
            DrawIndexedVertexBuffer(context, kTriangleList, patches * hDiv * vDiv * kIndicesPerCell, 0);
            return;
        }

        if (!beginDrawCall(context))
            return;
        for (uint32_t i = 0; i < patches; ++i)
        {
            // The grid has vDiv rows: a patch asking for more, or with none set (all bits), takes
            // them all rather than indices past the buffer's end.
            const uint32_t rows = std::min(perPatchVDiv[i], vDiv);
            // A patch of no rows draws nothing; its scale would divide by zero.
            const float scale = rows != 0 ? static_cast<float>(vDiv) / static_cast<float>(rows) : 0.0f;
            const GFX_Vector4 registers[2] = {m_patchVector, GFX_Vector4(scale, f, static_cast<float>(i), 0.0f)};
            setVertexShaderConstantF(kRegPatch, &registers[0].x, 2);
            m_currentVertexCount = (hDiv + 1) * (rows + 1);
            DrawIndexedVertexBuffer(context, kTriangleList, hDiv * rows * kIndicesPerCell, 0);
        }
        endDrawCall(context);
    }

    void GFXAdapter_OpenGLES2::drawSpline(PrimitiveContext& context, simd_tyg::Matrix44* matrix, Texture* texture,
                                          const Spline* spline, float param)
    {
        if (spline == nullptr || spline->GetNumPoints() < 2)
            return;
        DrawCallContext drawCall(&context);
        setDefaultShaderGroup();
        if (!setGfxMatDefault(drawCall))
            return;
        if (texture != nullptr)
            SetTexture(0, texture, false);
        if (matrix != nullptr)
            setObjectMatrix(*matrix);
        uint32_t along = kSplineAlong;
        uint32_t across = kSplineAcross;
        if (!bindPatchGrid(*this, along, across))
            return;

        GFX_Vector4 batch[kSplineBatch] = {};
        uint32_t i = 0;
        uint32_t remaining = spline->GetNumPoints();
        uint32_t k = 0;
        batch[k++] = splineControlPoint(*spline, 0);
        setVertexShaderVariants(getCoreShaderTable().m_spline_PCT_VS, 0);
        // Each batch after the first starts with the last three points of the one before, so the
        // vertex entry has a neighbour on either side of every segment it draws.
        while (remaining != 0)
        {
            batch[k++] = splineControlPoint(*spline, i);
            if (k < kSplineBatch && remaining != 1)
            {
                ++i;
                --remaining;
                continue;
            }
            if (remaining == 1 && k < kSplineBatch)
                batch[k++] = splineControlPoint(*spline, i);
            setGlobalColor(getGFXGlobalColor());
            setVertexShaderConstantF(kRegBuffer0, &batch[0].x, k);
            const GFX_Vector4 header(static_cast<float>(k), param, 0.0f, 0.0f);
            setVertexShaderConstantF(kRegPatch, &header.x, 1);
            DrawIndexedVertexBuffer(drawCall, kTriangleList, kSplineAlong * kSplineAcross * kIndicesPerCell, 0);
            if (remaining == 1)
                break;
            k = 0;
            i -= 2;
            remaining += 2;
        }
    }

    void GFXAdapter_OpenGLES2::drawTrail3D(PrimitiveContext& context, const GFX_MATERIAL* material, Color colour,
                                           const SafeArray<Vec3d>& points, float alphaBegin, float alphaEnd,
                                           float fadeLength)
    {
        if (material == nullptr || points.size() <= 2)
            return;
        DrawCallContext drawCall(&context);
        if (!setGfxMaterial(drawCall, *material))
            return;
        setDefaultShaderGroup();
        setObjectMatrix(simd_tyg::Matrix44::Identity());
        uint32_t across = kTrailAcross;
        uint32_t along = kTrailAlong;
        if (!bindPatchGrid(*this, across, along))
            return;

        // Whole pairs only: an odd last point has no partner.
        const uint32_t n = std::min(points.size(), kTrailMaxPoints) & ~1u;
        const uint32_t pairCount = n / 2;
        GFX_Vector4 pairs[kTrailMaxPairs] = {};
        float depths[kTrailMaxPairs] = {}; // four to a register, pair 0 first
        for (uint32_t j = 0; j < pairCount; ++j)
        {
            const Vec3d& first = points[2 * j];
            const Vec3d& second = points[2 * j + 1];
            pairs[j] = GFX_Vector4(first.x(), first.y(), second.x(), second.y());
            depths[j] = first.z();
        }
        const uint32_t depthCount = (pairCount + 3) / 4;

        setGlobalColor(colour);
        setVertexShaderConstantF(kRegBuffer0, &pairs[0].x, pairCount);
        setVertexShaderConstantF(kRegBuffer1, depths, depthCount);
        const GFX_Vector4 header[2] = {
            GFX_Vector4(alphaBegin, alphaEnd, 0.0f, 0.0f),
            GFX_Vector4(static_cast<float>(kTrailAlong), static_cast<float>(pairCount - 1), fadeLength, 0.0f)};
        setVertexShaderConstantF(kRegPatch, &header[0].x, 2);
        const CoreShaderTable& t = getCoreShaderTable();
        setVertexShaderVariants(t.m_trail_PCT_VS, 0);
        setPixelShaderVariants(t.m_default_PS, t.m_TEXTURE);
        DrawIndexedVertexBuffer(drawCall, kTriangleList, kTrailAcross * (pairCount - 1) * kIndicesPerCell, 0);
    }
}
