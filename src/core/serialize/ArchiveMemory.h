#pragma once

#include "core/serialize/Endian.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace TYG
{
    /// Growable byte stream under every binary format of the engine. One object
    /// both reads and writes: each operation moves a value in the direction of the
    /// reading flag, so one serialization routine serves loading and saving.
    /// Every multi-byte number is stored big-endian.
    ///
    /// Bad data never makes the archive touch memory outside its buffer. A read
    /// past the size, a negative length, a size overflow or a failed allocation
    /// sets a sticky error flag and moves nothing; a refused read fills its target
    /// with zeros. Once the flag is set every later operation is refused as well,
    /// so a reader can check hasError() once at the end of a whole load.
    class ArchiveMemory
    {
    public:
        /// Pointer-link table, owned by the archive while a resource with inner pointers is serialized.
        class LinkTable;

        explicit ArchiveMemory(bool reading = false);
        /// A reading archive over its own copy of the bytes.
        ArchiveMemory(const unsigned char* bytes, unsigned int length);
        ArchiveMemory(const ArchiveMemory& other);
        ArchiveMemory& operator=(const ArchiveMemory& other);
        ~ArchiveMemory();

        /// Reserves capacity bytes and sets the size (cut to the capacity) and the reading flag; the seek position is kept.
        void init(unsigned int capacity, unsigned int size, bool reading);
        /// Adopts a buffer allocated through TYG::Memory: it is freed with the archive. Seek goes back to 0.
        void initWithBuffer(unsigned char* buffer, unsigned int length);
        /// n = 0 frees the buffer; otherwise a fresh buffer of n bytes keeps the first bytes of the old one.
        /// Answers false (and sets the error) when n is negative or the allocation fails; the old buffer is then kept.
        bool reserve(int n);

        void serializeInternalWrite(const unsigned char* bytes, int length);
        void serializeInternalRead(unsigned char* bytes, int length);

        template <class T>
        void serializeInternal(T& value)
        {
            unsigned char bytes[sizeof(T)];
            if (m_isReading)
            {
                // One check covers the sticky error and the bounds; a refused read goes the
                // long way, which sets the error and yields zeros.
                if (!m_hasError && m_seekPos <= m_size && sizeof(T) <= m_size - m_seekPos) [[likely]]
                {
                    Endian::restoreLittleEndian(value, m_data + m_seekPos);
                    m_seekPos += static_cast<uint32_t>(sizeof(T));
                    return;
                }
                serializeInternalRead(bytes, static_cast<int>(sizeof(T)));
                Endian::restoreLittleEndian(value, bytes);
            }
            else
            {
                Endian::swapBigEndian(value, bytes);
                serializeInternalWrite(bytes, static_cast<int>(sizeof(T)));
            }
        }

        // Stream form of bool: a u32, 1 or 0; on reading any non-zero word is true.
        void serialize(bool& value)
        {
            uint32_t word = value ? 1u : 0u;
            serializeInternal(word);
            if (m_isReading)
                value = word != 0;
        }
        void serialize(char& value) { serializeInternal(value); }
        void serialize(signed char& value) { serializeInternal(value); }
        void serialize(unsigned char& value) { serializeInternal(value); }
        void serialize(short& value) { serializeInternal(value); }
        void serialize(unsigned short& value) { serializeInternal(value); }
        void serialize(int& value) { serializeInternal(value); }
        void serialize(unsigned int& value) { serializeInternal(value); }
        // long and unsigned long are the 64-bit int64_t and uint64_t of this platform.
        void serialize(long& value) { serializeInternal(value); }
        void serialize(unsigned long& value) { serializeInternal(value); }
        void serialize(long long& value) { serializeInternal(value); }
        void serialize(unsigned long long& value) { serializeInternal(value); }
        void serialize(float& value) { serializeInternal(value); }
        void serialize(double& value) { serializeInternal(value); }
        /// Four floats in lane order, each big-endian (the stream form of a four-float vector).
        void serializeFloat4(float* lanes) { serializeNumbers(lanes, 4); }

        /// count numbers one after another, each as serialize would move it.
        template <class T>
        void serializeNumbers(T* values, uint32_t count)
        {
            if (m_isReading && readNumbersAtOnce(values, count))
                return;
            for (uint32_t i = 0; i < count; ++i)
                serializeInternal(values[i]);
        }

        /// Reading: count numbers with one bounds check, when all of them are there and no
        /// error is set. False, and nothing moved, otherwise: the caller reads them one by one.
        template <class T>
        bool readNumbersAtOnce(T* values, uint32_t count)
        {
            static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "bool is a u32 in the stream");
            if (m_hasError || m_seekPos > m_size || uint64_t(count) * sizeof(T) > m_size - m_seekPos)
                return false;
            const unsigned char* at = m_data + m_seekPos;
            for (uint32_t i = 0; i < count; ++i)
                Endian::restoreLittleEndian(values[i], at + i * sizeof(T));
            m_seekPos += static_cast<uint32_t>(count * sizeof(T));
            return true;
        }

        /// Raw bytes, no length prefix, no reordering. A length above 2^31 - 1 is refused.
        void serializeBlock8(void* bytes, unsigned int length)
        {
            // The common read in line; everything else, refusals included, out of line.
            if (m_isReading && !m_hasError && bytes != nullptr && length != 0 && m_seekPos <= m_size &&
                length <= m_size - m_seekPos)
            {
                std::memcpy(bytes, m_data + m_seekPos, length);
                m_seekPos += length;
                return;
            }
            serializeBlock8Slow(bytes, length);
        }
        void serializeBuffer(void* bytes, unsigned int length) { serializeBlock8(bytes, length); }

        /// Moves expected through the 32-bit operation; true when the value still equals it
        /// (always when writing; when reading, whether the stored number is the expected one).
        static bool serializeAndCheck(ArchiveMemory& archive, uint32_t expected);

        bool isReading() const { return m_isReading; }
        unsigned int getSize() const { return m_size; }
        unsigned int getSeekPos() const { return m_seekPos; }
        /// Bytes a reader can still take: lets containers refuse a stored count before allocating.
        unsigned int getRemaining() const { return m_seekPos < m_size ? m_size - m_seekPos : 0u; }
        int getCapacity() const { return m_capacity; }
        /// A position beyond the size is refused (false, error set).
        bool seek(unsigned int pos);
        const unsigned char* getData() const { return m_data; }
        unsigned char* getPtrForWrite() { return m_data; }
        LinkTable* getLinker() const { return m_linkTable; }

        // Pointer links between objects of one resource. Writer and reader both create the
        // table first, then register the targets and move the links in the same order.
        /// Gives the archive a fresh, empty link table (replacing any earlier one).
        static void createLinker(ArchiveMemory& archive);
        /// Writing stores the address's link id; reading takes the stored id. Either way the
        /// id then maps to address (the object being filled, when reading). Creates the table when missing.
        static void registerLinkTarget(ArchiveMemory& archive, const void* address);
        /// Writing stores the pointer's link id (0 for null). Reading with resolve gives the
        /// address registered under the stored id, or null; without resolve the pointer holds
        /// the raw id, for the caller to resolve once the target is registered.
        template <class T>
        static void serializeLink(ArchiveMemory& archive, T*& pointer, bool resolve)
        {
            void* raw = const_cast<void*>(static_cast<const void*>(pointer));
            serializeLinkId(archive, raw, resolve);
            if (archive.isReading())
                pointer = static_cast<T*>(raw);
        }
        static void serializeLinkId(ArchiveMemory& archive, void*& pointer, bool resolve);

        /// Sticky: set by the first refused operation, cleared by init, initWithBuffer, clear and the rewinds.
        bool hasError() const { return m_hasError; }
        /// For readers that find the data itself malformed (a count larger than the remaining bytes).
        void setError() { m_hasError = true; }

        /// Seek 0, reading; size and bytes kept.
        void rewindForReading();
        /// Seek 0, size 0, writing; the buffer is kept for reuse.
        void rewindForWriting();
        /// Frees the buffer; seek, size and capacity become 0; the reading flag is kept.
        void clear();

    protected:
        void serializeBlock8Slow(void* bytes, unsigned int length);

        unsigned char* m_data = nullptr; // owned, memory id 59; null when there is no buffer
        bool m_isReading = false;
        LinkTable* m_linkTable = nullptr; // owned; null unless a link table was created
        uint32_t m_seekPos = 0;
        uint32_t m_size = 0;      // valid bytes; never above the capacity
        int32_t m_capacity = 0;   // bytes allocated for m_data
        bool m_hasError = false;

    private:
        void freeBuffer();
        void copyFrom(const ArchiveMemory& other);
    };

    // Free forms that containers call per element (unqualified, found through the archive's namespace).
    inline void serializeValue(bool& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(char& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(signed char& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(unsigned char& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(short& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(unsigned short& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(int& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(unsigned int& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(long& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(unsigned long& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(long long& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(unsigned long long& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(float& value, ArchiveMemory& ar) { ar.serialize(value); }
    inline void serializeValue(double& value, ArchiveMemory& ar) { ar.serialize(value); }

    /// A class moves itself through its own serialize(ArchiveMemory&).
    template <class T>
        requires requires(T& value, ArchiveMemory& ar) { value.serialize(ar); }
    inline void serializeValue(T& value, ArchiveMemory& ar)
    {
        value.serialize(ar);
    }
}
