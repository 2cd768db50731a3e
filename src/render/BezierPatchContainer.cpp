#include "render/BezierPatchContainer.h"

#include "core/math/Bezier4.h"
#include "core/math/Matrix44.h"
#include "core/math/Scalar.h"
#include "render/BezierPatchFadeParams.h"
#include "render/BezierPatchParams.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter.h"
#include "render/PrimitiveContext.h"
#include "render/ZListManager.h"

#include <initializer_list>

namespace TYG
{
    namespace
    {
        constexpr float kEpsilon = 1e-5f;
        constexpr float kFadeOutLimit = 0.99999f;

        struct CellCounts
        {
            uint32_t mode;
            uint32_t across;
            uint32_t along;
        };
        constexpr CellCounts kTessellationModes[] = {
            {1, 2, 8}, {2, 2, 2}, {4, 4, 4}, {5, 1, 128}, {6, 2, 128}, {7, 4, 128},
        };

        // The rows of a faded part: -1 stays unset, else the integer part of share x n, plus one,
        // kept within the grid's rows.
        int32_t cutSegmentCount(int32_t n, float share)
        {
            if (n == -1)
                return -1;
            const int32_t count = static_cast<int32_t>(share * static_cast<float>(n)) + 1;
            return count < BezierPatchParams::kMaxSegmentCount ? count : BezierPatchParams::kMaxSegmentCount;
        }

        void setCurves(BezierPatchParams& patch, const Bezier4<Vec2d>& pos, const Bezier4<float>& u)
        {
            patch.m_points[0].pos = pos.getP0();
            patch.m_points[1].pos = pos.getP1();
            patch.m_points[2].pos = pos.getP2();
            patch.m_points[3].pos = pos.getP3();
            patch.m_points[0].u = u.getP0();
            patch.m_points[1].u = u.getP1();
            patch.m_points[2].u = u.getP2();
            patch.m_points[3].u = u.getP3();
        }

        void setWidths(BezierPatchParams& patch, float w0, float w1, float w2, float w3)
        {
            patch.m_points[0].width = w0;
            patch.m_points[1].width = w1;
            patch.m_points[2].width = w2;
            patch.m_points[3].width = w3;
        }
    }

    BezierPatchContainer::BezierPatchContainer() : GFXPrimitive(0) {}

    void BezierPatchContainer::setMaterial(const GFX_MATERIAL* material)
    {
        m_material = material;
        if (material != nullptr)
            setPassFilterFlag(*material);
    }

    void BezierPatchContainer::setTessellationMode(uint32_t mode)
    {
        for (const CellCounts& cells : kTessellationModes)
        {
            if (cells.mode == mode)
            {
                m_cellsAcross = cells.across;
                m_cellsAlong = cells.along;
                return;
            }
        }
    }

    void BezierPatchContainer::clear()
    {
        m_segmentCounts.clear();
        m_shaderBuffers.clear();
    }

    void BezierPatchContainer::freeBuffers()
    {
        BaseSacVector<GFXAdapter_shaderBuffer, MemoryId::ID_VECTOR> empty;
        m_shaderBuffers.swap(empty);
    }

    void BezierPatchContainer::addPatch(const BezierPatchParams& params)
    {
        if (m_segmentCounts.size() >= kPatchesPerBuffer * m_shaderBuffers.size())
        {
            GFXAdapter_shaderBuffer* buffer = m_shaderBuffers.emplace_back();
            if (buffer == nullptr)
                return;
            buffer->clear();
        }
        if (!m_segmentCounts.push_back(static_cast<uint32_t>(params.m_segmentCount)))
            return;
        GFXAdapter_shaderBuffer& buffer = m_shaderBuffers.back();
        for (const BezierPatchParams::ControlPoint& point : params.m_points)
        {
            buffer.appendFloat(0, point.pos.x());
            buffer.appendFloat(0, point.pos.y());
            buffer.appendFloat(0, point.u);
            buffer.appendFloat(0, point.width);
        }
        buffer.appendFloat(0, params.m_vCenter);
        buffer.appendFloat(0, params.m_vHeight);
        buffer.appendFloat(0, 0.0f);
        buffer.appendFloat(0, 0.0f);
        for (const Color* color : {&params.m_startColor, &params.m_endColor})
        {
            buffer.appendFloat(1, color->getRed());
            buffer.appendFloat(1, color->getGreen());
            buffer.appendFloat(1, color->getBlue());
            buffer.appendFloat(1, color->getAlpha());
        }
    }

