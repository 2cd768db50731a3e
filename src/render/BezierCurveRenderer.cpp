#include "render/BezierCurveRenderer.h"

#include "core/math/Bezier4.h"
#include "core/math/Scalar.h"
#include "core/math/Transform3d.h"
#include "render/BezierCurveRenderer_Template.h"
#include "render/BezierPatchParams.h"

namespace TYG
{
    void BezierCurveRenderer::PatchPoint::init(float distance, uint32_t edge, const BezierCurve4<Vec3d>& curve)
    {
        m_distance = distance;
        m_edgeIndex = edge;
        m_t = curve.getTAtDistance(edge, distance);
    }

    void BezierCurveRenderer::PatchPoint::init(float distance, uint32_t edge)
    {
        m_distance = distance;
        m_edgeIndex = edge;
        m_t = 1.0f;
    }

    BezierCurveRenderer::BezierCurveRenderer()
        : m_beginColor(0.0f, 1.0f, 1.0f, 1.0f), m_midColor(Color::white()), m_endColor(0.0f, 1.0f, 1.0f, 1.0f)
    {
    }

    void BezierCurveRenderer::initFromTemplate(const BezierCurveRenderer_Template& curveTemplate)
    {
        m_beginFadeLength = curveTemplate.getBeginFadeLength();
        m_endFadeLength = curveTemplate.getEndFadeLength();
        m_beginWidth = curveTemplate.getBeginWidth();
        m_midWidth = curveTemplate.getMidWidth();
        m_endWidth = curveTemplate.getEndWidth();
        m_beginColor = curveTemplate.getBeginColor();
        m_midColor = curveTemplate.getMidColor();
        m_endColor = curveTemplate.getEndColor();
        m_tileLength = curveTemplate.getTileLength();
        m_stretchTexture = curveTemplate.getStretchTexture();
        if (curveTemplate.getSegmentLength() > 0.0f)
            m_segmentsPerUnitLength = f32_Inv(curveTemplate.getSegmentLength());
        m_container.setCommonParam(curveTemplate.getPrimitiveParam());
        m_container.setMaterial(&curveTemplate.getMaterial());
        m_container.setTessellationMode(curveTemplate.getTessellationMode());
    }

    void BezierCurveRenderer::clear()
    {
        m_container.clear();
    }

    void BezierCurveRenderer::addWholeCurve(const BezierCurve4<Vec3d>& curve, const Transform3d* transform, bool flip,
                                            float uStart, float vStart, float vEnd)
    {
        const float total = curve.getTotalLength();
        // A tile length of 0 or less would make every u infinite: the texture is stretched instead.
        const float uRun = m_stretchTexture || !(m_tileLength > 0.0f) ? 1.0f : total / m_tileLength;
        addCurve(curve, transform, 0.0f, total, Vec2d(uStart, vStart), Vec2d(uStart + uRun, vEnd), flip,
                 [](float width, float distance) { return getDefaultScale(width, distance); });
    }

    float BezierCurveRenderer::addPart(const BezierCurve4<Vec3d>& curve, uint32_t& edge, float from, float length,
                                       const Color& fromColor, const Color& toColor, float fromWidth, float toWidth,
                                       const WidthScale& scale)
    {
        const float target = from + length;
        const uint32_t edgeCount = curve.getNumEdges();
        while (edge < edgeCount)
        {
            const float edgeEnd = curve.getEdgeAt(edge).getEnd();
            PatchPoint point;
            if (edgeEnd > target - kMinLength)
            {
                // The part ends here: inside this edge, or exactly at its end.
                if (edgeEnd > target + kMinLength)
                {
                    point.init(target, edge, curve);
                }
                else
                {
                    point.init(edgeEnd, edge);
                    ++edge;
                }
                point.m_color = toColor;
                point.m_width = scale(toWidth, point.m_distance);
                m_patchPoints.push_back(point);
                break;
            }
            point.init(edgeEnd, edge);
            const float f = (edgeEnd - from) / length;
            point.m_color = Color::Interpolate(fromColor, toColor, f);
            point.m_width = scale(Interpolate(fromWidth, toWidth, f), edgeEnd);
            m_patchPoints.push_back(point);
            ++edge;
        }
        return target;
    }

