#pragma once

#include "core/debug/Assert.h"
#include "core/math/BezierEdge4.h"

#include <cstdint>

namespace TYG
{
    /// A chain of Bezier edges followed by arc length. Edge indices given to the
    /// per-edge forms must be below the edge count; an index out of range asserts
    /// and answers a zero value.
    template <typename T>
    class BezierCurve4
    {
    public:
        using Edge = BezierEdge4<T>;

        /// Samples every edge with n samples, each edge starting where the last one ended.
        void buildEdges(uint32_t n)
        {
            m_totalLength = 0.0f;
            const float step = f32_Inv(float(n));
            for (Edge& edge : m_edges)
            {
                edge.sample(m_totalLength, n, step);
                m_totalLength += edge.getLength();
            }
        }

        float getTotalLength() const { return m_totalLength; }
        vector<Edge>& getEdges() { return m_edges; }
        const vector<Edge>& getEdges() const { return m_edges; }
        uint32_t getNumEdges() const { return uint32_t(m_edges.size()); }
        /// i below getNumEdges().
        Edge& getEdgeAt(uint32_t i) { return m_edges[i]; }
        const Edge& getEdgeAt(uint32_t i) const { return m_edges[i]; }
        bool resize(uint32_t n) { return m_edges.resize(n); }
        void clear()
        {
            m_edges.clear();
            m_totalLength = 0.0f;
        }

        /// Moves e (and resets the sample cursor k) forward to the edge holding distance d.
        /// Beyond the last edge: e on the last edge, k on its last sample. No edges: e = k = 0.
        void getEdgeIndexAtDistance(uint32_t& e, uint32_t& k, float d) const
        {
            const uint32_t count = getNumEdges();
            for (; e < count; ++e)
            {
                if (d <= m_edges[e].getEnd())
                    return;
                k = 0;
            }
            if (count == 0)
            {
                e = 0;
                k = 0;
                return;
            }
            e = count - 1;
            const uint32_t samples = m_edges[e].getSampleCount();
            k = samples > 0 ? samples - 1 : 0;
        }

        float getTAtDistance(uint32_t e, float d) const
        {
            if (!isEdge(e))
                return 0.0f;
            uint32_t k = 0;
            float frac = 0.0f;
            return m_edges[e].getTAtDistance(d, k, frac);
        }
        float getDistanceAtT(uint32_t e, float t) const { return isEdge(e) ? m_edges[e].getDistanceAtT(t) : 0.0f; }
        T getPosAtT(uint32_t e, float t) const { return isEdge(e) ? m_edges[e].getPosAtT(t) : T(); }
        T getTanAtT(uint32_t e, float t) const { return isEdge(e) ? m_edges[e].getTanAtT(t) : T(); }

        /// Position and tangent at distance d; e and k carry the search forward between calls
        /// with a growing d. A curve with no edges gives zero values.
        void getPosTanAtDistance(uint32_t& e, uint32_t& k, float d, T& pos, T& tan) const
        {
            getEdgeIndexAtDistance(e, k, d);
            if (m_edges.empty())
            {
                pos = T();
                tan = T();
                return;
            }
            float frac = 0.0f;
            const float t = m_edges[e].getTAtDistance(d, k, frac);
            m_edges[e].getPosTanAtT(t, pos, tan);
        }

        T getPosAtDistance(uint32_t& e, uint32_t& k, float d) const
        {
            T pos = T();
            T tan = T();
            getPosTanAtDistance(e, k, d, pos, tan);
            return pos;
        }

    private:
        bool isEdge(uint32_t e) const
        {
            TYG_ASSERT(e < m_edges.size(), "Bezier edge index out of range");
            return e < m_edges.size();
        }

        vector<Edge> m_edges;
        float m_totalLength = 0.0f;
    };
}
