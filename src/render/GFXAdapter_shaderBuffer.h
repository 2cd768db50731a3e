#pragma once

#include <cstdint>

namespace TYG
{
    class GFXAdapter;

    /// Two fixed arrays of floats that primitives fill with per-instance data (Bezier patches)
    /// and that the adapter sends as vertex-shader constants: buffer 0 from register 30,
    /// buffer 1 from register 158. Index 0 or 1 selects the buffer; any other index is ignored
    /// (reads give 0 or null).
    ///
    /// Positions and counts are kept inside what can be sent: a float position never passes the
    /// array's end, and a buffer's constant count never passes its array nor register 255, so
    /// buffer 1 sends at most 98 constants although it holds 128.
    class GFXAdapter_shaderBuffer
    {
    public:
        static constexpr uint32_t kBufferCount = 2;
        static constexpr uint32_t kFloatCount = 512;
        static constexpr uint32_t kLastRegister = 255;
        static constexpr uint32_t kFirstRegister[kBufferCount] = {30, 158};
        static constexpr uint32_t kMaxVector4[kBufferCount] = {kFloatCount / 4, kLastRegister + 1 - 158};

        GFXAdapter_shaderBuffer();

        /// Both positions and both counts to 0; the floats stay.
        void clear();

        uint32_t getCurBuffFloatPos(uint32_t index) const;
        /// Cut to the array's end.
        void setCurBuffFloatPos(uint32_t index, uint32_t position);
        void addCurBuffFloatPos(uint32_t index, uint32_t count);

        /// A position past the array's end writes nothing.
        void setBufferFloatAt(uint32_t index, uint32_t position, float value);
        /// The start of the buffer's kFloatCount floats.
        float* getBufferFloat(uint32_t index);
        const float* getBufferFloat(uint32_t index) const;

        uint32_t getNumberVector4ConstToFlush(uint32_t index) const;
        /// Cut to kMaxVector4 of the buffer.
        void setVector4ConstToFlush(uint32_t index, uint32_t count);
        void addVector4ConstToFlush(uint32_t index, uint32_t count);

        /// The writers' step: the float at the current position, the position one further, and
        /// one more constant to send each time a four-float constant is complete. False (nothing
        /// written) when the buffer is full.
        bool appendFloat(uint32_t index, float value);

        /// Sends each buffer's constants that are to be flushed, from its first register.
        void upload(GFXAdapter& adapter) const;

    private:
        uint32_t m_curFloatPos[kBufferCount];
        uint32_t m_vector4ToFlush[kBufferCount];
        float m_buffers[kBufferCount][kFloatCount];
    };
}
