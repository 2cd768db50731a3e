#include "render/GFXAdapter_shaderBuffer.h"

#include "render/GFXAdapter.h"

namespace TYG
{
    namespace
    {
        uint32_t clampTo(uint64_t value, uint32_t limit)
        {
            return value < limit ? static_cast<uint32_t>(value) : limit;
        }
    }

    // The floats start at 0 so that a count set ahead of the writes never sends stale memory.
    GFXAdapter_shaderBuffer::GFXAdapter_shaderBuffer() : m_curFloatPos{}, m_vector4ToFlush{}, m_buffers{} {}

    void GFXAdapter_shaderBuffer::clear()
    {
        for (uint32_t i = 0; i < kBufferCount; ++i)
        {
            m_curFloatPos[i] = 0;
            m_vector4ToFlush[i] = 0;
        }
    }

    uint32_t GFXAdapter_shaderBuffer::getCurBuffFloatPos(uint32_t index) const
    {
        return index < kBufferCount ? m_curFloatPos[index] : 0;
    }

    void GFXAdapter_shaderBuffer::setCurBuffFloatPos(uint32_t index, uint32_t position)
    {
        if (index < kBufferCount)
            m_curFloatPos[index] = clampTo(position, kFloatCount);
    }

    void GFXAdapter_shaderBuffer::addCurBuffFloatPos(uint32_t index, uint32_t count)
    {
        if (index < kBufferCount)
            m_curFloatPos[index] = clampTo(uint64_t(m_curFloatPos[index]) + count, kFloatCount);
    }

    void GFXAdapter_shaderBuffer::setBufferFloatAt(uint32_t index, uint32_t position, float value)
    {
        if (index < kBufferCount && position < kFloatCount)
            m_buffers[index][position] = value;
    }

    float* GFXAdapter_shaderBuffer::getBufferFloat(uint32_t index)
    {
        return index < kBufferCount ? m_buffers[index] : nullptr;
    }

    const float* GFXAdapter_shaderBuffer::getBufferFloat(uint32_t index) const
    {
        return index < kBufferCount ? m_buffers[index] : nullptr;
    }

    uint32_t GFXAdapter_shaderBuffer::getNumberVector4ConstToFlush(uint32_t index) const
    {
        return index < kBufferCount ? m_vector4ToFlush[index] : 0;
    }

    void GFXAdapter_shaderBuffer::setVector4ConstToFlush(uint32_t index, uint32_t count)
    {
        if (index < kBufferCount)
            m_vector4ToFlush[index] = clampTo(count, kMaxVector4[index]);
    }

    void GFXAdapter_shaderBuffer::addVector4ConstToFlush(uint32_t index, uint32_t count)
    {
        if (index < kBufferCount)
            m_vector4ToFlush[index] = clampTo(uint64_t(m_vector4ToFlush[index]) + count, kMaxVector4[index]);
    }

    bool GFXAdapter_shaderBuffer::appendFloat(uint32_t index, float value)
    {
        if (index >= kBufferCount || m_curFloatPos[index] >= kFloatCount)
            return false;
        m_buffers[index][m_curFloatPos[index]++] = value;
        if (m_curFloatPos[index] % 4 == 0)
            addVector4ConstToFlush(index, 1);
        return true;
    }

    void GFXAdapter_shaderBuffer::upload(GFXAdapter& adapter) const
    {
        for (uint32_t i = 0; i < kBufferCount; ++i)
        {
            // The setters already cut the counts; cut again so no path can send past register 255.
            const uint32_t count = clampTo(m_vector4ToFlush[i], kMaxVector4[i]);
            if (count != 0)
                adapter.setVertexShaderConstantF(kFirstRegister[i], m_buffers[i], count);
        }
    }
}
