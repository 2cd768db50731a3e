#include "core/containers/BaseSacVector.h"
#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

#include <cfloat>

namespace TYG
{
    namespace
    {
        constexpr float kCornerEpsilon = 1e-5f;
        // Lines closer than this to parallel (sine of their angle) do not meet: the meeting
        // point would leave the float range.
        constexpr float kParallelSine = 1e-6f;
        // A collapsed edge shorter than this leaves its neighbours where they are.
        constexpr float kCollapseMoveMin = 0.01f;
        // Slack of the line parameters of the visible range.
        constexpr float kRangeSlack = 0.001f;
        // Squared strip heights closer than this need no refit.
        constexpr float kHeightFitTolerance = 0.01f;

        float cross(const Vec2d& a, const Vec2d& b) { return a.x() * b.y() - a.y() * b.x(); }

        // Parameter s of the point of line from + s x along met by the line through point along
        // direction; false for (nearly) parallel lines.
        bool intersectParam(const Vec2d& from, const Vec2d& along, const Vec2d& point, const Vec2d& direction,
                            float& s)
        {
            const float denominator = cross(along, direction);
            if (f32_Abs(denominator) <= kParallelSine * along.norm() * direction.norm() || denominator == 0.0f)
                return false;
            s = cross(point - from, direction) / denominator;
            return true;
        }

        // The point where the line through origin along direction meets the line a to b.
        bool intersectLines(const Vec2d& origin, const Vec2d& direction, const Vec2d& a, const Vec2d& b, Vec2d& out)
        {
            float s = 0.0f;
            if (!intersectParam(a, b - a, origin, direction, s))
                return false;
            out = a + (b - a) * s;
            return true;
        }

        Vec2d unitOf(const Vec2d& v)
        {
            Vec2d unit = v;
            unit.normalize();
            return unit;
        }

        bool isUTurn(const Frise::edgeFrieze& edge) { return edge.cornerAngle == kPi || edge.cornerAngle == -kPi; }

        void setStraightCorner(Frise::edgeFrieze& edge)
        {
            edge.cornerNormal = edge.normal;
            edge.cornerDown = edge.startDown;
            edge.cornerUp = edge.startUp;
            edge.cornerAngle = 0.0f;
        }

        void endPointsFromStart(Frise::edgeFrieze& edge)
        {
            edge.stopDown = edge.startDown;
            edge.stopUp = edge.startUp;
        }

        void markCollapsed(Frise::edgeFrieze& edge)
        {
            edge.setCollapsed(true);
            edge.visibleLength = 0.0f;
            edge.stopCoeff = edge.startCoeff;
        }

        // Meets the line through the edge's start along the corner normal with the previous
        // edge's line and the edge's own line (down or up side) and takes the midpoint.
        bool computeCornerSide(const Frise::edgeFrieze& edge, const Frise::edgeFrieze& previous, bool upSide,
                               bool checkBehind, Vec2d& corner)
        {
            const Vec2d& previousStart = upSide ? previous.startUp : previous.startDown;
            const Vec2d& previousStop = upSide ? previous.stopUp : previous.stopDown;
            const Vec2d& edgeStart = upSide ? edge.startUp : edge.startDown;
            const Vec2d& edgeStop = upSide ? edge.stopUp : edge.stopDown;
            Vec2d onPrevious;
            Vec2d onEdge;
            if (!intersectLines(edge.pos, edge.cornerNormal, previousStart, previousStop, onPrevious) ||
                !intersectLines(edge.pos, edge.cornerNormal, edgeStart, edgeStop, onEdge))
                return false;
            if (checkBehind && ((onPrevious - edge.pos).dot(edge.sight) < -kCornerEpsilon ||
                                (onEdge - edge.pos).dot(edge.sight) < -kCornerEpsilon))
                return false;
            corner = (onPrevious + onEdge) * 0.5f;
            return true;
        }
    }

    void Frise::updateVisibleLength(edgeFrieze& edge)
    {
        edge.visibleLength = f32_Max(0.0f, edge.sight.norm() * (edge.stopCoeff - edge.startCoeff));
    }

