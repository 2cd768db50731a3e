#include "core/math/Scalar.h"
#include "core/math/Triangulate.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/config/FriseTextureConfig.h"

#include <cfloat>
#include <cmath>

namespace TYG
{
    namespace
    {
        // Outline points closer than 0.01 to the last kept one add nothing.
        constexpr float kFillPointMergeSqr = 0.0001f;
        constexpr float kFillLineTolerance = 0.01f;
        // The index array has room for four indices per outline point; ear clipping needs three.
        constexpr uint32_t kFillIndicesPerPoint = 4;
        constexpr uint32_t kMaxVertexCount = Frise::IndexList::kMaxVertexCount;
        constexpr float kMaxSmoothFactor = 10.0f;
    }

    void Frise::buildFillMesh(const EdgeList& edges, const EdgeRunList& edgeRuns)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || config->fill.textureIndex == -1 || edgeRuns.size() == 0)
            return;
        if (m_buildState == nullptr || m_meshBuildData == nullptr)
            return;
        const uint32_t textureIndex = static_cast<uint32_t>(config->fill.textureIndex);
        if (textureIndex >= config->textureConfigs.size() || textureIndex >= m_meshBuildData->m_staticIndexLists.size())
            return;

        PointArray outline(0, MemoryId::ID_FRIEZE);
        buildFillOutline(*config, outline, edges, edgeRuns);
        PointArray simplified(outline.size(), MemoryId::ID_FRIEZE);
        simplifyFillOutline(*config, outline, simplified);
        buildFillTriangles(*config, simplified, m_meshBuildData->m_staticIndexLists[textureIndex]);
    }

    void Frise::buildFillOutline(const FriseConfig& config, PointArray& outline, const EdgeList& edges,
                                 const EdgeRunList& edgeRuns) const
    {
        if (m_buildState == nullptr || edgeRuns.size() == 0)
            return;
        const uint32_t edgeCount = m_buildState->edgeCount;
        if (edgeCount == 0 || edgeCount > edges.size())
            return;
        const FillConfig& fill = config.fill;
        // The load step keeps a smooth factor within [0, 10]; the clamp only guards the cast.
        const uint64_t perEdge =
            fill.isSmooth ? static_cast<uint64_t>(f32_Clamp(fill.smoothFactor, 0.0f, kMaxSmoothFactor)) + 2 : 3;
        outline.reserve(static_cast<uint32_t>(perEdge * edgeCount + (fill.isSmooth ? 0 : 3)));

        const edgeRun* prevRun = nullptr;
        float prevOffset = -1.0f;
        const edgeRun& lastRun = edgeRuns[edgeRuns.size() - 1];
        if (m_pointsList.isLooping())
        {
            prevRun = &lastRun;
            prevOffset = getFillOffset(&config, lastRun);
        }
        else
        {
            // An open frieze's outline first closes across its free ends.
            const edgeFrieze& last = edges[(lastRun.idEdgeStart + lastRun.edgeCount + edgeCount - 1) % edgeCount];
            if (!isEdgeVisualHole(last))
                outline.push_back(getOffsetLineStop(last, getFillOffset(&config, lastRun)));
            else if (last.idPoint + 1 < m_pointsList.getPosCount())
                outline.push_back(m_pointsList.getPosAt(last.idPoint + 1));

            const edgeFrieze& first = edges[edgeRuns[0].idEdgeStart % edgeCount];
            if (!isEdgeVisualHole(first))
                outline.push_back(getOffsetLineStart(first, getFillOffset(&config, edgeRuns[0])));
            else if (first.idPoint < m_pointsList.getPosCount())
                outline.push_back(m_pointsList.getPosAt(first.idPoint));
        }

        for (const edgeRun& run : edgeRuns)
        {
            const float offset = getFillOffset(&config, run);
            if (fill.isSmooth)
            {
                addRunJointPointsArc(config, outline, edges, prevRun, run, false, prevOffset, offset, fill.smoothFactor);
                addEdgeCollisionPointsArc(config, outline, edges, run, 0, 0, false, offset, fill.smoothFactor);
            }
            else
            {
                addRunJointPoints(config, outline, edges, prevRun, run, false, offset, prevOffset);
                addEdgeCollisionPoints(config, outline, edges, run, 0, 0, false, offset);
            }
            prevRun = &run;
            prevOffset = offset;
        }
    }

    void Frise::simplifyFillOutline(const FriseConfig& config, const PointArray& outline, PointArray& out)
    {
        const bool mergeStraight = config.fill.fillOffset != 0.0f;
        Vec2d last(FLT_MAX, FLT_MAX);
        Vec2d before(-FLT_MAX, -FLT_MAX);
        for (const Vec2d& point : outline)
        {
            if ((point - last).sqrnorm() < kFillPointMergeSqr)
                continue;
            if (out.size() > 1 && mergeStraight && isPointNearLine(point, last, before, kFillLineTolerance))
            {
                out[out.size() - 1] = point;
                last = point;
                continue;
            }
            out.push_back(point);
            before = last;
            last = point;
        }
    }

    void Frise::buildFillTriangles(const FriseConfig& config, const PointArray& outline, IndexList& list)
    {
        const uint32_t count = outline.size();
        if (count <= 2 || count > Triangulate::kMaxIndexesPoints || m_meshBuildData == nullptr)
            return;
        const int32_t textureIndex = config.fill.textureIndex;
        if (textureIndex < 0 || static_cast<uint64_t>(textureIndex) >= config.textureConfigs.size())
            return;
        vector<VertexPCT, MemoryId::ID_VECTOR>& vertices = m_meshBuildData->m_staticVertices;
        const uint64_t base = vertices.size();
        // A vertex past the u16 range could not be indexed: no fill rather than wrapped indices.
        if (base + count > kMaxVertexCount)
            return;

        SafeArray<uint16_t, 8, MemoryId::ID_FRIEZE> indices(kFillIndicesPerPoint * count, MemoryId::ID_FRIEZE);
        if (!indices.resize(kFillIndicesPerPoint * count))
            return;
        const int32_t triangleCount = Triangulate::ProcessIndexes(outline.data(), count, indices.data());
        const uint32_t indexCount = triangleCount > 0 ? 3 * static_cast<uint32_t>(triangleCount) : 0;
        if (indexCount < 3 || !vertices.resize(base + count))
            return;

        const uint32_t color = config.textureConfigs[static_cast<uint32_t>(textureIndex)].color.getAsU32();
        const FillUvTransform transform = getFillUvTransform(config);
        Vec2d uvMin(1e30f, 1e30f);
        Vec2d uvMax(-1e30f, -1e30f);
        for (uint32_t i = 0; i < count; ++i)
        {
            VertexPCT& vertex = vertices[base + i];
            const Vec2d& point = outline[i];
            vertex.m_pos = Vec3d(point.x(), point.y(), config.fill.zOffset);
            vertex.setColor(color);
            vertex.m_uv = computeFillUv(transform, point);
            Vec2d::Min(uvMin, vertex.m_uv, uvMin);
            Vec2d::Max(uvMax, vertex.m_uv, uvMax);
        }
        // Far from the origin, float UVs lose precision: bring them back near it.
        const Vec2d centre = (uvMin + uvMax) * 0.5f;
        const Vec2d shift(std::floor(centre.x()), std::floor(centre.y()));
        for (uint32_t i = 0; i < count; ++i)
            vertices[base + i].m_uv -= shift;

        list.reserve(list.capacity() + indexCount);
        for (uint32_t i = 0; i < indexCount; ++i)
            list.m_indices.push_back(static_cast<uint16_t>(base + indices[i]));
    }

    Frise::FillUvTransform Frise::getFillUvTransform(const FriseConfig& config)
    {
        const FillConfig& fill = config.fill;
        FillUvTransform transform;
        transform.cosine = f32_Cos(fill.angle.ToRadians());
        transform.sine = f32_Sin(fill.angle.ToRadians());
        transform.invScale = Vec2d(fill.scale.x() != 0.0f ? 1.0f / fill.scale.x() : 0.0f,
                                   fill.scale.y() != 0.0f ? 1.0f / fill.scale.y() : 0.0f);
        return transform;
    }

    Vec2d Frise::computeFillUv(const FillUvTransform& transform, const Vec2d& point) const
    {
        const Vec2d q = point + m_fillUvOrigin;
        const float u = transform.cosine * q.x() - transform.sine * q.y() + m_fillUvOffset.x();
        const float v = -transform.sine * q.x() - transform.cosine * q.y() - m_fillUvOffset.y();
        return Vec2d(u * transform.invScale.x(), v * transform.invScale.y());
    }
}
