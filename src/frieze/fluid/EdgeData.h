#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// The parameters of one drawn fluid level: a surface level (side 0) or a side level.
    class EdgeData
    {
    public:
        /// Object group of the fields in stream order; the flags are not used.
        void Serialize(CSerializerObject* serializer, uint32_t flags = 0);

        float m_weight = 1.0f; // blend weight; surface levels ramp up to 1 and down again
        // Surface level: signed position among the levels, the factor of the edge fluid's
        // shift and UV shift. Side level: the side's offset.
        float m_offset = 0.0f;
        int32_t m_side = 0; // 0 surface, -1 left side, 1 right side
        bool m_hasSides = false;
        float m_sideWidth = 1.0f;
        float m_totalSideWidth = 1.0f;
        float m_heightOffset = 1.0f; // fraction of the quad's height the level covers
        float m_depthOffset = 0.0f;  // added to the fluid's depth for the level's true depth
    };
}