    void BezierPatchContainer::addPatchWithFades(const BezierPatchFadeParams& fade)
    {
        BezierPatchParams patch = fade.m_patch;
        patch.setUV(fade.m_cornerA, fade.m_cornerB, m_rotate);
        patch.m_points[0].width = fade.m_startWidth;
        patch.m_points[3].width = fade.m_endWidth;
        if (!patch.distributeAlongLength())
            return;

        float t0 = fade.m_fadeInEndT;
        float t1 = fade.m_fadeOutStartT;
        if (f32_Abs(t0) < kEpsilon && f32_Abs(t1 - 1.0f) < kEpsilon)
        {
            addPatch(patch);
            return;
        }
        if (t0 > t1)
        {
            patch.m_startColor = Color::red();
            patch.m_endColor = Color::red();
            addPatch(patch);
            return;
        }

        // The middle keeps the whole patch's widths, from the start width to the end width, so that
        // it meets both faded parts; positions and u are cut.
        const BezierPatchParams::ControlPoint* p = patch.m_points;
        Bezier4<Vec2d> pos(p[0].pos, p[1].pos, p[2].pos, p[3].pos);
        Bezier4<float> u(p[0].u, p[1].u, p[2].u, p[3].u);
        int32_t n = patch.m_segmentCount;
        const float startWidth = fade.m_startWidth;
        const float endWidth = fade.m_endWidth;

        if (t0 > kEpsilon)
        {
            Bezier4<Vec2d> posLeft;
            Bezier4<float> uLeft;
            pos.split(t0, posLeft, pos);
            u.split(t0, uLeft, u);
            BezierPatchParams cut = patch;
            setCurves(cut, posLeft, uLeft);
            const float half = (fade.m_fadeInWidth + startWidth) * 0.5f;
            setWidths(cut, fade.m_fadeInWidth, half, half, startWidth);
            cut.m_startColor = patch.m_startColor;
            cut.m_startColor.setAlpha(fade.m_fadeInAlpha);
            cut.m_endColor = patch.m_startColor;
            cut.m_segmentCount = cutSegmentCount(n, t0);
            addPatch(cut);
            n = cutSegmentCount(n, 1.0f - t0);
            // A fade-in over the whole patch leaves no fade-out to place.
            t1 = t0 < 1.0f ? (t1 - t0) / (1.0f - t0) : 1.0f;
        }
        if (t1 < kFadeOutLimit)
        {
            Bezier4<Vec2d> posRight;
            Bezier4<float> uRight;
            pos.split(t1, pos, posRight);
            u.split(t1, u, uRight);
            BezierPatchParams cut = patch;
            setCurves(cut, posRight, uRight);
            const float half = (endWidth + fade.m_fadeOutWidth) * 0.5f;
            setWidths(cut, endWidth, half, half, fade.m_fadeOutWidth);
            cut.m_startColor = patch.m_endColor;
            cut.m_endColor = patch.m_endColor;
            cut.m_endColor.setAlpha(fade.m_fadeOutAlpha);
            cut.m_segmentCount = cutSegmentCount(n, 1.0f - t1);
            addPatch(cut);
            n = cutSegmentCount(n, t1);
        }
        setCurves(patch, pos, u);
        patch.m_segmentCount = n;
        addPatch(patch);
    }

    void BezierPatchContainer::addToZList(const vector<View*>& views, const ObjectRef& owner)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, this, m_z + m_depthOffset, owner);
    }

    void BezierPatchContainer::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                                          float depth, float distance)
    {
        PrimitiveContext primitive(&context, &getCommonParam(), signedDistance, depth, distance);
        if (adapter == nullptr)
            return;
        adapter->setPrimitiveParamColors(getCommonParam(), context);
        // The sends take the material by reference: without one there is nothing to draw with.
        if (m_shaderBuffers.empty() || m_segmentCounts.size() == 0 || m_material == nullptr)
            return;
        DrawCallContext drawCall(&primitive);
        if (!adapter->setGfxMaterial(drawCall, *m_material))
            return;
        simd_tyg::Matrix44 world = simd_tyg::Matrix44::Identity();
        uint32_t across = m_cellsAcross;
        uint32_t along = m_cellsAlong;
        adapter->prepareShaderBezierPatch(primitive, &world, m_z, across, along);
        // Counts only for the adaptive grid, as the preparation left it.
        const bool adaptive = along == kAdaptiveCellsAlong;
        for (uint32_t i = 0; i < m_shaderBuffers.size(); ++i)
        {
            uint32_t* counts = adaptive ? &m_segmentCounts[kPatchesPerBuffer * i] : nullptr;
            adapter->shaderBezierPatchSendBuffer(drawCall, &m_shaderBuffers[i], *m_material, across, along, m_rotate,
                                                 counts);
        }
    }
}