    void BezierCurveRenderer::addCurve(const BezierCurve4<Vec3d>& curve, const Transform3d* transform,
                                       float startDistance, float endDistance, const Vec2d& uvStart,
                                       const Vec2d& uvEnd, bool flip, const WidthScale& scale)
    {
        const float total = endDistance - startDistance;
        if (!(total >= kMinLength))
            return;
        m_patchPoints.clear();
        float begin = m_beginFadeLength;
        float end = m_endFadeLength;
        float mid = 0.0f;
        const float fades = m_beginFadeLength + m_endFadeLength;
        if (total > fades)
        {
            mid = total - begin - end;
        }
        else
        {
            const float k = total / fades;
            begin *= k;
            end *= k;
        }

        // The first cut: on the first edge that reaches the start.
        const uint32_t edgeCount = curve.getNumEdges();
        uint32_t edge = 0;
        while (edge < edgeCount && curve.getEdgeAt(edge).getEnd() < startDistance)
            ++edge;
        if (edge == edgeCount)
            return;
        PatchPoint first;
        first.init(startDistance, edge, curve);
        first.m_color = begin > 0.0f ? m_beginColor : m_midColor;
        first.m_width = scale(begin > 0.0f ? m_beginWidth : m_midWidth, startDistance);
        if (!m_patchPoints.push_back(first))
            return;

        float distance = startDistance;
        if (begin > kMinLength)
            distance = addPart(curve, edge, distance, begin, m_beginColor, m_midColor, m_beginWidth, m_midWidth, scale);
        if (mid > kMinLength)
            distance = addPart(curve, edge, distance, mid, m_midColor, m_midColor, m_midWidth, m_midWidth, scale);
        if (end > kMinLength)
            addPart(curve, edge, distance, end, m_midColor, m_endColor, m_midWidth, m_endWidth, scale);

        // Texture mapping: u runs with the distance, v is one band across the strip.
        const float uScale = (uvEnd.x() - uvStart.x()) / total;
        const float uOffset = uvStart.x() - startDistance * uScale;
        const float vCenter = (uvStart.y() + uvEnd.y()) * 0.5f;
        const float vHeight = flip ? uvStart.y() - uvEnd.y() : uvEnd.y() - uvStart.y();
        const Color& base = getGfxPrimitiveParam().m_colorFactor;

        Bezier4<Vec3d> a = curve.getEdgeAt(first.m_edgeIndex);
        if (first.m_t > kMinLength)
            a.getSegmentRight(first.m_t, a);
        const uint32_t pointCount = static_cast<uint32_t>(m_patchPoints.size());
        for (uint32_t i = 0; i + 1 < pointCount; ++i)
        {
            const PatchPoint& p = m_patchPoints[i];
            PatchPoint& q = m_patchPoints[i + 1];
            Bezier4<Vec3d> b;
            if (q.m_t < 1.0f)
            {
                // a starts at p: q's parameter within what is left of the edge.
                const float rest = 1.0f - p.m_t;
                a.split(rest > 0.0f ? (q.m_t - p.m_t) / rest : 1.0f, a, b);
            }
            else if (i + 2 < pointCount)
            {
                // q ends its edge: the next patch starts at the beginning of the next one.
                if (q.m_edgeIndex + 1 < edgeCount)
                    b = curve.getEdgeAt(q.m_edgeIndex + 1);
                q.m_t = 0.0f;
            }

            BezierPatchParams patch;
            const Vec3d controls[BezierPatchParams::kPointCount] = {a.getP0(), a.getP1(), a.getP2(), a.getP3()};
            for (uint32_t k = 0; k < BezierPatchParams::kPointCount; ++k)
                patch.m_points[k].pos =
                    (transform != nullptr ? transform->transformPos(controls[k]) : controls[k]).truncateTo2D();
            a = b;
            patch.m_points[0].u = uOffset + p.m_distance * uScale;
            patch.m_points[3].u = uOffset + q.m_distance * uScale;
            patch.m_points[0].width = p.m_width;
            patch.m_points[3].width = q.m_width;
            patch.m_startColor = base * p.m_color;
            patch.m_endColor = base * q.m_color;
            patch.m_vCenter = vCenter;
            patch.m_vHeight = vHeight;
            if (m_segmentsPerUnitLength > 0.0f)
            {
                // Clamped as a float: a long patch's count could not be converted to an integer.
                float count = (q.m_distance - p.m_distance) * m_segmentsPerUnitLength;
                if (!(count >= 1.0f))
                    count = 1.0f;
                else if (count > static_cast<float>(BezierPatchParams::kMaxSegmentCount))
                    count = static_cast<float>(BezierPatchParams::kMaxSegmentCount);
                patch.m_segmentCount = static_cast<int32_t>(count);
            }
            if (patch.distributeAlongLength())
                m_container.addPatch(patch);
        }
    }

    void BezierCurveRenderer::addPatch(const BezierPatchParams& params)
    {
        m_container.addPatch(params);
    }

    void BezierCurveRenderer::addToZList(const vector<View*>& views, const ObjectRef& owner)
    {
        m_container.addToZList(views, owner);
    }

    const GFXPrimitiveParam& BezierCurveRenderer::getGfxPrimitiveParam() const
    {
        return m_container.getCommonParam();
    }
}
