#pragma once

// Included by nearly every engine file: keep it free of heavy headers.

#include "core/containers/Fwd.h"

#include <cstdarg>
#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// 8-bit, NUL-terminated, length-counted string. Short strings on the stack
    /// borrow a 256-byte slot from their thread's pool; all others own a heap buffer.
    class String8
    {
    public:
        static constexpr uint32_t kNoSlot = 0x00FFFFFFu;
        static constexpr uint32_t kSlotIndexMask = 0x00FFFFFFu;
        static constexpr uint32_t kSlotBytes = 256;
        static constexpr uint32_t kSlotCapacity = kSlotBytes - 1;
        static constexpr uint32_t kFormatBufferSize = 2048;

        /// Shared by every function that takes an optional string.
        static const String8 emptyString;

        String8();
        String8(const char* text);
        String8(const char* text, uint32_t length);
        String8(const String8& other);
        /// Steals a heap buffer; a pool slot is never moved (it belongs to a stack frame).
        String8(String8&& other) noexcept;
        ~String8();

        String8& operator=(const String8& other);
        String8& operator=(String8&& other) noexcept;
        /// Does nothing when text is this string's own buffer.
        String8& operator=(const char* text);

        // Text access.
        /// Never null: a string without a buffer reads as "".
        const char* cStr() const;
        /// May be null.
        char* getBufferForWrite() { return m_data; }
        uint32_t getLen() const { return m_length; }
        uint32_t capacity() const { return m_capacity; }
        bool isEmpty() const { return m_data == nullptr || m_data[0] == 0; }
        bool isExternal() const { return m_external; }
        /// True while the buffer is a small-string pool slot.
        bool hasPoolSlot() const { return (m_slot & kSlotIndexMask) != kNoSlot; }
        static uint32_t getSafeSZLength(const char* text);

        // Setting and clearing.
        void setText(const char* text);
        void setText(const char* text, uint32_t length);
        /// Keeps the buffer.
        void clear();
        void copyToContent(const char* text, uint32_t length);
        /// Grows to hold n characters; the current text is lost when it grows.
        void reserve(uint32_t n);
        /// Returns the old length.
        uint32_t truncate(uint32_t n);
        /// "%u" and "%f" (the float widened to double).
        void setTextFromU32(uint32_t value);
        void setTextFromFloat(float value);

        // Appending and building.
        String8& operator+=(const String8& other);
        String8& operator+=(const char* text);
        void append(const char* text, uint32_t length);
        void appendChar(char c);
        /// printf-style; results longer than 2,046 characters are cut.
        void setTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
        void setTextFormatV(const char* format, va_list args);
        /// Empty when index >= length.
        String8 substr(uint32_t index, uint32_t count) const;

        // Comparing.
        bool operator==(const String8& other) const;
        bool operator!=(const String8& other) const { return !(*this == other); }
        bool operator==(const char* text) const;
        bool operator!=(const char* text) const { return !(*this == text); }
        bool equals(const String8& other, bool ignoreCase) const;

        // Searching and editing.
        /// Forward: the index out counts from start. From the end: the absolute index.
        /// The index out is -1 when nothing matches.
        const char* strstr(const char* pattern, bool fromEnd = false, int32_t* index = nullptr, uint32_t start = 0) const;
        /// Absolute index of the first c at or after start, else -1.
        int32_t findChar(char c, uint32_t start = 0) const;
        void replaceChar(char from, char to);
        void replace(const char* pattern, const char* replacement);
        /// A-Z only.
        void toLower();
        /// Removes leading, then trailing, ASCII white space.
        void trim();

        // Numbers. The success flag (optional) is false when the text is not a
        // whole number of the type's range; the value read so far is returned.
        int64_t atoi64(bool* success = nullptr) const;
        int32_t atoi32(bool* success = nullptr) const;
        uint64_t atou64(bool* success = nullptr) const;
        uint32_t atou32(bool* success = nullptr) const;
        double atof() const;

        /// u32 length then the bytes. A length beyond the archive's remaining bytes
        /// fails: the string is left empty and the archive's error is set.
        void serialize(ArchiveMemory& archive);

        /// Takes a buffer owned by someone else (load-in-place data); never released here.
        void setExternalBuffer(char* buffer, uint32_t length);

        // Small-string pool. createPool again while a pool exists does nothing.
        static void createPool();
        static void destroyPool();
        static bool hasPool();
        /// Gives the calling thread back the slots that other threads released.
        static void flushPendingSlots();
        /// Free slots of a thread's record (for checks and tests); 0 without a pool.
        static uint32_t getFreeSlotCount(uint32_t threadIndex);
        static uint32_t getPendingSlotCount(uint32_t threadIndex);

    private:
        void prepareBuffer(uint32_t n, bool discard);
        bool allocFromPool();
        void releaseBuffer();
        bool isOnStack() const;

        uint32_t m_capacity; // characters the buffer holds besides the terminator
        uint32_t m_length;
        uint32_t m_slot;     // bits 0-23 pool slot index (kNoSlot: none), bits 24-31 owner engine index
        char* m_data;        // null means the empty string
        bool m_external;     // m_data belongs to someone else
    };

    String8 operator+(const String8& a, const String8& b);

    /// Byte order over signed characters: 0x80 and above sort before ASCII.
    template <>
    struct IsLessThanFunctor<String8>
    {
        bool operator()(const String8& a, const String8& b) const;
    };

    /// One step of the table-driven UTF-8 decoder. State 0 accepts, 12 rejects.
    uint32_t utf8DecodeStep(uint32_t* state, uint32_t* codePoint, uint8_t byte);
    /// The next code point, advancing text; 0 at the terminator (text not moved).
    /// A malformed sequence yields U+FFFD.
    uint32_t getNextUnicodeChar(const char*& text);
    bool isAsciiString(const char* text);
}
