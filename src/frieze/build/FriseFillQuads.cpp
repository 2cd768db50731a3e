#include "frieze/Frise.h"

#include "core/math/Scalar.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/config/FriseTextureConfig.h"

namespace TYG
{
    namespace
    {
        /// The fill texture laid in world-aligned fill space: its angle and one over its scale.
        struct FillQuadMapping
        {
            float cosine = 1.0f;
            float sine = 0.0f;
            float invScaleX = 0.0f; // 0 for a zero scale: the fill does not move along that axis
            float invScaleY = 0.0f;
        };

        FillQuadMapping makeFillQuadMapping(const FillConfig& fill)
        {
            FillQuadMapping mapping;
            const float angle = fill.angle.Radians();
            mapping.cosine = f32_Cos(angle);
            mapping.sine = f32_Sin(angle);
            if (fill.scale.x() != 0.0f)
                mapping.invScaleX = 1.0f / fill.scale.x();
            if (fill.scale.y() != 0.0f)
                mapping.invScaleY = 1.0f / fill.scale.y();
            return mapping;
        }

        Vec2d getFillQuadUv(const FillQuadMapping& mapping, const Vec2d& point, const Vec2d& positionOffset,
                            const Vec2d& uvOffset)
        {
            const Vec2d q = point + positionOffset;
            const float u = mapping.cosine * q.x() - mapping.sine * q.y() + uvOffset.x();
            const float v = -mapping.sine * q.x() - mapping.cosine * q.y() - uvOffset.y();
            return Vec2d(u * mapping.invScaleX, v * mapping.invScaleY);
        }
    }

    void Frise::buildFillQuads(EdgeList& edges)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr || m_meshBuildData == nullptr)
            return;
        const int32_t fillIndex = config->fill.textureIndex;
        if (fillIndex < 0 || static_cast<uint64_t>(fillIndex) >= config->textureConfigs.size() ||
            static_cast<uint64_t>(fillIndex) >= m_meshBuildData->m_staticIndexLists.size())
            return;
        BuildState& state = *m_buildState;
        const uint32_t count = state.edgeCount;
        if (count > edges.size())
            return;

        state.buildFlags |= BuildState::kFlagNoFillOffset;
        const FillQuadMapping mapping = makeFillQuadMapping(config->fill);
        uint32_t up = 0;
        uint32_t down = 0;
        getBodyColors(config->textureConfigs[static_cast<uint32_t>(fillIndex)], up, down);
        // The fill fades out towards the strip.
        up = withAlpha(up, 0);
        // Fill is never animated: it always goes to the static list.
        IndexList& indexList = m_meshBuildData->m_staticIndexLists[static_cast<uint32_t>(fillIndex)];
        const uint32_t colors[4] = {down, up, down, up};

        const auto addFillQuad = [&](const Vec2d& startDown, const Vec2d& startUp, const Vec2d& stopDown,
                                     const Vec2d& stopUp)
        {
            const Vec2d points[4] = {startDown, startUp, stopDown, stopUp};
            Vec2d uvs[4];
            for (uint32_t k = 0; k < 4; ++k)
                uvs[k] = getFillQuadUv(mapping, points[k], m_fillUvOrigin, m_fillUvOffset);
            addQuad(indexList, points, uvs, colors, true, nullptr);
        };

        for (uint32_t i = 0; i + 1 < count; ++i)
            addFillQuad(edges[i].cornerDown, edges[i].cornerUp, edges[i + 1].cornerDown, edges[i + 1].cornerUp);
        if (count == 0)
            return;
        const bool looping = m_pointsList.isLooping();
        const edgeFrieze& last = edges[count - 1];
        if (looping)
            addFillQuad(last.cornerDown, last.cornerUp, edges[0].cornerDown, edges[0].cornerUp);
        else
            addFillQuad(last.cornerDown, last.cornerUp, last.stopDown, last.stopUp);

        // The strips now start and end on the corners the fill reaches.
        for (uint32_t i = 0; i < count; ++i)
        {
            edgeFrieze& edge = edges[i];
            edge.startDown = edge.cornerDown;
            edge.startUp = edge.cornerUp;
            if (i == 0 && !looping)
                continue;
            edgeFrieze& previous = edges[i == 0 ? count - 1 : i - 1];
            previous.stopDown = edge.cornerDown;
            previous.stopUp = edge.cornerUp;
        }
    }

    float Frise::getFillOffset(const FriseConfig* config, const edgeRun& run) const
    {
        if (config == nullptr)
            return 0.0f;
        if (m_buildState != nullptr && (m_buildState->buildFlags & BuildState::kFlagNoFillOffset) != 0)
            return 0.0f;
        float offset = config->fill.fillOffset;
        if (run.idTex >= 0 && static_cast<uint64_t>(run.idTex) < config->textureConfigs.size())
            offset = config->textureConfigs[static_cast<uint32_t>(run.idTex)].fillOffset;
        return f32_Clamp(offset, 0.0f, 1.0f);
    }
}
