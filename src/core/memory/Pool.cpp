#include "core/memory/Pool.h"

namespace TYG
{
    void Pool::init(uint32_t sizeIndex)
    {
        m_words[kControlHigh] = (m_words[kControlHigh] & kNoPool) | (sizeIndex << 27);
        const Shape& shape = shapeOf(sizeIndex);
        uint32_t* flags = flagWords(shape);
        for (uint32_t w = 0; w + 1 < shape.flagWordCount; ++w)
            flags[w] = 0xFFFFFFFFu;
        flags[shape.flagWordCount - 1] = shape.lastWordMask;
    }
}
