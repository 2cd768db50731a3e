#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseCollisionTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    namespace
    {
        bool isFluidMethod(uint32_t method) { return method == 4 || method == 7; }
    }

    bool Frise::isEdgeRunCollidable(const edgeRun& run, const edgeFrieze& firstEdge) const
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr)
            return false;
        if (run.idTex < 0 || static_cast<uint64_t>(run.idTex) >= config->textureConfigs.size())
            return config->collision.build;
        const bool builds = config->textureConfigs[run.idTex].collision.build != 0;
        // A fluid's texture runs collide only under its hidden surface edges.
        if (isFluidMethod(config->buildMethod))
            return builds && isEdgeVisualHole(firstEdge);
        return builds;
    }

    float Frise::getEdgeRunCollisionOffset(const edgeRun& run) const
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr)
            return 0.5f;
        float offset = config->collision.offset;
        if (run.idTex >= 0 && static_cast<uint64_t>(run.idTex) < config->textureConfigs.size())
            offset = config->textureConfigs[run.idTex].collision.offset;
        return f32_Clamp(offset, 0.0f, 1.0f);
    }

    float Frise::getCollisionRunOffset(const edgeRun& run, const collisionRun& collision) const
    {
        const float offset = getEdgeRunCollisionOffset(run);
        return collision.copyMode != 0 ? 1.0f - offset : offset;
    }

    bool Frise::findLastCollisionHole(const EdgeList& edges, const edgeRun& run, uint32_t& pos) const
    {
        for (uint32_t j = run.edgeCount; j-- > 0;)
        {
            const edgeFrieze* edge = getWrappedEdge(edges, run.idEdgeStart + j);
            if (edge != nullptr && isEdgeCollisionHole(*edge))
            {
                pos = j;
                return true;
            }
        }
        return false;
    }

    void Frise::findCollisionStart(const EdgeList& edges, const EdgeRunList& edgeRuns, uint32_t& startRun,
                                   uint32_t& startPos) const
    {
        const uint32_t runCount = static_cast<uint32_t>(edgeRuns.size());
        startRun = 0;
        startPos = 0;
        const auto collides = [&](uint32_t index)
        {
            const edgeFrieze* first = getWrappedEdge(edges, edgeRuns[index].idEdgeStart);
            return first != nullptr && isEdgeRunCollidable(edgeRuns[index], *first);
        };
        // Start right after a hole so that a stretch running over the seam stays one run.
        const auto startAfterHole = [&](uint32_t index)
        {
            uint32_t hole = 0;
            if (!findLastCollisionHole(edges, edgeRuns[index], hole))
                return false;
            if (hole + 1 == edgeRuns[index].edgeCount)
            {
                startRun = (index + 1) % runCount;
                startPos = 0;
            }
            else
            {
                startRun = index;
                startPos = hole + 1;
            }
            return true;
        };
        if (!collides(0) || startAfterHole(0))
            return;
        for (uint32_t i = runCount - 1; i >= 1; --i)
        {
            if (!collides(i))
                break;
            startRun = i;
            startPos = 0;
            if (startAfterHole(i))
                break;
        }
    }

    bool Frise::buildCollisionRuns(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs)
    {
        const FriseConfig* config = getConfig();
        const uint32_t runCount = static_cast<uint32_t>(edgeRuns.size());
        if (config == nullptr || !config->collision.build || runCount == 0 || m_buildState == nullptr ||
            m_buildState->edgeCount == 0)
        {
            setCollisionData(nullptr);
            return false;
        }
        const uint32_t edgeCount = m_buildState->edgeCount;
        const bool looping = m_pointsList.isLooping();

        uint32_t startRun = 0;
        uint32_t startPos = 0;
        if (looping)
            findCollisionStart(edges, edgeRuns, startRun, startPos);

        collisionRun working;
        bool open = false;
        uint32_t lastRun = 0;
        const auto close = [&](uint32_t skip)
        {
            if (!open)
                return;
            open = false;
            working.collisionListIndex = static_cast<uint32_t>(runs.size());
            working.stopSkip = skip;
            if (skip == 0 && (looping || lastRun != runCount - 1))
                working.stopOffset = getEdgeRunCollisionOffset(edgeRuns[(lastRun + 1) % runCount]);
            runs.push_back(working);
        };
        const auto visit = [&](uint32_t idx, uint32_t from, uint32_t to)
        {
            const edgeRun& run = edgeRuns[idx];
            for (uint32_t j = from; j < to; ++j)
            {
                const uint32_t e = (run.idEdgeStart + j) % edgeCount;
                if (e >= edges.size())
                    return;
                if (!isEdgeCollisionHole(edges[e]))
                {
                    if (open)
                    {
                        ++working.edgeCount;
                        if (idx != lastRun)
                        {
                            lastRun = idx;
                            ++working.edgeRunCount;
                        }
                        continue;
                    }
                    open = true;
                    lastRun = idx;
                    working.idEdgeRunStart = idx;
                    working.edgeRunCount = 1;
                    working.idEdgeStart = e;
                    working.edgeCount = 1;
                    working.startSkip = j;
                    working.startOffset = -1.0f;
                    working.stopOffset = -1.0f;
                    if (j == 0 && (looping || idx != 0))
                        working.startOffset = getEdgeRunCollisionOffset(edgeRuns[(idx + runCount - 1) % runCount]);
                }
                else
                {
                    close(j > 0 ? run.edgeCount - j : 0u);
                }
            }
        };
        const auto collides = [&](uint32_t idx)
        {
            const edgeFrieze* first = getWrappedEdge(edges, edgeRuns[idx].idEdgeStart);
            return first != nullptr && isEdgeRunCollidable(edgeRuns[idx], *first);
        };

        for (uint32_t i = 0; i < runCount; ++i)
        {
            const uint32_t idx = (startRun + i) % runCount;
            if (!collides(idx))
                close(0);
            else
                visit(idx, i == 0 ? startPos : 0u, edgeRuns[idx].edgeCount);
        }
        if (startPos > 0 && collides(startRun))
            visit(startRun, 0, startPos);
        close(0);

        if (runs.empty())
        {
            setCollisionData(nullptr);
            return false;
        }
        uint32_t listCount = static_cast<uint32_t>(runs.size());
        if (config->collision.runGrouping != 0)
            listCount = duplicateCollisionRuns(runs);

        CollisionData* data = new (MemoryId::ID_FRIEZE) CollisionData;
        data->m_localCollisionLists.resize(listCount);
        setCollisionData(data);

        rotateLoopCollisionRuns(edgeRuns, runs);
        return true;
    }

    void Frise::invertCollisionRunOffsets(collisionRun& run)
    {
        if (run.startOffset != -1.0f)
            run.startOffset = 1.0f - run.startOffset;
        if (run.stopOffset != -1.0f)
            run.stopOffset = 1.0f - run.stopOffset;
    }

    uint32_t Frise::duplicateCollisionRuns(CollisionRunList& runs) const
    {
        const uint32_t count = static_cast<uint32_t>(runs.size());
        const uint32_t edgeCount = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        const FriseConfig* config = getConfig();
        if (m_pointsList.isLooping() && count == 1 && runs[0].edgeCount == edgeCount)
        {
            collisionRun copy = runs[0];
            copy.copyMode = 2;
            copy.collisionListIndex = 1;
            invertCollisionRunOffsets(copy);
            runs.push_back(copy);
            return 2;
        }
        const bool ownLists = config != nullptr && config->collision.runGrouping == 1;
        for (uint32_t i = 0; i < count; ++i)
        {
            collisionRun copy = runs[i];
            copy.copyMode = ownLists ? 1u : 2u;
            if (ownLists)
                copy.collisionListIndex = count + i;
            invertCollisionRunOffsets(copy);
            runs.push_back(copy);
        }
        return ownLists ? 2 * count : count;
    }

    void Frise::rotateLoopCollisionRuns(EdgeRunList& edgeRuns, CollisionRunList& runs) const
    {
        if (!m_pointsList.isLooping() || edgeRuns.size() >= 2 || edgeRuns.empty())
            return;
        const uint32_t edgeCount = m_buildState->edgeCount;
        uint32_t shift = 0;
        bool found = false;
        for (uint64_t i = 0; i < runs.size(); ++i)
        {
            const uint32_t a = edgeCount - runs[i].startSkip;
            if (a < runs[i].stopSkip)
            {
                shift = a;
                found = true;
                break;
            }
        }
        if (!found)
            return;
        for (uint64_t i = 0; i < runs.size(); ++i)
        {
            runs[i].startSkip = (shift + runs[i].startSkip) % edgeCount;
            runs[i].stopSkip = (runs[i].stopSkip + edgeCount - shift) % edgeCount;
        }
        edgeRuns[0].idEdgeStart = (edgeRuns[0].idEdgeStart + edgeCount - shift) % edgeCount;
    }
}
