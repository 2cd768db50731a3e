#pragma once

#include "core/math/Matrix44.h"

#include <cstdint>
#include <vector>

namespace TYG
{
    /// A 3D skeleton: its bones and the runtime data block the blend evaluator reads.
    /// Least form: filled by its owner instead of read from the cooked skeleton.
    class Skeleton3D
    {
    public:
        struct Bone
        {
            int32_t parent = -1; // -1 for a root
            simd_tyg::Matrix44 rest; // relative to the parent
        };

        void addBone(const Bone& bone) { m_bones.push_back(bone); }
        uint32_t getBoneCount() const { return static_cast<uint32_t>(m_bones.size()); }
        const Bone& getBone(uint32_t index) const { return m_bones[index]; }

        void setRuntimeData(std::vector<uint8_t> data) { m_runtimeData = std::move(data); }
        /// Null when the block is empty.
        const uint8_t* getRuntimeData() const { return m_runtimeData.empty() ? nullptr : m_runtimeData.data(); }
        uint32_t getRuntimeDataSize() const { return static_cast<uint32_t>(m_runtimeData.size()); }
        /// The 16-bit joint count at offset 16 of the runtime block; 0 when the block is shorter.
        uint16_t getRuntimeJointCount() const;

        /// Bone i's rest matrix into matrices[i], for the bones the vector holds.
        void copyRestMatrices(std::vector<simd_tyg::Matrix44>& matrices) const;

    private:
        std::vector<Bone> m_bones;
        std::vector<uint8_t> m_runtimeData;
    };

    /// The 16-bit value at the given offset of a runtime block, in host order; 0 when the
    /// block is null or too short to hold it.
    uint16_t readRuntimeWord(const uint8_t* block, uint32_t size, uint32_t offset);
}
