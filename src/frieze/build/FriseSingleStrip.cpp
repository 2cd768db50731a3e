#include "frieze/Frise.h"

#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"

#include <utility>

namespace TYG
{
    void Frise::buildFrieze_SingleStrip(EdgeList& edges, EdgeRunList& runs)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr)
            return;
        buildEdgeList(edges);
        buildEdgeCorners(edges, true);
        if (m_buildState->edgeCount == 0)
            return;
        if (!buildEdgeRuns_SingleStrip(edges, runs))
        {
            // TODO(integrator): the fill quads (buildFillQuads) draw the frieze here.
            return;
        }
        if (m_pointsList.isLooping())
            stretchRunU(*config, edges, runs[0]);
        else
            stretchRunsUOpen(edges, runs);
        buildMesh_SingleStrip(edges, runs);
        dropMeshOnVertexLimit();
    }

    bool Frise::buildEdgeRuns_SingleStrip(const EdgeList&, EdgeRunList& runs) const
    {
        if (m_buildState == nullptr)
            return false;
        edgeRun run;
        run.idEdgeStart = 0;
        run.edgeCount = m_buildState->edgeCount;
        run.idTex = getDefaultTextureConfigIndex(getConfig());
        run.runZone = 0;
        run.uStretch = 1.0f;
        runs.push_back(run);
        return run.idTex != -1;
    }

    void Frise::buildMesh_SingleStrip(const EdgeList& edges, const EdgeRunList& runs)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr || m_meshBuildData == nullptr || runs.empty())
            return;
        const edgeRun& run = runs[0];
        if (run.idTex < 0 || static_cast<uint32_t>(run.idTex) >= config->textureConfigs.size())
            return;
        const uint32_t texture = static_cast<uint32_t>(run.idTex);
        uint32_t bodyUp = 0;
        uint32_t bodyDown = 0;
        uint32_t endUp = 0;
        uint32_t endDown = 0;
        getCapColors(config->textureConfigs[texture], false, bodyUp, bodyDown, endUp, endDown);

        float firstV = m_uvYOffset;
        float secondV = m_uvYOffset + m_uvYScale;
        if ((m_buildState->buildFlags & BuildState::kFlagVSwap) != 0)
            std::swap(firstV, secondV);
        Vec2d uvUp(m_uvXOffset, firstV);
        Vec2d uvDown(m_uvXOffset, secondV);
        uint16_t upIndex = 0;
        uint16_t downIndex = 0;
        const float uScale = m_buildState->uSign;

        if ((m_buildState->buildFlags & BuildState::kFlagVertexAnim) != 0)
        {
            if (texture >= m_meshBuildData->m_animIndexLists.size())
                return;
            buildRunStripAnimated(*config, edges, run, m_meshBuildData->m_animIndexLists[texture], bodyUp, bodyDown,
                                  endUp, endDown, uScale, upIndex, downIndex, uvUp, uvDown);
        }
        else
        {
            if (texture >= m_meshBuildData->m_staticIndexLists.size())
                return;
            buildRunStrip(*config, edges, run, m_meshBuildData->m_staticIndexLists[texture], bodyUp, bodyDown, endUp,
                          endDown, uScale, upIndex, downIndex, uvUp, uvDown);
        }
    }
}
