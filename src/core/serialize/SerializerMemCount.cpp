#include "core/serialize/SerializerMemCount.h"

namespace TYG
{
    void SerializerMemCount::incrMemory(unsigned int size, unsigned int alignment)
    {
        align(alignment);
        m_count += size;
    }

    void SerializerMemCount::align(unsigned int alignment)
    {
        if (alignment != 0 && m_count % alignment != 0)
            m_count += alignment - m_count % alignment;
    }
}
