#include "core/containers/SafeArray.h"
#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseCollisionTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"

#include <cfloat>
#include <cmath>

namespace TYG
{
    namespace
    {
        bool isExtremitySet(const Vec2d& extremity) { return extremity.x() != FLT_MAX; }

        // Copies run the other way across the strip.
        Vec2d runExtremity(const Vec2d& extremity, const Frise::collisionRun& run)
        {
            return run.copyMode != 0 ? Vec2d(extremity.x(), 1.0f - extremity.y()) : extremity;
        }

        Vec2d extremityAtStart(const Frise::edgeFrieze& edge, const Vec2d& e)
        {
            const float h = edge.heightStart;
            return edge.startDown - edge.sightNormalized * (e.x() * h) + edge.normal * (e.y() * h);
        }

        Vec2d extremityAtStop(const Frise::edgeFrieze& edge, const Vec2d& e)
        {
            const float h = edge.heightStop;
            return edge.stopDown + edge.sightNormalized * (e.x() * h) + edge.normal * (e.y() * h);
        }

        StringID materialId(const Path& material) { return material.isEmpty() ? StringID() : material.getStringID(); }
    }

    const Path* Frise::getEdgeRunGameMaterial(const FriseConfig& config, int32_t textureIndex)
    {
        if (textureIndex >= 0 && static_cast<uint64_t>(textureIndex) < config.textureConfigs.size())
        {
            const Path& path = config.textureConfigs[textureIndex].getGameMaterialPath();
            if (!path.isEmpty())
                return &path;
        }
        return config.gameMaterial.isEmpty() ? nullptr : &config.gameMaterial;
    }

