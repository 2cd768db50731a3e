#pragma once

namespace TYG
{
    /// The unit-wide depth slice [reference - 0.5, reference + 0.5) around one whole depth.
    /// Objects whose ranges are equal share a depth plane.
    class DepthRange
    {
    public:
        /// Matches no real depth.
        DepthRange();
        /// Reference depth = floor(z + 0.5): the nearest whole depth, a half going up.
        explicit DepthRange(float z);

        float getReferenceDepth() const { return m_referenceDepth; }
        float getMinDepth() const { return m_referenceDepth - 0.5f; }
        float getMaxDepth() const { return m_referenceDepth + 0.5f; }
        /// Half-open: the min depth belongs to the range, the max depth to the next one.
        bool contains(float z) const;

        bool operator==(const DepthRange& other) const { return m_referenceDepth == other.m_referenceDepth; }
        bool operator!=(const DepthRange& other) const { return !(*this == other); }

    private:
        float m_referenceDepth;
    };
}
