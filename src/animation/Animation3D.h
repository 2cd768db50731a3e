#pragma once

#include <cstdint>
#include <vector>

namespace TYG
{
    /// A 3D animation: its frame range and the runtime data block the blend evaluator reads.
    /// Least form: filled by its owner instead of read from the cooked animation.
    class Animation3D
    {
    public:
        void setFrameRate(float frameRate) { m_frameRate = frameRate; }
        float getFrameRate() const { return m_frameRate; }
        void setFrameRange(int32_t start, int32_t end)
        {
            m_startFrame = start;
            m_endFrame = end;
        }
        int32_t getStartFrame() const { return m_startFrame; }
        int32_t getEndFrame() const { return m_endFrame; }

        void setRuntimeData(std::vector<uint8_t> data) { m_runtimeData = std::move(data); }
        /// Null when the block is empty.
        const uint8_t* getRuntimeData() const { return m_runtimeData.empty() ? nullptr : m_runtimeData.data(); }
        uint32_t getRuntimeDataSize() const { return static_cast<uint32_t>(m_runtimeData.size()); }

    private:
        float m_frameRate = 30.0f;
        int32_t m_startFrame = 0;
        int32_t m_endFrame = 0;
        std::vector<uint8_t> m_runtimeData;
    };
}