    void Frise::buildCollisionPoints(const EdgeList& edges, const EdgeRunList& edgeRuns, const CollisionRunList& runs)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr || m_collisionData == nullptr)
            return;
        const uint32_t edgeCount = m_buildState->edgeCount;
        const uint32_t runCount = static_cast<uint32_t>(edgeRuns.size());
        if (edgeCount == 0 || runCount == 0)
            return;
        const bool smooth = config->collision.isSmooth;
        const float smoothFactor = config->collision.smoothFactor;

        PointArray points;
        points.reserve(3 * edgeCount + 3);
        GameMatRangeList ranges;
        for (uint64_t r = 0; r < runs.size(); ++r)
        {
            const collisionRun& run = runs[r];
            if (run.idEdgeRunStart >= runCount)
                continue;
            const edgeRun& firstRun = edgeRuns[run.idEdgeRunStart];
            const float offset = getCollisionRunOffset(firstRun, run);

            ranges.clear();
            CollisionByGameMat range;
            if (const Path* material = getEdgeRunGameMaterial(*config, firstRun.idTex))
                range.gameMaterial = *material;

            if (run.startOffset != -1.0f && run.startOffset != offset)
                addJointCurveSecondHalf(points, edges, run.idEdgeStart, offset, run.startOffset);
            else if (const edgeFrieze* first = getWrappedEdge(edges, run.idEdgeStart))
                buildCollisionStart(*config, edges, points, *first, run.idEdgeStart, run, offset);

            const edgeRun* prevRun = nullptr;
            float prevOffset = -1.0f;
            float lastOffset = offset;
            uint32_t skip = run.startSkip;
            for (uint32_t j = 0; j < run.edgeRunCount; ++j)
            {
                const edgeRun& current = edgeRuns[(run.idEdgeRunStart + j) % runCount];
                const float currentOffset = getCollisionRunOffset(current, run);
                if (prevRun != nullptr)
                {
                    const uint32_t before = points.size();
                    addRunJointPoints(*config, points, edges, prevRun, current, true, currentOffset, prevOffset);
                    if (const Path* material = getEdgeRunGameMaterial(*config, current.idTex))
                    {
                        // The joint's last two points already belong to the new stretch.
                        const uint32_t added = points.size() - before;
                        const int32_t at = static_cast<int32_t>(before + (added > 2 ? added - 2 : 0u));
                        range.stopIndex = at;
                        ranges.push_back(range);
                        range.startIndex = at;
                        range.gameMaterial = *material;
                    }
                }
                const uint32_t endSkip = j + 1 == run.edgeRunCount ? run.stopSkip : 0u;
                if (smooth)
                    addEdgeCollisionPointsArc(*config, points, edges, current, skip, endSkip, true, currentOffset,
                                              smoothFactor);
                else
                    addEdgeCollisionPoints(*config, points, edges, current, skip, endSkip, true, currentOffset);
                prevRun = &current;
                prevOffset = currentOffset;
                lastOffset = currentOffset;
                skip = 0;
            }

            const uint32_t lastEdge = (run.idEdgeStart + run.edgeCount + edgeCount - 1) % edgeCount;
            if (run.stopOffset != -1.0f && run.stopOffset != lastOffset)
                addJointCurveFirstHalf(points, edges, lastEdge, lastOffset, run.stopOffset);
            else
                buildCollisionStop(*config, points, edges, lastEdge, run, lastOffset);

            range.stopIndex = static_cast<int32_t>(points.size());
            ranges.push_back(range);
            writeCollisionPoints(*config, points, ranges, run);
            points.clear();
            ranges.clear();
        }
    }

    void Frise::buildCollisionStart(const FriseConfig& config, const EdgeList& edges, PointArray& points,
                                    const edgeFrieze& edge, uint32_t index, const collisionRun& run,
                                    float offset) const
    {
        const uint32_t edgeCount = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        if (edgeCount != 0 && (index != 0 || m_pointsList.isLooping()))
        {
            const edgeFrieze* before = getWrappedEdge(edges, index + edgeCount - 1);
            if (before != nullptr && isEdgeCollisionHole(*before))
            {
                addHoleStartPoint(config, points, edge, offset);
                return;
            }
        }
        if (edge.cornerAngle != 0.0f)
        {
            points.push_back(getCornerPointAt(edge, offset));
            points.push_back(getOffsetLineStart(edge, offset));
            return;
        }
        if (isExtremitySet(config.collision.capPointA))
            points.push_back(extremityAtStart(edge, runExtremity(config.collision.capPointA, run)));
        if (isExtremitySet(config.collision.capPointB))
            points.push_back(extremityAtStart(edge, runExtremity(config.collision.capPointB, run)));
        points.push_back(getOffsetLineStart(edge, offset));
    }

    void Frise::buildCollisionStop(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                   uint32_t lastIndex, const collisionRun& run, float offset) const
    {
        const uint32_t edgeCount = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        const edgeFrieze* edge = getWrappedEdge(edges, lastIndex);
        if (edge == nullptr || edgeCount == 0)
            return;
        uint32_t next = lastIndex + 1;
        if (m_pointsList.isLooping())
        {
            next %= edgeCount;
        }
        else if (next == edgeCount)
        {
            // The open end: the mirror of the start's extremities.
            points.push_back(getOffsetLineStop(*edge, offset));
            if (isExtremitySet(config.collision.capPointB))
                points.push_back(extremityAtStop(*edge, runExtremity(config.collision.capPointB, run)));
            if (isExtremitySet(config.collision.capPointA))
                points.push_back(extremityAtStop(*edge, runExtremity(config.collision.capPointA, run)));
            return;
        }
        const edgeFrieze* nextEdge = getWrappedEdge(edges, next);
        if (nextEdge == nullptr)
            return;
        if (isEdgeCollisionHole(*nextEdge))
        {
            addHoleStopPoint(config, points, *edge, nextEdge->idPoint, offset);
        }
        else if (nextEdge->cornerAngle != 0.0f)
        {
            points.push_back(getOffsetLineStop(*edge, offset));
            points.push_back(getCornerPointAt(*nextEdge, offset));
        }
        else
        {
            points.push_back(getOffsetLineStart(*nextEdge, offset));
        }
    }

    void Frise::writeCollisionPoints(const FriseConfig& config, const PointArray& points,
                                     const GameMatRangeList& ranges, const collisionRun& run)
    {
        if (points.size() < 2 || m_collisionData == nullptr ||
            run.collisionListIndex >= m_collisionData->m_localCollisionLists.size())
            return;
        PolyPointList& list = m_collisionData->m_localCollisionLists[run.collisionListIndex];
        Vec2d last(FLT_MAX, FLT_MAX);
        Vec2d beforeLast(-FLT_MAX, -FLT_MAX);
        uint32_t count = list.getPosCount();
        if (count > 0)
        {
            last = list.getPosAt(count - 1);
            if (count > 1)
                beforeLast = list.getPosAt(count - 2);
            // The reversed half of an outline starts where its source run ended.
            if (run.copyMode == 2 && !config.gameMaterialStopExtremity.isEmpty())
                list.setGameMaterialAt(config.gameMaterialStopExtremity.getStringID(), count - 1);
        }
        const bool reversed = run.copyMode == 0 ? config.collision.reverseCollision : !config.collision.reverseCollision;
        const uint32_t rangeCount = static_cast<uint32_t>(ranges.size());
        const Path* lastMaterial = nullptr;
        const auto addPoint = [&](const Vec2d& point, const Path& material)
        {
            if (material.isEmpty())
                addCollisionPoint(config, list, point, last, beforeLast, count, material);
            else
                addCollisionPointWithMaterial(config, list, point, last, beforeLast, count, material);
        };
        for (uint32_t r = 0; r < rangeCount; ++r)
        {
            const CollisionByGameMat& range = ranges[reversed ? rangeCount - 1 - r : r];
            const int32_t size = static_cast<int32_t>(points.size());
            const int32_t start = range.startIndex < 0 ? 0 : (range.startIndex > size ? size : range.startIndex);
            const int32_t stop = range.stopIndex < start ? start : (range.stopIndex > size ? size : range.stopIndex);
            lastMaterial = &range.gameMaterial;
            for (int32_t i = 0; i < stop - start; ++i)
                addPoint(points[uint32_t(reversed ? stop - 1 - i : start + i)], range.gameMaterial);
        }
        if (run.copyMode == 2 && count > 0)
        {
            if (!config.gameMaterialStartExtremity.isEmpty())
                list.setGameMaterialAt(config.gameMaterialStartExtremity.getStringID(), count - 1);
            const Vec2d first = list.getPosAt(0);
            addPoint(first, lastMaterial != nullptr ? *lastMaterial : Path());
        }
    }

    bool Frise::addCollisionPoint(const FriseConfig& config, PolyPointList& list, const Vec2d& point, Vec2d& last,
                                  Vec2d& beforeLast, uint32_t& count, const Path& material)
    {
        // Squared distances below 0.01 (the float just above it) are one point.
        static const float kMinSquaredDistance = std::nextafter(0.01f, 1.0f);
        if ((point - last).sqrnorm() < kMinSquaredDistance)
            return false;
        if (count > list.getPosCount())
            count = list.getPosCount();
        if (count >= 2 && isPointNearLine(point, last, beforeLast, config.collision.mergeDistance))
        {
            list.setPosAt(point, count - 1);
            list.setGameMaterialAt(materialId(material), count - 1);
            last = point;
            return true;
        }
        list.addPoint(point);
        ++count;
        beforeLast = last;
        last = point;
        return true;
    }

    bool Frise::addCollisionPointWithMaterial(const FriseConfig& config, PolyPointList& list, const Vec2d& point,
                                              Vec2d& last, Vec2d& beforeLast, uint32_t& count, const Path& material)
    {
        const uint32_t before = count;
        const bool changed = addCollisionPoint(config, list, point, last, beforeLast, count, material);
        if (count > before)
            list.setGameMaterialAt(materialId(material), count - 1);
        return changed;
    }

    bool Frise::isPointNearLine(const Vec2d& p, const Vec2d& a, const Vec2d& b, float distance)
    {
        Vec2d normal = (p - b).getPerpendicular();
        normal.normalize();
        return f32_Abs(normal.dot(a - b)) <= distance;
    }

    Vec2d Frise::getCornerCollisionPoint(const FriseTextureConfig& texture, const collisionRun& run,
                                         const edgeFrieze& edge, const edgeFrieze& prev, float offset,
                                         float prevOffset) const
    {
        const CollisionTexture& collision = texture.collision;
        if (edge.cornerAngle > 0.0f && isExtremitySet(collision.capPointB))
        {
            const Vec2d e = runExtremity(collision.capPointB, run);
            const Vec2d side = collision.capBFlipped ? edge.normal * (e.x() * edge.heightStart)
                                                     : prev.normal * (e.x() * prev.heightStop);
            return getCornerPointAt(edge, e.y()) + side;
        }
        if (edge.cornerAngle <= 0.0f && isExtremitySet(collision.capPointA))
        {
            const Vec2d e = runExtremity(collision.capPointA, run);
            const Vec2d side = collision.capAFlipped ? edge.normal * (e.x() * edge.heightStart)
                                                     : prev.normal * (e.x() * prev.heightStop);
            return getCornerPointAt(edge, 1.0f - e.y()) - side;
        }
        if (prevOffset == offset || prevOffset == -1.0f)
            return getCornerPointAt(edge, offset);
        Vec2d stopBefore;
        Vec2d startAfter;
        Vec2d middle;
        getJointCurvePoints(edge, prev, offset, prevOffset, stopBefore, startAfter, middle);
        return middle;
    }

    void Frise::buildCollisionCorner(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                     const edgeRun& run, const collisionRun& collision, uint32_t mode, float offset,
                                     float prevOffset) const
    {
        const uint32_t edgeCount = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        if (edgeCount == 0 || run.idTex < 0 || static_cast<uint64_t>(run.idTex) >= config.textureConfigs.size())
            return;
        const edgeFrieze* edge = getWrappedEdge(edges, run.idEdgeStart);
        const edgeFrieze* prev = getWrappedEdge(edges, run.idEdgeStart + edgeCount - 1);
        if (edge == nullptr || prev == nullptr)
            return;
        const Vec2d stop = getOffsetLineStop(*prev, prevOffset);
        const Vec2d start = getOffsetLineStart(*edge, offset);
        const Vec2d corner =
            getCornerCollisionPoint(config.textureConfigs[run.idTex], collision, *edge, *prev, offset, prevOffset);
        if (mode != 1)
            points.push_back(stop);
        points.push_back(corner);
        if (mode != 0)
            points.push_back(start);
    }
}
