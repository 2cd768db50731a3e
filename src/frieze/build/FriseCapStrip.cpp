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
        // Cap cells of the quarter methods (2 and 13) and of the half method (6).
        constexpr float kCapQuarter = 0.25f;
        constexpr float kCapHalf = 0.5f;
        // No cut leaves an end edge shorter than this.
        constexpr float kCapMinLength = 0.001f;
    }

    void Frise::buildFrieze_Caps(EdgeList& edges, EdgeRunList& edgeRuns, float uStep)
    {
        Vec2d startRange;
        Vec2d stopRange;
        if (!prepareCapEdges(edges, edgeRuns, uStep, kCapQuarter))
            return;
        getCapUVs_Quarter(startRange, stopRange);
        buildMesh_Caps(edges, edgeRuns, startRange, stopRange, kCapQuarter);
        dropMeshOnVertexLimit();
    }

    void Frise::buildFrieze_CapsHalf(EdgeList& edges, EdgeRunList& edgeRuns)
    {
        Vec2d startRange;
        Vec2d stopRange;
        if (!prepareCapEdges(edges, edgeRuns, 1.0f, kCapHalf))
            return;
        getCapUVs_Half(startRange, stopRange);
        buildMesh_Caps(edges, edgeRuns, startRange, stopRange, kCapHalf);
        dropMeshOnVertexLimit();
    }

    bool Frise::prepareCapEdges(EdgeList& edges, EdgeRunList& edgeRuns, float uStep, float capFactor)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr)
            return false;
        buildEdgeList(edges);
        m_buildState->scaleFactor = uStep;
        const float cut = getCapWidth(capFactor);
        cutCapEnds(edges, cut, cut);
        buildEdgeCorners(edges, true);
        if (m_buildState->edgeCount == 0)
            return false;
        if (!buildEdgeRuns_Caps(edges, edgeRuns))
            return false;
        stretchRunU(*config, edges, edgeRuns[0]);
        return true;
    }

    float Frise::getCapWidth(float factor) const
    {
        return m_buildState != nullptr ? m_buildState->width * factor : 0.0f;
    }

    void Frise::cutCapEnds(EdgeList& edges, float startCut, float stopCut)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr)
            return;
        const uint32_t count = m_buildState->edgeCount;
        if (count == 0 || count > edges.size())
            return;
        // A positive overlap pushes the caps back over the strip.
        const float overlap = -getCapWidth(config->capOverlap);

        edgeFrieze& first = edges[0];
        const float length = first.sight.norm();
        const float cut = (startCut + overlap) * first.scale;
        float along = length - kCapMinLength;
        if (count == 1 && cut > length * 0.5f + kCapMinLength)
            along = length * 0.5f - kCapMinLength;
        else if (length > cut + kCapMinLength)
            along = cut;
        moveEdgeStart(first, first.pos + first.sightNormalized * along);

        // For a one-edge frieze this is the edge just moved.
        edgeFrieze& last = edges[count - 1];
        const float stop = (stopCut + overlap) * last.heightStop * m_buildState->invHeight;
        if (last.sight.norm() > stop + kCapMinLength)
            setEdgeSight(last, last.sight - last.sightNormalized * stop);
        else
            setEdgeSight(last, last.sightNormalized * kCapMinLength);
    }

    bool Frise::buildEdgeRuns_Caps(EdgeList& /*edges*/, EdgeRunList& edgeRuns)
    {
        if (m_buildState == nullptr)
            return false;
        edgeRun run;
        run.idEdgeStart = 0;
        run.edgeCount = m_buildState->edgeCount;
        run.idTex = getDefaultTextureConfigIndex(getConfig());
        run.runZone = 0;
        edgeRuns.push_back(run);
        return run.idTex != -1;
    }

    void Frise::getCapUVs_Quarter(Vec2d& startRange, Vec2d& stopRange) const
    {
        const bool mirrored = m_buildState != nullptr && m_buildState->uSign < 0.0f;
        startRange = mirrored ? Vec2d(0.25f, 0.0f) : Vec2d(0.25f, 0.5f);
        stopRange = mirrored ? Vec2d(0.5f, 0.25f) : Vec2d(0.0f, 0.25f);
        // The alternate cells lie in the texture's right half.
        if (m_startCapAlternate)
            startRange += Vec2d(0.5f, 0.5f);
        if (m_endCapAlternate)
            stopRange += Vec2d(0.5f, 0.5f);
    }

    void Frise::getCapUVs_Half(Vec2d& startRange, Vec2d& stopRange) const
    {
        const bool mirrored = m_buildState != nullptr && m_buildState->uSign < 0.0f;
        startRange = mirrored ? Vec2d(0.5f, 0.0f) : Vec2d(0.5f, 1.0f);
        stopRange = mirrored ? Vec2d(1.0f, 0.5f) : Vec2d(0.0f, 0.5f);
    }

    void Frise::buildMesh_Caps(EdgeList& edges, EdgeRunList& edgeRuns, const Vec2d& startRange,
                               const Vec2d& stopRange, float capFactor)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr || m_meshBuildData == nullptr || edgeRuns.empty())
            return;
        const BuildState& state = *m_buildState;
        const uint32_t count = state.edgeCount;
        const edgeRun& run = edgeRuns[0];
        if (count == 0 || count > edges.size() || run.idTex < 0 ||
            static_cast<uint64_t>(run.idTex) >= config->textureConfigs.size())
            return;
        const bool animated = (state.buildFlags & BuildState::kFlagVertexAnim) != 0;
        MeshBuildData& data = *m_meshBuildData;
        vector<IndexList, MemoryId::ID_VECTOR>& lists = animated ? data.m_animIndexLists : data.m_staticIndexLists;
        if (static_cast<uint64_t>(run.idTex) >= lists.size())
            return;
        IndexList& indexList = lists[static_cast<uint32_t>(run.idTex)];

        const FriseTextureConfig& texture = config->textureConfigs[static_cast<uint32_t>(run.idTex)];
        uint32_t bodyUp = 0;
        uint32_t bodyDown = 0;
        uint32_t endUp = 0;
        uint32_t endDown = 0;
        getCapColors(texture, false, bodyUp, bodyDown, endUp, endDown);

        // The strip takes the texture's upper half, the caps cells of its lower half.
        const bool vFlip = (state.buildFlags & BuildState::kFlagVSwap) != 0;
        const float stripUpV = vFlip ? 0.5f : 0.0f;
        const float stripDownV = vFlip ? 0.0f : 0.5f;
        const float capUpV = vFlip ? 1.0f : 0.5f;
        const float capDownV = vFlip ? 0.5f : 1.0f;

        const float u0 = getRunUStart();
        Vec2d uvUp(u0, stripUpV);
        Vec2d uvDown(u0, stripDownV);
        const float capLength = getCapWidth(capFactor);
        const float capU = capFactor * state.uSign;

        const edgeFrieze& first = edges[0];
        float height = first.heightStart;
        bool extended = false;
        if (count == 1 && first.isCollapsed())
        {
            // Nothing of the edge is drawn: the caps meet at its middle.
            extended = true;
            height = (first.heightStart + first.heightStop) * 0.5f;
        }

        Vec2d points[4];
        float depths[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        uint32_t colors[4] = {0, 0, 0, 0};
        const bool startCap = !isEdgeVisualHole(first);
        if (startCap)
        {
            buildStartCapQuad(*config, first, extended, height, capLength * first.heightStart * state.invHeight,
                              points, depths);
            setStartCapColors(bodyDown, bodyUp, endDown, endUp, colors);
        }
        Vec2d uvs[4];
        if (config->capsFollowStrip)
        {
            uvs[0] = Vec2d(u0 - capU, capDownV);
            uvs[1] = Vec2d(u0 - capU, capUpV);
            uvs[2] = Vec2d(u0, capDownV);
            uvs[3] = Vec2d(u0, capUpV);
        }
        else
        {
            uvs[0] = Vec2d(startRange.x(), capDownV);
            uvs[1] = Vec2d(startRange.x(), capUpV);
            uvs[2] = Vec2d(startRange.y(), capDownV);
            uvs[3] = Vec2d(startRange.y(), capUpV);
        }

        uint16_t upIndex = 0;
        uint16_t downIndex = 0;
        if (animated)
        {
            vector<VertexPNC3T, MemoryId::ID_VECTOR>& vertices = data.m_animVertices;
            if (startCap)
                addQuadAnimated(config->vertexAnim, indexList, points, uvs, colors, true, depths, true, extended);
            buildRunStripAnimated(*config, edges, run, indexList, bodyUp, bodyDown, bodyUp, bodyDown, state.uSign,
                                  upIndex, downIndex, uvUp, uvDown);
            // The cap's inner up vertex waves with the strip's first up vertex.
            if (startCap && !extended && vertices.size() >= 6)
                copyVertexAnimData(vertices[3], vertices[5]);
        }
        else
        {
            if (startCap)
                addQuad(indexList, points, uvs, colors, true, depths);
            buildRunStrip(*config, edges, run, indexList, bodyUp, bodyDown, bodyUp, bodyDown, state.uSign, upIndex,
                          downIndex, uvUp, uvDown);
        }

        const edgeFrieze& last = edges[count - 1];
        if (isEdgeVisualHole(last))
            return;
        if (!extended)
            height = last.heightStop;
        buildStopCapQuad(*config, last, extended, height, capLength * last.heightStop * state.invHeight, points,
                         depths);
        setStopCapColors(bodyDown, bodyUp, endDown, endUp, colors);
        const float innerU = config->capsFollowStrip ? uvDown.x() : stopRange.x();
        const float outerU = config->capsFollowStrip ? uvDown.x() + capU : stopRange.y();
        uvs[0].x() = innerU;
        uvs[1].x() = innerU;
        uvs[2].x() = outerU;
        uvs[3].x() = outerU;

        if (!animated)
        {
            addQuad(indexList, points, uvs, colors, false, depths);
            return;
        }
        addQuadAnimated(config->vertexAnim, indexList, points, uvs, colors, false, depths, false, true);
        vector<VertexPNC3T, MemoryId::ID_VECTOR>& vertices = data.m_animVertices;
        const int64_t n = static_cast<int64_t>(vertices.size());
        if (n < 7)
            return;
        // The cap's inner up vertex waves with the strip's last waving up vertex; behind a
        // collapsed inner corner that one may lie further back.
        int64_t source = n - 5;
        if (last.isCollapsed() && last.cornerAngle < 0.0f)
        {
            while (source >= 0 && vertices[static_cast<uint32_t>(source)].m_vector1.x == 0.0f &&
                   vertices[static_cast<uint32_t>(source)].m_vector1.y == 0.0f)
                --source;
        }
        if (source >= 0)
            copyVertexAnimData(vertices[static_cast<uint32_t>(n - 3)], vertices[static_cast<uint32_t>(source)]);
    }
}
