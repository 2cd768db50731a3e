#include "core/serialize/SerializerAlocator.h"

#include "core/string/String8.h"

namespace TYG
{
    void SerializerAlocator::align(unsigned int alignment)
    {
        if (alignment != 0 && m_offset % alignment != 0)
            m_offset += alignment - m_offset % alignment;
    }

    bool SerializerAlocator::allocString(String8& string, uint32_t length)
    {
        if (m_block == nullptr)
            return true;
        if (length == 0)
        {
            string.setExternalBuffer(nullptr, 0);
            return true;
        }
        char* storage = take(uint64_t(length) + 1, 1);
        if (storage == nullptr)
            return false;
        string.setExternalBuffer(storage, length);
        return true;
    }
}
