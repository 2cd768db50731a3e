#include "animation/Skeleton3D.h"

#include <algorithm>
#include <cstring>

namespace TYG
{
    uint16_t readRuntimeWord(const uint8_t* block, uint32_t size, uint32_t offset)
    {
        if (block == nullptr || size < offset + sizeof(uint16_t))
        {
            return 0;
        }
        uint16_t word = 0;
        std::memcpy(&word, block + offset, sizeof(word));
        return word;
    }

    uint16_t Skeleton3D::getRuntimeJointCount() const
    {
        return readRuntimeWord(getRuntimeData(), getRuntimeDataSize(), 16);
    }

    void Skeleton3D::copyRestMatrices(std::vector<simd_tyg::Matrix44>& matrices) const
    {
        // A vector smaller than the skeleton (never so when the player sized it) keeps its size.
        const size_t count = std::min(matrices.size(), m_bones.size());
        for (size_t i = 0; i < count; ++i)
        {
            matrices[i] = m_bones[i].rest;
        }
    }
}
