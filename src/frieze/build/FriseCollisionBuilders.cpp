#include "frieze/Frise.h"

#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseCollisionTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/fluid/DataFluid.h"
#include "frieze/fluid/EdgeFluid.h"

namespace TYG
{
    void Frise::buildCollision_Default(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs)
    {
        if (!buildCollisionRuns(edges, edgeRuns, runs))
            return;
        buildCollisionPoints(edges, edgeRuns, runs);
        finalizeCollisionData();
    }

    void Frise::buildCollision_Fluid(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs)
    {
        buildFluidCollision(edges, edgeRuns, runs, 1);
    }

    void Frise::buildCollision_FluidCushion(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs)
    {
        const FriseConfig* config = getConfig();
        buildFluidCollision(edges, edgeRuns, runs, config != nullptr ? config->fluid.cushionProcessCount : 0);
    }

    void Frise::buildFluidCollision(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs,
                                    uint32_t sideCount)
    {
        if (buildCollisionRuns(edges, edgeRuns, runs))
            buildCollisionPoints(edges, edgeRuns, runs);
        const FriseConfig* config = getConfig();
        if (config == nullptr || !config->collision.build)
            return;
        for (uint32_t side = 0; side < sideCount; ++side)
            buildFluidCollisionLines(*config, side);
        finalizeCollisionData();
    }

    void Frise::buildFluidCollisionLines(const FriseConfig& config, uint32_t side)
    {
        // An edge fluid holds two cushion processes: a side beyond them has no line.
        if (m_meshFluidData == nullptr || side >= EdgeFluid::kCushionProcessCount)
            return;
        vector<EdgeFluid, MemoryId::ID_VECTOR>& fluids = m_meshFluidData->m_dataFluid.getEdgeFluid();
        const StringID material = config.gameMaterial.getStringID();
        const uint64_t count = fluids.size();
        for (uint64_t k = 0; k < count; ++k)
        {
            EdgeFluid& fluid = fluids[side == 0 ? k : count - 1 - k];
            if (side >= fluid.m_cushionProcesses.size())
                continue;
            EdgeProcessData& process = fluid.m_cushionProcesses[side];
            if (process.m_index == -1)
                continue;
            if (m_collisionData == nullptr)
                createCollisionData();
            if (m_collisionData == nullptr)
                return;
            vector<PolyPointList, MemoryId::ID_VECTOR>& lists = m_collisionData->m_localCollisionLists;
            // The surface update finds the line it drives through this index.
            process.m_index = static_cast<int32_t>(lists.size());
            PolyPointList list;
            fluid.appendProcessPoints(list, EdgeFluid::kCushionProcess, side);
            list.setGameMaterial(material);
            lists.push_back(list);
        }
    }
}
