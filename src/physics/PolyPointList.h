#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "physics/PolyLineEdge.h"

#include <cstdint>

namespace TYG
{
    /// The points of a polyline, one edge record per point. A looping list repeats its first
    /// point as its last. Nothing here recomputes on its own: callers run recompute.
    class PolyPointList
    {
    public:
        using EdgeList = vector<PolyLineEdge, MemoryId::ID_VECTOR>;

        /// edges, looping, then (flag 0x400) totalLength.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        uint32_t getPosCount() const { return static_cast<uint32_t>(m_edges.size()); }
        /// Edges between points: the point count less one, 0 for an empty list.
        uint32_t getVectorsCount() const { return m_edges.size() > 0 ? static_cast<uint32_t>(m_edges.size()) - 1 : 0u; }
        const Vec2d& getPosAt(uint32_t index) const { return m_edges[index].getPos(); }
        const PolyLineEdge& getEdgeAt(uint32_t index) const { return m_edges[index]; }
        float getPointScaleAt(uint32_t index) const { return m_edges[index].getScale(); }
        const EdgeList& getEdgeData() const { return m_edges; }
        EdgeList& getMutableEdgeData() { return m_edges; }

        bool isLooping() const { return m_looping; }
        /// Sets the flag as is: adds or removes no point and leaves a pending request.
        void setLooping(bool looping) { m_looping = looping; }
        /// Sets the flag and drops a pending request.
        void initLooping(bool looping)
        {
            m_looping = looping;
            m_loopChangePending = false;
        }
        bool isLoopChangePending() const { return m_loopChangePending; }
        /// Sum of the lengths of the real edges, as of the last recompute.
        float getTotalLength() const { return m_totalLength; }

        /// Inserts a default record at the point before index; a negative index, or one not
        /// below the count, appends it.
        void addPoint(const Vec2d& point, int32_t index = -1);
        /// Erases the record; an index not below the count does nothing.
        void removePointAt(uint32_t index);
        void removePoint(uint32_t index) { removePointAt(index); }
        // The setters below ignore an index not below the count.
        void setPosAt(const Vec2d& point, uint32_t index);
        void setPointScaleAt(uint32_t index, float scale);
        void resetPointScaleAt(uint32_t index) { setPointScaleAt(index, 1.0f); }
        void resetPointScales();
        void translate(const Vec2d& offset);
        /// Each also clears the record's cached material template.
        void setGameMaterialAt(const StringID& material, uint32_t index);
        void setGameMaterial(const StringID& material);

        /// Requests the looping state for the next checkLoop when it differs from the current
        /// one; an earlier request stays. Returns the current state.
        bool setLoop(bool wanted);
        /// Applies a pending request: toggles the state, then a list that now loops gets a copy
        /// of its first point unless its last already matches it, and one that no longer loops
        /// loses its last point when it has more than 2. Lists below 2 points only drop the request.
        void checkLoop();

        /// A looping list of more than 2 points first moves its last point onto its first; then
        /// every real edge and the total length.
        void recompute();
        /// vector, length and direction of the edge from point index to point index + 1.
        void computeEdge(uint32_t index);

        /// No points, not looping, no pending request.
        void clear();

    private:
        EdgeList m_edges;
        bool m_looping = false;
        bool m_loopChangePending = false;
        float m_totalLength = 0.0f;
    };
}
