#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Bezier4.h"

#include <cmath>
#include <cstdint>

namespace TYG
{
    /// One cubic of a chain, sampled for arc-length following.
    template <typename T>
    class BezierEdge4 : public Bezier4<T>
    {
        using Base = Bezier4<T>;

    public:
        BezierEdge4() = default;

        void setBezier(const T& p0, const T& p1, const T& p2, const T& p3)
        {
            Base::m_p0 = p0;
            Base::m_p1 = p1;
            Base::m_p2 = p2;
            Base::m_p3 = p3;
        }

        /// Measures the edge at n parameters step, 2 step, ..., n step (step is normally 1 / n);
        /// sample k is the distance reached at (k + 1) step, start included.
        void sample(float start, uint32_t n, float step)
        {
            m_startDistance = start;
            m_step = step;
            m_length = 0.0f;
            if (!m_samples.resize(n))
            {
                // No room for the samples: an edge of no samples and no length, never read past.
                m_samples.clear();
                m_sampleCount = 0;
                return;
            }
            m_sampleCount = n;
            T prev = Base::m_p0;
            float t = step;
            for (uint32_t k = 0; k < n; ++k)
            {
                const T pos = Base::getPos(t);
                m_length += getBezierDistance(pos, prev);
                m_samples[k] = m_length + start;
                prev = pos;
                t += step;
            }
        }

        float getStartDistance() const { return m_startDistance; }
        float getEnd() const { return m_startDistance + m_length; }
        float getLength() const { return m_length; }
        uint32_t getSampleCount() const { return m_sampleCount; }
        float getStep() const { return m_step; }
        const vector<float>& getSamples() const { return m_samples; }

        /// Parameter at distance d. The search starts at sample k and leaves k on the sample
        /// found, so successive calls with a growing d continue where the last one stopped.
        /// Not clamped below: d before the start gives a negative parameter. Beyond the end it
        /// gives 1 with k on the last sample and frac 1.
        float getTAtDistance(float d, uint32_t& k, float& frac) const
        {
            for (; k < m_sampleCount; ++k)
            {
                const float s = m_samples[k];
                if (d <= s)
                {
                    const float prev = k > 0 ? m_samples[k - 1] : m_startDistance;
                    const float span = s - prev;
                    // A span of zero length (coincident samples) answers its start, not NaN.
                    frac = span > 0.0f ? (d - prev) / span : 0.0f;
                    return m_step * (float(k) + frac);
                }
            }
            k = m_sampleCount > 0 ? m_sampleCount - 1 : 0;
            frac = 1.0f;
            return 1.0f;
        }

        /// Distance at parameter t, blended linearly between the samples around it.
        float getDistanceAtT(float t) const
        {
            if (t == 1.0f || m_sampleCount == 0)
                return getEnd();
            const float u = t * float(m_sampleCount);
            float whole = std::floor(u);
            // Outside [0, 1) the nearest span is extended rather than read past.
            if (!(whole >= 0.0f))
                whole = 0.0f;
            else if (whole > float(m_sampleCount - 1))
                whole = float(m_sampleCount - 1);
            const uint32_t k = uint32_t(whole);
            const float from = k > 0 ? m_samples[k - 1] : m_startDistance;
            return from + (m_samples[k] - from) * (u - whole);
        }

        T getPosAtT(float t) const { return Base::getPos(t); }
        T getTanAtT(float t) const { return Base::getTangent(t); }
        void getPosTanAtT(float t, T& pos, T& tan) const
        {
            pos = Base::getPos(t);
            tan = Base::getTangent(t);
        }

    private:
        float m_startDistance = 0.0f; // arc length of the chain before this edge
        float m_length = 0.0f;
        uint32_t m_sampleCount = 0;
        float m_step = 0.0f; // parameter step between samples
        vector<float> m_samples; // cumulative distances, m_startDistance included
    };
}
