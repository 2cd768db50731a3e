#include "frieze/Frise.h"

#include "core/math/Scalar.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        float signOf(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
    }

    float Frise::getRunUStart()
    {
        const float uStep = m_buildState != nullptr ? m_buildState->scaleFactor : 1.0f;
        if (m_uvXOffset == 0.0f || uStep == 0.0f)
            return 0.0f;
        const float m = std::floor(f32_Modulo(m_uvXOffset, 1.0f / uStep));
        m_uvXOffset = m;
        return m * uStep;
    }

    void Frise::computeEdgeULength(edgeFrieze& edge, const edgeFrieze* prev, const edgeFrieze* next,
                                   float factor) const
    {
        const float heights = edge.heightStart + edge.heightStop;
        if (heights < 0.00001f)
        {
            edge.uLength = 0.0f;
            return;
        }
        const uint32_t pointCount = m_pointsList.getPosCount();
        // A hole beside the edge: the strip runs on to the point where the hole cuts it.
        auto distanceToPoint = [&](const Vec2d& from, uint32_t point) {
            return point < pointCount ? (from - m_pointsList.getEdgeAt(point).getPos()).norm() : 0.0f;
        };
        float length = edge.visibleLength;
        const bool prevHole = prev != nullptr && isEdgeVisualHole(*prev);
        const bool nextHole = next != nullptr && isEdgeVisualHole(*next);
        if (prevHole && nextHole)
            length = edge.idPoint < pointCount ? m_pointsList.getEdgeAt(edge.idPoint).getLength() : 0.0f;
        else if (prevHole)
            length = edge.visibleLength + distanceToPoint(edge.pos + edge.sight * edge.startCoeff, edge.idPoint);
        else if (nextHole)
            length = edge.visibleLength + distanceToPoint(edge.pos + edge.sight * edge.stopCoeff, next->idPoint);
        edge.uLength = length / (heights * factor);
    }

    float Frise::getArcCornerULength(const FriseConfig& config, float angle, float coeff, float radius, float scale)
    {
        const float stepsFloor = std::floor(0.5f + angle * config.smoothFactor * scale);
        const uint32_t steps = stepsFloor >= 1.0f ? static_cast<uint32_t>(stepsFloor) : 1u;
        const float stepCount = static_cast<float>(steps);
        return 2.0f * radius * f32_Sin(angle / (2.0f * stepCount)) * coeff * stepCount * 0.5f;
    }

    float Frise::getCornerULength(const FriseConfig& config, const edgeRun& run, const edgeFrieze& edge,
                                  const edgeFrieze& prev) const
    {
        const float g = edge.cornerAngle;
        const bool sameHeight = prev.heightStop == edge.heightStart;
        if (config.isSmooth)
        {
            const float r1 = getArcCornerULength(config, f32_Abs(g), run.uStretch, edge.heightStart, edge.scale);
            if (sameHeight)
                return r1;
            return (r1 + getArcCornerULength(config, f32_Abs(g), run.uStretch, prev.heightStop, edge.scale)) * 0.5f;
        }
        const bool up = g > 0.0f;
        const Vec2d& sharp = up ? edge.cornerUp : edge.cornerDown;
        const float r1 = ((up ? edge.startUp : edge.startDown) - sharp).norm() * run.uStretch;
        if (sameHeight)
            return r1;
        return (r1 + ((up ? prev.stopUp : prev.stopDown) - sharp).norm() * run.uStretch) * 0.5f;
    }

    void Frise::computeRunULengths(const FriseConfig& config, EdgeList& edges, const edgeRun& run)
    {
        if (m_buildState == nullptr || run.edgeCount == 0)
            return;
        const uint32_t n = m_buildState->edgeCount;
        if (n == 0 || edges.size() < n)
            return;
        const bool looping = m_pointsList.isLooping();
        const float factor = 0.5f / m_buildState->height;
        auto at = [&](uint32_t index) -> edgeFrieze& { return edges[index % n]; };

        const uint32_t first = run.idEdgeStart % n;
        edgeFrieze* prev = &at(first);
        {
            const edgeFrieze* before = (looping || first != 0) ? &at(first + n - 1) : nullptr;
            const edgeFrieze* after = (looping || first + 1 < n) ? &at(first + 1) : nullptr;
            computeEdgeULength(*prev, before, after, factor);
        }
        float pending = 0.0f;
        float prevSign = 0.0f;
        for (uint32_t i = 1; i < run.edgeCount; ++i)
        {
            const uint32_t index = (first + i) % n;
            edgeFrieze& edge = edges[index];
            const edgeFrieze* after = (looping || index + 1 < n) ? &at(index + 1) : nullptr;
            computeEdgeULength(edge, prev, after, factor);
            const float share = getCornerULength(config, run, edge, *prev);
            const float sign = signOf(edge.cornerAngle);
            if (!prev->isCollapsed())
            {
                if (edge.isCollapsed() && i + 1 == run.edgeCount)
                    prev->uLength += share;
                // Corners turning the same way overlap on the edge between them.
                prev->uLength += sign != prevSign ? f32_Max(pending, share) : pending + share;
                pending = share;
            }
            else
            {
                pending += share;
                if (i == 1)
                    pending += share;
            }
            prev = &edge;
            prevSign = sign;
        }
        if (!prev->isCollapsed())
            prev->uLength += pending;
    }

    void Frise::stretchRunU(const FriseConfig& config, EdgeList& edges, edgeRun& run)
    {
        if (m_buildState == nullptr)
            return;
        computeRunULengths(config, edges, run);
        const float uStep = m_buildState->scaleFactor;
        const uint32_t n = m_buildState->edgeCount;
        if (uStep == 0.0f || n == 0 || edges.size() < n)
        {
            run.uStretch = 0.0f;
            return;
        }
        float total = 0.0f;
        for (uint32_t i = 0; i < run.edgeCount; ++i)
            total += edges[(run.idEdgeStart + i) % n].uLength;
        if (total == 0.0f)
        {
            run.uStretch = 0.0f;
            return;
        }
        const float w = total / m_buildState->width;
        const float whole = std::floor(w);
        float snapped = whole + std::floor(0.5f + (w - whole) / uStep) * uStep;
        snapped = f32_Max(uStep, snapped);
        run.uStretch = snapped / total;
    }

    bool Frise::stretchRunsU(EdgeList& edges, EdgeRunList& runs)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr)
            return false;
        bool stretched = false;
        for (edgeRun& run : runs)
        {
            if (run.idTex == -1)
                continue;
            stretchRunU(*config, edges, run);
            stretched = true;
        }
        return stretched;
    }

    void Frise::stretchRunsUOpen(EdgeList& edges, EdgeRunList& runs)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr)
            return;
        for (edgeRun& run : runs)
        {
            if (run.idTex < 0)
                continue;
            computeRunULengths(*config, edges, run);
            run.uStretch = m_buildState->scaleFactor / m_buildState->width;
        }
    }

    void Frise::mergeEdgeRuns(EdgeRunList& runs) const
    {
        const uint32_t count = static_cast<uint32_t>(runs.size());
        if (count < 2)
            return;
        uint32_t start = 0;
        if (m_pointsList.isLooping())
        {
            // A same-texture group wrapping past the end starts where the group starts.
            uint32_t before = count - 1;
            while (before != 0 && runs[before].idTex == runs[start].idTex)
            {
                start = before;
                before = start - 1;
            }
        }
        EdgeRunList merged;
        merged.reserve(count);
        merged.push_back(runs[start]);
        for (uint32_t i = 1; i < count; ++i)
        {
            const edgeRun& run = runs[(start + i) % count];
            if (run.idTex == merged.back().idTex)
                merged.back().edgeCount += run.edgeCount;
            else
                merged.push_back(run);
        }
        runs = merged;
    }
}
