#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    namespace
    {
        // Points closer than this to the current edge start add no edge.
        constexpr float kEdgeSightMin = 1e-5f;
        // Strip ends across a point sit this far off the point, along the edge.
        constexpr float kStripEndShift = 0.001f;

        // The edges that can be read: the valid count, never past the vector.
        uint32_t edgeLimit(const Frise::BuildState* state, const Frise::EdgeList& edges)
        {
            const uint64_t count = state != nullptr ? state->edgeCount : 0u;
            return static_cast<uint32_t>(count < edges.size() ? count : edges.size());
        }
    }

    uint32_t Frise::buildEdgeList(EdgeList& edges)
    {
        edges.clear();
        if (m_buildState == nullptr)
            return 0;
        BuildState& state = *m_buildState;
        state.edgeCount = 0;
        state.edgeCountMax = 0;
        const uint32_t pointCount = m_pointsList.getPosCount();
        // A single point makes no edge: report none rather than a count the list lacks.
        if (pointCount < 2)
            return 0;
        edges.reserve(pointCount);

        const float height = state.height;
        auto startRecord = [this, height](edgeFrieze& record, uint32_t index) {
            const PolyLineEdge& point = m_pointsList.getEdgeAt(index);
            record = edgeFrieze();
            record.pos = point.getPos();
            record.holeMode = static_cast<uint32_t>(point.getFriezeMode());
            if (point.getFriezeFlag())
                record.flags |= edgeFrieze::kFlagSwitchTexture;
            record.scale = point.getScale();
            record.scaleBase = point.getScale();
            record.heightStart = point.getScale() * height;
            record.idPoint = index;
        };

        edgeFrieze record;
        startRecord(record, 0);
        for (uint32_t i = 1; i < pointCount; ++i)
        {
            if (!setEdgeSight(record, m_pointsList.getPosAt(i) - record.pos))
                continue;
            record.heightStop = m_pointsList.getPointScaleAt(i) * height;
            edges.push_back(record);
            startRecord(record, i);
        }

        if (edges.empty())
        {
            // Every point on the first: one short horizontal edge centred on the last point.
            const uint32_t last = pointCount - 1;
            startRecord(record, last);
            record.heightStop = record.heightStart;
            record.pos.x() -= 0.01f;
            setEdgeSight(record, Vec2d(0.02f, 0.0f));
            edges.push_back(record);
        }

        state.edgeCount = static_cast<uint32_t>(edges.size());
        state.edgeCountMax = 3 * state.edgeCount;
        return state.edgeCount;
    }

    bool Frise::setEdgeSight(edgeFrieze& edge, const Vec2d& sight)
    {
        edge.sight = sight;
        const float length = sight.norm();
        if (length <= kEdgeSightMin)
        {
            edge.sightNormalized = Vec2d(0.0f, 0.0f);
            edge.normal = Vec2d(0.0f, 0.0f);
            return false;
        }
        edge.sightNormalized = sight * (1.0f / length);
        edge.normal = edge.sightNormalized.getPerpendicular();
        return true;
    }

    void Frise::computeEdgePoints(const FriseConfig* config, edgeFrieze& edge)
    {
        const float offset = config != nullptr ? config->visualOffset : 0.5f;
        edge.startDown = edge.pos - edge.normal * (edge.heightStart * offset);
        edge.startUp = edge.startDown + edge.normal * edge.heightStart;
        edge.stopDown = (edge.pos + edge.sight) - edge.normal * (edge.heightStop * offset);
        edge.stopUp = edge.stopDown + edge.normal * edge.heightStop;
    }

    bool Frise::mergeEdges(EdgeList& edges, uint32_t i, uint32_t j, uint32_t k)
    {
        if (i >= edges.size() || j >= edges.size() || k >= edges.size())
            return false;
        edgeFrieze& dropped = edges[i];
        edgeFrieze& keeper = edges[j];
        dropped.kept = 0;

        keeper.setCollapsed(false);
        keeper.scale = keeper.scaleBase;
        keeper.heightStop = dropped.heightStop;
        keeper.startCoeff = 0.0f;
        keeper.stopCoeff = 1.0f;

        if (k != j && edges[k].isCollapsed())
        {
            edgeFrieze& before = edges[k];
            before.setCollapsed(false);
            keeper.pos = before.pos + before.sight;
        }
        return setEdgeSight(keeper, dropped.pos + dropped.sight - keeper.pos);
    }

    void Frise::moveEdgeStart(edgeFrieze& edge, const Vec2d& point)
    {
        const Vec2d end = edge.pos + edge.sight;
        edge.pos = point;
        setEdgeSight(edge, end - point);
    }

    void Frise::insertEdge(EdgeList& edges, const edgeFrieze& edge, uint32_t index)
    {
        // The edge may live in the list: copy it before the list moves.
        const edgeFrieze copy = edge;
        bool inserted = false;
        if (index == 0 || index >= edges.size())
            inserted = edges.push_back(copy);
        else
            inserted = edges.insert(edges.begin() + index, copy) != edges.end();
        if (inserted && m_buildState != nullptr)
            ++m_buildState->edgeCount;
    }

    uint32_t Frise::getNextEdgeIndex(uint32_t index) const
    {
        const uint32_t count = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        return count != 0 ? (index + 1) % count : index + 1;
    }

    uint32_t Frise::getPreviousEdgeIndex(uint32_t index) const
    {
        const uint32_t count = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        return count != 0 ? (index + count - 1) % count : index - 1;
    }

    int32_t Frise::findFirstKeptEdge(const EdgeList& edges, uint32_t index) const
    {
        const uint32_t count = edgeLimit(m_buildState, edges);
        for (uint32_t i = index; i < count; ++i)
        {
            if (edges[i].isKept())
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    int32_t Frise::findLastKeptEdge(const EdgeList& edges, int32_t index) const
    {
        const int32_t count = static_cast<int32_t>(edgeLimit(m_buildState, edges));
        for (int32_t i = index < count ? index : count - 1; i >= 0; --i)
        {
            if (edges[static_cast<uint32_t>(i)].isKept())
                return i;
        }
        return -1;
    }

    int32_t Frise::findPreviousKeptEdge(const EdgeList& edges, uint32_t index) const
    {
        const int32_t found = findLastKeptEdge(edges, static_cast<int32_t>(index) - 1);
        if (found >= 0 || !m_pointsList.isLooping())
            return found;
        const int32_t wrapped = findLastKeptEdge(edges, static_cast<int32_t>(edgeLimit(m_buildState, edges)) - 1);
        return wrapped > static_cast<int32_t>(index) ? wrapped : -1;
    }

    uint32_t Frise::getKeptEdgeCount(const EdgeList& edges) const
    {
        const uint32_t count = edgeLimit(m_buildState, edges);
        uint32_t kept = 0;
        for (uint32_t i = 0; i < count; ++i)
            kept += edges[i].isKept() ? 1u : 0u;
        return kept;
    }

    uint32_t Frise::getCollapsedKeptEdgeCount(const EdgeList& edges) const
    {
        const uint32_t count = edgeLimit(m_buildState, edges);
        uint32_t collapsed = 0;
        for (uint32_t i = 0; i < count; ++i)
            collapsed += (edges[i].isKept() && edges[i].isCollapsed()) ? 1u : 0u;
        return collapsed;
    }

    bool Frise::runHasExtremitySwitch(const edgeRun& run, const EdgeList& edges) const
    {
        const uint32_t count = edgeLimit(m_buildState, edges);
        if (count == 0)
            return false;
        for (uint32_t k = 0; k < run.edgeCount; ++k)
        {
            if (edges[(run.idEdgeStart + k) % count].hasSwitchTexture())
                return true;
        }
        return false;
    }

    bool Frise::isSameCornerHeight(const edgeFrieze& previous, const edgeFrieze& edge)
    {
        return previous.heightStop == edge.heightStart;
    }

    bool Frise::isSameCornerHeight(const EdgeList& edges, uint32_t index) const
    {
        const uint32_t count = edgeLimit(m_buildState, edges);
        if (index >= count)
            return false;
        return isSameCornerHeight(edges[index], edges[(index + 1) % count]);
    }

    void Frise::copyEdgeHeights(edgeFrieze& target, const edgeFrieze& before, const edgeFrieze& after)
    {
        target.scale = after.scale;
        target.heightStart = before.heightStop;
        target.heightStop = after.heightStart;
    }

    void Frise::getPointStripEnds(const FriseConfig* config, const edgeFrieze& edge, Vec2d& low, Vec2d& high) const
    {
        getStripEndsAcross(config, edge, edge.idPoint, -kStripEndShift, low, high);
    }

    void Frise::getPointStripEndsAt(const FriseConfig* config, const edgeFrieze& edge, Vec2d& low, Vec2d& high,
                                    uint32_t j) const
    {
        getStripEndsAcross(config, edge, j, kStripEndShift, low, high);
    }

    void Frise::getStripEndsAcross(const FriseConfig* config, const edgeFrieze& edge, uint32_t point, float shift,
                                   Vec2d& low, Vec2d& high) const
    {
        const uint32_t pointCount = m_pointsList.getPosCount();
        if (edge.idPoint >= pointCount || point >= pointCount)
        {
            low = edge.pos;
            high = edge.pos;
            return;
        }
        // Across the direction of the edge's own point, whatever point it stands on.
        const Vec2d& direction = m_pointsList.getEdgeAt(edge.idPoint).getDirection();
        const Vec2d normal = direction.getPerpendicular();
        const float height = m_pointsList.getPointScaleAt(point) * (m_buildState != nullptr ? m_buildState->height : 0.0f);
        const float offset = config != nullptr ? config->visualOffset : 0.5f;
        low = m_pointsList.getPosAt(point) - normal * (height * offset) + direction * shift;
        high = low + normal * height;
    }

    bool Frise::isEdgeCollisionHole(const edgeFrieze& edge) { return (edge.holeMode & 1u) != 0; }

    bool Frise::isEdgeVisualHole(const edgeFrieze& edge) const
    {
        // Without a build state the default flags hold: hidden edges are holes.
        const uint8_t flags = m_buildState != nullptr ? m_buildState->buildFlags : static_cast<uint8_t>(BuildState::kFlagHiddenEdges);
        return (flags & BuildState::kFlagHiddenEdges) != 0 && (edge.holeMode & 2u) != 0;
    }

    Vec2d Frise::getOffsetLineStart(const edgeFrieze& edge, float t)
    {
        return edge.startDown + (edge.startUp - edge.startDown) * t;
    }

    Vec2d Frise::getOffsetLineStop(const edgeFrieze& edge, float t)
    {
        return edge.stopDown + (edge.stopUp - edge.stopDown) * t;
    }

    Vec2d Frise::getCornerPointAt(const edgeFrieze& edge, float t)
    {
        return edge.cornerDown + (edge.cornerUp - edge.cornerDown) * t;
    }
}