    bool Frise::isEdgeTooShort(const EdgeList& edges, const edgeFrieze& edge, const edgeFrieze& neighbour,
                               int32_t third, float minLength) const
    {
        if (isEdgeVisualHole(edge) || isEdgeVisualHole(neighbour))
            return false;
        const int32_t count = m_buildState != nullptr ? static_cast<int32_t>(m_buildState->edgeCount) : 0;
        if (third >= 0 && third < count && static_cast<uint64_t>(third) < edges.size() &&
            isEdgeVisualHole(edges[static_cast<uint32_t>(third)]))
            return false;
        return minLength >= edge.visibleLength;
    }

    bool Frise::dispatchZoneHook(ZoneHook hook, uint32_t method, EdgeList& edges, const FriseConfig* config, uint32_t i,
                                 uint32_t k, int32_t keptBeforeK)
    {
        // The zone tests and zone corners of methods 0, 3, 5 and 11 come with their builders;
        // until then no pair changes zone and no corner edge is inserted.
        (void)hook;
        (void)method;
        (void)edges;
        (void)config;
        (void)i;
        (void)k;
        (void)keptBeforeK;
        return false;
    }

    bool Frise::useLongMinimumLength(EdgeList& edges, uint32_t i, uint32_t k)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr)
            return false;
        const uint32_t method = config->buildMethod;
        switch (method)
        {
        case 0:
        case 3:
        case 5:
        case 11:
        {
            const int32_t beforeK = findPreviousKeptEdge(edges, k);
            return beforeK >= 0 && dispatchZoneHook(ZoneHook::ZoneChange, method, edges, config, i, k, beforeK);
        }
        case 2:
        case 6:
        case 13:
            return getKeptEdgeCount(edges) == 1;
        default:
            return false;
        }
    }

    float Frise::getMinimumLength(const FriseConfig* config, EdgeList& edges, uint32_t i, uint32_t k)
    {
        const float ratio = useLongMinimumLength(edges, i, k) ? config->runSnapFactor : config->snapFactor;
        return ratio * m_buildState->width * m_buildState->scaleFactor;
    }

    bool Frise::insertMethodCorner(EdgeList& edges, uint32_t i, uint32_t k)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr || i >= edges.size() || k >= edges.size())
            return false;
        const edgeFrieze& edge = edges[i];
        const edgeFrieze& previous = edges[k];
        if (!edge.hasCorner() || isEdgeVisualHole(edge) || isEdgeVisualHole(previous) ||
            m_buildState->edgeCount >= m_buildState->edgeCountMax)
            return false;
        const uint32_t method = config->buildMethod;
        if (method != 3 && method != 5 && method != 11)
            return false;
        return dispatchZoneHook(ZoneHook::InsertCorner, method, edges, config, i, k, findPreviousKeptEdge(edges, k));
    }

    bool Frise::computeEdgeCorner(const FriseConfig* config, edgeFrieze& edge, edgeFrieze& previous, float& cosine,
                                  float cornerLimit) const
    {
        if (config == nullptr || m_buildState == nullptr)
            return false;
        if (f32_Abs(edge.sightNormalized.sqrnorm() - 1.0f) > kCornerEpsilon ||
            f32_Abs(previous.sightNormalized.sqrnorm() - 1.0f) > kCornerEpsilon)
            return false;

        const float limit = cornerLimit * edge.scale;
        edge.heightStart = edge.scale * m_buildState->height;
        previous.heightStop = edge.heightStart;
        computeEdgePoints(config, edge);
        computeEdgePoints(config, previous);

        cosine = previous.sightNormalized.dot(edge.sightNormalized);
        if (cosine + kCornerEpsilon >= 1.0f)
        {
            cosine = 1.0f;
            setStraightCorner(edge);
            return true;
        }

        const float offset = config->visualOffset;
        if (cosine - kCornerEpsilon <= -1.0f)
        {
            // A U-turn is mitred only with the points on one side of the strip.
            cosine = -1.0f;
            if (offset == 1.0f)
            {
                edge.cornerUp = edge.pos;
                edge.cornerDown = edge.pos + previous.sightNormalized * limit;
                edge.cornerNormal = -previous.sightNormalized;
                edge.cornerAngle = -kPi;
                return true;
            }
            if (offset == 0.0f)
            {
                edge.cornerDown = edge.pos;
                edge.cornerUp = edge.pos + previous.sightNormalized * limit;
                edge.cornerNormal = previous.sightNormalized;
                edge.cornerAngle = kPi;
                return true;
            }
            return false;
        }

        edge.cornerNormal = unitOf((edge.normal + previous.normal) * 0.5f);
        edge.cornerAngle = f32_ACos(edge.normal.dot(previous.normal)) * -f32_Sign(edge.sight.dot(edge.cornerNormal));

        if (offset == 1.0f && edge.cornerAngle < 0.0f)
        {
            if (!computeCornerSide(edge, previous, false, false, edge.cornerDown))
                return false;
            edge.cornerUp = edge.pos;
        }
        else if (offset == 0.0f && edge.cornerAngle > 0.0f)
        {
            edge.cornerDown = edge.pos;
            if (!computeCornerSide(edge, previous, true, true, edge.cornerUp))
                return false;
        }
        else
        {
            if (!computeCornerSide(edge, previous, false, edge.cornerAngle > 0.0f, edge.cornerDown) ||
                !computeCornerSide(edge, previous, true, edge.cornerAngle < 0.0f, edge.cornerUp))
                return false;
        }

        if ((edge.cornerUp - edge.cornerDown).norm() > limit)
        {
            if (edge.cornerAngle >= 0.0f)
                edge.cornerUp = edge.cornerDown + edge.cornerNormal * limit;
            else
                edge.cornerDown = edge.cornerUp - edge.cornerNormal * limit;
        }
        return true;
    }

    bool Frise::computeVisibleRange(edgeFrieze& edge, edgeFrieze& previous, float cosine) const
    {
        if (cosine == 1.0f || cosine == -1.0f)
        {
            previous.stopCoeff = 1.0f;
            edge.startCoeff = 0.0f;
            return true;
        }
        const Vec2d& point = edge.cornerAngle < 0.0f ? edge.cornerUp : edge.cornerDown;
        const float tolerance = m_buildState != nullptr ? m_buildState->overlapTolerance : 0.0f;

        float t = 0.0f;
        if (!intersectParam(previous.pos, edge.pos - previous.pos, point, previous.normal, t) || t < -kRangeSlack ||
            t > 1.0f + kRangeSlack || t + tolerance < previous.startCoeff)
            return false;
        previous.stopCoeff = t;

        float s = 0.0f;
        if (!intersectParam(edge.pos, edge.sight, point, edge.normal, s) || s < -kRangeSlack || s > 1.0f + kRangeSlack)
            return false;
        edge.startCoeff = s;

        previous.stopCoeff = f32_Max(previous.stopCoeff, previous.startCoeff);
        return true;
    }

    void Frise::collapseEdge(EdgeList& edges, uint32_t previous, uint32_t index)
    {
        if (previous >= edges.size() || index >= edges.size())
            return;
        edgeFrieze& collapsed = edges[previous];
        const float length = collapsed.visibleLength;
        markCollapsed(collapsed);
        if (length < kCollapseMoveMin)
            return;

        const int32_t next = findFirstKeptEdge(edges, index + 1);
        if (next < 0 && m_pointsList.isLooping())
            return;
        // The edge takes back the length the collapsed one no longer shows.
        edgeFrieze& edge = edges[index];
        const Vec2d shift = collapsed.sightNormalized * length;
        edge.pos -= shift;
        edge.cornerUp -= shift;
        edge.cornerDown -= shift;
        edge.startDown -= shift;
        edge.startUp -= shift;
        edge.stopDown -= shift;
        edge.stopUp -= shift;
        if (next >= 0)
            moveEdgeStart(edges[static_cast<uint32_t>(next)], edge.pos + edge.sight);
    }

    void Frise::buildEdgeCorners(EdgeList& edges, bool dropShortLastEdge)
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr || m_buildState == nullptr)
            return;
        BuildState& state = *m_buildState;
        if (state.edgeCount > edges.size())
            state.edgeCount = static_cast<uint32_t>(edges.size());
        if (state.edgeCount == 0)
            return;
        const float offset = config->visualOffset;
        const bool looping = m_pointsList.isLooping();

        if (config->fixedNormalAngle != FLT_MAX)
        {
            Vec2d normal;
            Vec2d::CosSin(normal, config->fixedNormalAngle);
            for (uint32_t i = 0; i < state.edgeCount; ++i)
            {
                edgeFrieze& edge = edges[i];
                edge.normal = normal;
                edge.cornerNormal = normal;
                edge.visibleLength = edge.sight.norm();
                computeEdgePoints(config, edge);
                edge.cornerDown = edge.startDown;
                edge.cornerUp = edge.startUp;
            }
            return;
        }

        if (state.edgeCount == 1)
        {
            edgeFrieze& edge = edges[0];
            edge.startDown = edge.pos - edge.normal * (edge.heightStart * offset);
            edge.startUp = edge.startDown + edge.normal * edge.heightStart;
            edge.visibleLength = edge.sight.norm();
            const float minLength = getMinimumLength(config, edges, 0, 0) * edge.scale;
            if (edge.visibleLength <= minLength)
            {
                edge.setCollapsed(true);
                edge.startCoeff = 0.0f;
                edge.stopCoeff = 0.0f;
                edge.visibleLength = 0.0f;
                endPointsFromStart(edge);
            }
            else
            {
                const Vec2d end = edge.pos + edge.sight;
                edge.stopDown = end - edge.normal * (edge.heightStop * offset);
                edge.stopUp = edge.stopDown + edge.normal * edge.heightStop;
            }
            setStraightCorner(edge);
            compactEdgeList(config, edges);
            return;
        }

        const float cornerLimit = config->cornerFactor * state.height;
        const uint64_t startCount = state.edgeCount;
        const uint64_t guard = startCount * startCount > 100u ? startCount * startCount : 100u;
        uint64_t iterations = 0;
        // Previous kept edge of each visited edge; room for the corner edges a method inserts.
        vector<uint32_t, MemoryId::ID_VECTOR> links;
        links.resize(state.edgeCountMax > state.edgeCount ? state.edgeCountMax : state.edgeCount);
        for (uint64_t i = 0; i < links.size(); ++i)
            links[i] = 0;
        auto linkOf = [&links](uint32_t index) { return index < links.size() ? links[index] : 0u; };

        uint32_t cur = 1;
        uint32_t prev = 0;
        bool firstClosure = true;
        bool restart = false;
        bool emptied = false;
        auto stepBack = [&]() {
            cur = prev == 0 ? 1u : prev;
            prev = linkOf(cur);
        };
        auto minLengthOf = [&](uint32_t i, uint32_t k) {
            return getMinimumLength(config, edges, i, k) * (edges[i].scale + edges[k].scale) * 0.5f;
        };

        do
        {
            restart = false;
            while (cur < state.edgeCount)
            {
                if (++iterations > guard)
                    break;
                if (!edges[cur].isKept())
                {
                    ++cur;
                    continue;
                }
                edgeFrieze& edge = edges[cur];
                edgeFrieze& previous = edges[prev];
                float cosine = 0.0f;
                bool merge = false;
                if (!computeEdgeCorner(config, edge, previous, cosine, cornerLimit))
                    merge = true;
                else if (insertMethodCorner(edges, cur, prev))
                {
                    if (links.size() < state.edgeCountMax)
                    {
                        const uint64_t old = links.size();
                        links.resize(state.edgeCountMax);
                        for (uint64_t i = old; i < links.size(); ++i)
                            links[i] = 0;
                    }
                    stepBack();
                    restart = true;
                    break;
                }
                else if (!computeVisibleRange(edges[cur], edges[prev], cosine))
                    merge = true;
                else
                {
                    edgeFrieze& e = edges[cur];
                    edgeFrieze& k = edges[prev];
                    updateVisibleLength(k);
                    if ((!looping || prev != 0) &&
                        (isEdgeTooShort(edges, k, e, static_cast<int32_t>(prev) - 1, minLengthOf(cur, prev)) ||
                         k.isCollapsed()))
                    {
                        if (!e.hasCorner())
                            merge = true;
                        else if (f32_Abs(e.scale - k.scale) > kCornerEpsilon)
                        {
                            const float mean = (e.scale + k.scale) * 0.5f;
                            e.scale = mean;
                            k.scale = mean;
                            k.setCollapsed(true);
                            stepBack();
                            restart = true;
                            break;
                        }
                        else
                            collapseEdge(edges, prev, cur);
                    }
                    if (!merge)
                    {
                        links[cur] = prev;
                        prev = cur;
                        ++cur;
                        continue;
                    }
                }
                // merge
                mergeEdges(edges, cur, prev, linkOf(prev));
                stepBack();
                restart = true;
                break;
            }

            if (restart || !looping || getKeptEdgeCount(edges) <= 1)
                continue;

            // Closing the loop: the last kept edge against edge 0.
            if (iterations > guard)
            {
                emptied = true;
                break;
            }
            bool mergeLast = false;
            float cosine = 0.0f;
            if (!computeEdgeCorner(config, edges[0], edges[prev], cosine, cornerLimit))
                mergeLast = true;
            else
            {
                bool inserted = false;
                if (firstClosure)
                {
                    firstClosure = false;
                    inserted = insertMethodCorner(edges, 0, prev);
                }
                if (inserted)
                    restart = true;
                else if (!computeVisibleRange(edges[0], edges[prev], cosine))
                    mergeLast = true;
                else
                {
                    edgeFrieze& first = edges[0];
                    edgeFrieze& last = edges[prev];
                    updateVisibleLength(last);
                    if (isEdgeTooShort(edges, last, first, static_cast<int32_t>(prev) - 1, minLengthOf(0, prev)) ||
                        last.isCollapsed())
                    {
                        if (!first.hasCorner())
                            mergeLast = true;
                        else if (f32_Abs(first.scale - last.scale) <= kCornerEpsilon)
                            markCollapsed(last);
                        else
                        {
                            last.scale = first.scale;
                            last.setCollapsed(true);
                            restart = true;
                        }
                    }
                }
            }

            if (mergeLast)
            {
                const uint32_t before = linkOf(prev);
                if (before == 0)
                {
                    emptied = true;
                    break;
                }
                mergeEdges(edges, prev, before, linkOf(before));
                cur = before;
                prev = linkOf(before);
                restart = true;
                continue;
            }
            if (restart)
            {
                cur = prev;
                prev = linkOf(prev);
                continue;
            }

            edgeFrieze& first = edges[0];
            updateVisibleLength(first);
            if (!isEdgeVisualHole(edges[prev]) && state.edgeCount > 1)
            {
                const float minLength = minLengthOf(0, prev);
                const int32_t neighbour = findFirstKeptEdge(edges, 1);
                const uint32_t keptCount = getKeptEdgeCount(edges);
                const bool nearlyAllCollapsed = getCollapsedKeptEdgeCount(edges) + 1 >= keptCount;
                const bool tooShort =
                    neighbour >= 0 && isEdgeTooShort(edges, first, edges[static_cast<uint32_t>(neighbour)],
                                                     static_cast<int32_t>(prev) - 1, minLength);
                if (tooShort || nearlyAllCollapsed)
                    markCollapsed(first);
            }
        } while (restart);

        if (emptied)
        {
            // A loop that cannot close keeps no edge at all (no stand-in loop either).
            edges.clear();
            state.edgeCount = 0;
            return;
        }

        if (!looping && state.edgeCount > 0)
        {
            const int32_t firstKept = findFirstKeptEdge(edges, 0);
            const int32_t lastKept = findLastKeptEdge(edges, static_cast<int32_t>(state.edgeCount) - 1);
            if (firstKept >= 0)
                setStraightCorner(edges[static_cast<uint32_t>(firstKept)]);
            if (lastKept >= 0)
            {
                edgeFrieze& last = edges[static_cast<uint32_t>(lastKept)];
                if (lastKept == firstKept)
                {
                    computeEdgePoints(config, last);
                    last.cornerDown = last.startDown;
                    last.cornerUp = last.startUp;
                }
                updateVisibleLength(last);
                const float minLength = getMinimumLength(config, edges, 0, 0) * last.scale;
                if (dropShortLastEdge && last.visibleLength <= minLength)
                {
                    if (last.hasCorner())
                        markCollapsed(last);
                    else
                        last.kept = 0;
                }
            }
        }

        compactEdgeList(config, edges);
    }

    void Frise::compactEdgeList(const FriseConfig* config, EdgeList& edges)
    {
        if (m_buildState == nullptr)
            return;
        BuildState& state = *m_buildState;
        const uint32_t count = state.edgeCount < edges.size() ? state.edgeCount : static_cast<uint32_t>(edges.size());
        uint32_t kept = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            edgeFrieze& edge = edges[i];
            if (!edge.isKept())
                continue;
            const Vec2d downSpan = edge.stopDown - edge.startDown;
            const Vec2d upSpan = edge.stopUp - edge.startUp;
            edge.stopDown = edge.startDown + downSpan * edge.stopCoeff;
            edge.stopUp = edge.startUp + upSpan * edge.stopCoeff;
            edge.startDown += downSpan * edge.startCoeff;
            edge.startUp += upSpan * edge.startCoeff;
            if (kept != i)
                edges[kept] = edge;
            ++kept;
        }
        edges.resize(kept);
        state.edgeCount = kept;

        if (m_pointsList.isLooping() && kept < 2)
            buildDegenerateLoop(config, edges);
        else
            finishEdgeList(config, edges);
    }

    void Frise::finishEdgeList(const FriseConfig* config, EdgeList& edges)
    {
        (void)config;
        if (m_buildState == nullptr)
            return;
        const uint32_t count = m_buildState->edgeCount < edges.size() ? m_buildState->edgeCount
                                                                      : static_cast<uint32_t>(edges.size());
        if (count < 2)
            return;
        const bool looping = m_pointsList.isLooping();
        bool allCollapsed = false;
        if (looping)
        {
            allCollapsed = true;
            for (uint32_t i = 0; i < count && allCollapsed; ++i)
                allCollapsed = edges[i].isCollapsed();
        }

        for (uint32_t i = looping ? 0u : 1u; i < count; ++i)
        {
            edgeFrieze& edge = edges[i];
            edgeFrieze& previous = edges[(i + count - 1) % count];
            edgeFrieze* beforePrevious = nullptr;
            if (i >= 2)
                beforePrevious = &edges[i - 2];
            else if (looping && count > 2)
                beforePrevious = &edges[(i + count - 2) % count];

            if (previous.isCollapsed())
                endPointsFromStart(previous);
            if (isUTurn(edge))
                continue;

            const bool sameSign = (previous.cornerAngle > 0.0f && edge.cornerAngle > 0.0f) ||
                                  (previous.cornerAngle < 0.0f && edge.cornerAngle < 0.0f);
            if (previous.isCollapsed() && sameSign)
            {
                if (edge.cornerAngle > 0.0f)
                {
                    if (beforePrevious == nullptr ||
                        (beforePrevious->isCollapsed() && beforePrevious->cornerAngle >= 0.0f && !allCollapsed))
                    {
                        edge.cornerDown = previous.cornerDown;
                        edge.startDown = edge.cornerDown;
                        previous.stopDown = edge.cornerDown;
                    }
                    else
                    {
                        const Vec2d middle = (edge.cornerDown + previous.cornerDown) * 0.5f;
                        const Vec2d shift = middle - previous.cornerDown;
                        previous.cornerDown = middle;
                        edge.cornerDown = middle;
                        edge.startDown = middle;
                        previous.stopDown = middle;
                        previous.stopUp += shift;
                        beforePrevious->stopDown = previous.stopDown;
                        if (beforePrevious->isCollapsed())
                            beforePrevious->startDown = beforePrevious->stopDown;
                    }
                }
                else
                {
                    if (beforePrevious == nullptr ||
                        (beforePrevious->isCollapsed() && beforePrevious->cornerAngle <= 0.0f && !allCollapsed))
                    {
                        edge.cornerUp = previous.cornerUp;
                        edge.startUp = edge.cornerUp;
                        previous.stopUp = edge.cornerUp;
                    }
                    else
                    {
                        const Vec2d middle = (edge.cornerUp + previous.cornerUp) * 0.5f;
                        const Vec2d shift = middle - previous.cornerUp;
                        previous.cornerUp = middle;
                        edge.cornerUp = middle;
                        edge.startUp = middle;
                        previous.stopUp = middle;
                        previous.stopDown += shift;
                        beforePrevious->stopUp = previous.stopUp;
                        if (beforePrevious->isCollapsed())
                            beforePrevious->startUp = beforePrevious->stopUp;
                    }
                }
            }
            else if (edge.cornerAngle > 0.0f)
            {
                edge.startDown = edge.cornerDown;
                previous.stopDown = edge.startDown;
            }
            else
            {
                edge.startUp = edge.cornerUp;
                previous.stopUp = edge.startUp;
            }

            if (previous.isCollapsed())
            {
                previous.startDown = previous.stopDown;
                previous.startUp = previous.stopUp;
            }

            // The strip keeps one height across the corner.
            const float previousSpan = (previous.stopUp - previous.stopDown).sqrnorm();
            const float edgeSpan = (edge.startUp - edge.startDown).sqrnorm();
            if (f32_Abs(edgeSpan - previousSpan) > kHeightFitTolerance || edge.isCollapsed())
            {
                previous.heightStop = f32_Sqrt(previousSpan);
                edge.heightStart = f32_Sqrt(edgeSpan);
                if (edge.heightStart == previous.heightStop)
                    edge.heightStart -= kCornerEpsilon;
            }
        }

        edgeFrieze& last = edges[count - 1];
        if (looping && allCollapsed)
        {
            const bool downSide = last.cornerAngle > 0.0f;
            const Vec2d corner = downSide ? last.cornerDown : last.cornerUp;
            for (uint32_t i = 0; i < count; ++i)
            {
                edgeFrieze& edge = edges[i];
                if (downSide)
                {
                    edge.cornerDown = corner;
                    edge.stopDown = corner;
                    edge.startDown = corner;
                }
                else
                {
                    edge.cornerUp = corner;
                    edge.stopUp = corner;
                    edge.startUp = corner;
                }
            }
        }
        if (looping && count >= 4 && last.isCollapsed())
        {
            endPointsFromStart(last);
            edgeFrieze& first = edges[0];
            if (first.cornerAngle > 0.0f)
            {
                first.cornerDown = last.stopDown;
                if (!first.isCollapsed())
                    first.startDown = first.cornerDown;
                else
                    first.stopDown = first.startDown;
            }
            else
            {
                first.cornerUp = last.stopUp;
                first.startUp = first.cornerUp;
                if (first.isCollapsed())
                    first.stopUp = first.startUp;
            }
        }
        if (!looping && last.isCollapsed())
            endPointsFromStart(last);
    }

    void Frise::buildDegenerateLoop(const FriseConfig* config, EdgeList& edges)
    {
        if (m_buildState == nullptr || config == nullptr)
            return;
        BuildState& state = *m_buildState;
        const uint32_t pointCount = m_pointsList.getPosCount();
        if (pointCount < 2)
        {
            edges.clear();
            state.edgeCount = 0;
            return;
        }
        // The last point repeats the first.
        Vec2d centre;
        for (uint32_t i = 0; i + 1 < pointCount; ++i)
            centre += m_pointsList.getPosAt(i);
        centre *= 1.0f / static_cast<float>(pointCount - 1);

        Vec2d direction = unitOf(m_pointsList.getPosAt(1) - m_pointsList.getPosAt(0));
        direction = direction == Vec2d(0.0f, 0.0f) ? Vec2d(0.0f, 1.0f) : direction.getPerpendicular();
        const Vec2d axis = centre + direction;
        const uint32_t kEdges = 4;
        float step = kTwoPi / static_cast<float>(kEdges);
        float half = step * 0.5f;
        const float height = state.height;
        const float cornerSize = height * config->cornerFactor;
        const bool reversed = direction.dot(m_pointsList.getPosAt(0) - centre) < -0.001f;
        if (reversed)
        {
            step = -step;
            half = -half;
        }

        edges.clear();
        edges.reserve(kEdges);
        float angle = 0.0f;
        float halfAngle = half;
        for (uint32_t i = 0; i < kEdges; ++i)
        {
            edgeFrieze edge;
            edge.pos = centre;
            edge.setCollapsed(true);
            edge.visibleLength = 0.0f;
            edge.startCoeff = 0.0f;
            edge.stopCoeff = 0.0f;
            edge.normal = axis.RotateAround(centre, angle) - centre;
            edge.cornerAngle = step;
            edge.cornerNormal = axis.RotateAround(centre, halfAngle) - centre;
            edge.heightStart = height;
            edge.heightStop = height;
            if (reversed)
            {
                edge.sight = edge.normal.getPerpendicular();
                edge.cornerUp = edge.pos;
                edge.cornerDown = edge.pos + edge.cornerNormal * cornerSize;
                edge.startDown = edge.pos + edge.normal * height;
                edge.startUp = edge.pos;
            }
            else
            {
                edge.sight = -edge.normal.getPerpendicular();
                edge.cornerUp = edge.pos + edge.cornerNormal * cornerSize;
                edge.cornerDown = edge.pos;
                edge.startDown = edge.pos;
                edge.startUp = edge.pos + edge.normal * height;
            }
            edge.sightNormalized = unitOf(edge.sight);
            endPointsFromStart(edge);
            edges.push_back(edge);
            angle -= step;
            halfAngle -= step;
        }
        state.edgeCount = static_cast<uint32_t>(edges.size());
    }
}
