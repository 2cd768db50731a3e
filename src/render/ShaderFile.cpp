#include "render/ShaderFile.h"

namespace TYG
{
    namespace
    {
        // Bounds-checked little-endian cursor: a read past the end fails and stays failed.
        class Cursor
        {
        public:
            Cursor(const uint8_t* data, uint64_t size) : m_data(data), m_size(size) {}

            uint64_t left() const { return m_size - m_offset; }
            bool isAtEnd() const { return m_offset == m_size; }

            bool readU32(uint32_t& value)
            {
                uint64_t wide = 0;
                if (!readLE(4, wide))
                    return false;
                value = static_cast<uint32_t>(wide);
                return true;
            }
            bool readU64(uint64_t& value) { return readLE(8, value); }
            /// The next count bytes, or null when fewer are left.
            const uint8_t* take(uint64_t count)
            {
                if (count > left())
                    return nullptr;
                const uint8_t* bytes = m_data + m_offset;
                m_offset += count;
                return bytes;
            }

        private:
            bool readLE(uint32_t width, uint64_t& value)
            {
                const uint8_t* bytes = take(width);
                if (bytes == nullptr)
                    return false;
                value = 0;
                for (uint32_t i = width; i-- > 0;)
                    value = (value << 8) | bytes[i];
                return true;
            }

            const uint8_t* m_data;
            uint64_t m_size;
            uint64_t m_offset = 0;
        };

        // Smallest bytes a record can take: a count larger than left / this cannot be honest.
        constexpr uint64_t kMicrocodeRecordBytes = 24;
        constexpr uint64_t kNameRecordBytes = 8;

        bool walkMicrocode(Cursor& cursor, uint32_t stage, ShaderFileVisitor* visitor)
        {
            uint32_t count = 0;
            if (!cursor.readU32(count) || count > cursor.left() / kMicrocodeRecordBytes)
                return false;
            for (uint32_t i = 0; i < count; ++i)
            {
                uint64_t key = 0;
                uint64_t reference = 0;
                uint64_t size = 0;
                if (!cursor.readU64(key) || !cursor.readU64(reference) || !cursor.readU64(size))
                    return false;
                if (reference != ShaderFile::kOwnReference && size == 0)
                {
                    if (visitor != nullptr)
                        visitor->onShare(stage, key, reference);
                    continue;
                }
                // A share with bytes is read as an own record; an own record may have 0 bytes.
                const uint8_t* bytes = cursor.take(size);
                if (bytes == nullptr)
                    return false;
                if (visitor != nullptr)
                    visitor->onMicrocode(stage, key, bytes, size);
            }
            return true;
        }

        bool walkNames(Cursor& cursor, uint32_t list, ShaderFileVisitor* visitor)
        {
            uint32_t count = 0;
            if (!cursor.readU32(count) || count > cursor.left() / kNameRecordBytes)
                return false;
            if (list == ShaderFile::kDefineList && count > ShaderFile::kMaxDefines)
                return false;
            if (visitor != nullptr)
                visitor->onNameListStart(list);
            for (uint32_t i = 0; i < count; ++i)
            {
                uint32_t unused = 0;
                uint32_t length = 0;
                if (!cursor.readU32(unused) || !cursor.readU32(length))
                    return false;
                const uint8_t* text = cursor.take(length);
                if (text == nullptr)
                    return false;
                if (visitor != nullptr)
                    visitor->onName(list, reinterpret_cast<const char*>(text), length);
            }
            return true;
        }

        bool walk(const uint8_t* data, uint64_t size, ShaderFileVisitor* visitor)
        {
            if (data == nullptr && size != 0)
                return false;
            Cursor cursor(data, size);
            for (uint32_t stage = 0; stage < 2; ++stage)
            {
                if (!walkMicrocode(cursor, stage, visitor))
                    return false;
            }
            for (uint32_t list = 0; list < ShaderFile::kNameListCount; ++list)
            {
                if (!walkNames(cursor, list, visitor))
                    return false;
            }
            // Trailing bytes are tolerated: nothing in the layout says what they would be.
            return true;
        }
    }

    bool ShaderFile::isValid(const uint8_t* data, uint64_t size)
    {
        return walk(data, size, nullptr);
    }

    bool ShaderFile::read(const uint8_t* data, uint64_t size, ShaderFileVisitor& visitor)
    {
        return isValid(data, size) && walk(data, size, &visitor);
    }
}
