#include "core/string/String8.h"

#include "core/containers/SafeArray.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace TYG
{
    namespace
    {
        constexpr uint32_t kOnStackDistance = 4096;
        constexpr uint32_t kReplaceMinGrowth = 512;

        /// One thread's share of the slab.
        struct PoolRecord
        {
            uint32_t threadIndex = 0;
            uint32_t slotCount = 0;
            char* firstSlot = nullptr;
            SafeArray<uint32_t> freeList;    // touched by the owning thread only
            SafeArray<uint32_t> pendingList; // released by other threads; under mutex
            Mutex mutex;
        };

        // Created before any engine thread runs and destroyed after they end,
        // so the pointers themselves need no lock.
        PoolRecord* s_records = nullptr; // kThreadSettingsCount records, memory id 2
        char* s_slab = nullptr;          // every record's slots, memory id 2

        bool isAsciiSpace(char c)
        {
            const unsigned char byte = static_cast<unsigned char>(c);
            return byte < 0x80 && std::isspace(byte) != 0;
        }

        /// n characters plus the terminator; null when the allocation fails.
        char* newConventionalBuffer(uint32_t n)
        {
            const std::size_t bytes = static_cast<std::size_t>(n) + 1;
            return new (MemoryId::ID_NEW) char[bytes];
        }

        /// False for a slot of a pool that no longer exists (destroyed, or destroyed and created again).
        bool isLiveSlot(uint32_t slotWord, const char* data)
        {
            if (s_records == nullptr)
                return false;
            const uint32_t owner = slotWord >> 24;
            const uint32_t index = slotWord & String8::kSlotIndexMask;
            if (owner >= kThreadSettingsCount)
                return false;
            const PoolRecord& record = s_records[owner];
            return index < record.slotCount && data == record.firstSlot + static_cast<std::size_t>(index) * String8::kSlotBytes;
        }

        /// Gives a slot back to its owner; a stale slot is simply dropped.
        void releaseSlot(uint32_t slotWord, char* data)
        {
            if (!isLiveSlot(slotWord, data))
                return;
            const uint32_t owner = slotWord >> 24;
            const uint32_t index = slotWord & String8::kSlotIndexMask;
            PoolRecord& record = s_records[owner];
            data[0] = 0;
            if (ThreadInfo::getThreadEngineIndex() == owner)
            {
                record.freeList.push_back(index);
                return;
            }
            csAutoLock lock(record.mutex);
            record.pendingList.push_back(index);
        }

        bool pointsInto(const char* text, const char* buffer, uint32_t capacity)
        {
            if (buffer == nullptr || text == nullptr)
                return false;
            const auto t = reinterpret_cast<std::uintptr_t>(text);
            const auto b = reinterpret_cast<std::uintptr_t>(buffer);
            return t >= b && t <= b + capacity;
        }
    }

    const String8 String8::emptyString;

    String8::String8()
        : m_capacity(0)
        , m_length(0)
        , m_slot(kNoSlot)
        , m_data(nullptr)
        , m_external(false)
    {
    }

    String8::String8(const char* text)
        : String8()
    {
        setText(text);
    }

    String8::String8(const char* text, uint32_t length)
        : String8()
    {
        setText(text, length);
    }

    String8::String8(const String8& other)
        : String8()
    {
        setText(other.m_data, other.m_length);
    }

    String8::String8(String8&& other) noexcept
        : String8()
    {
        *this = static_cast<String8&&>(other);
    }

    String8::~String8()
    {
        if (!m_external)
            releaseBuffer();
    }

    String8& String8::operator=(const String8& other)
    {
        if (this != &other)
            setText(other.m_data, other.m_length);
        return *this;
    }

    String8& String8::operator=(String8&& other) noexcept
    {
        if (this == &other)
            return *this;
        // Only a heap buffer changes hands: a slot is tied to the stack frame and
        // thread that took it, and an external buffer is shared, not owned.
        if (other.m_data == nullptr || other.hasPoolSlot() || other.m_external)
        {
            setText(other.m_data, other.m_length);
            return *this;
        }
        if (!m_external)
            releaseBuffer();
        m_data = other.m_data;
        m_capacity = other.m_capacity;
        m_length = other.m_length;
        m_slot = kNoSlot;
        m_external = false;
        other.m_data = nullptr;
        other.m_capacity = 0;
        other.m_length = 0;
        return *this;
    }

    String8& String8::operator=(const char* text)
    {
        if (text != cStr())
            setText(text);
        return *this;
    }

    const char* String8::cStr() const
    {
        return m_data != nullptr ? m_data : "";
    }

    uint32_t String8::getSafeSZLength(const char* text)
    {
        return text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0u;
    }

    void String8::setText(const char* text)
    {
        setText(text, getSafeSZLength(text));
    }

    void String8::setText(const char* text, uint32_t length)
    {
        if (text == nullptr || length == 0)
        {
            clear();
            return;
        }
        // A part of our own text: preparing the buffer would clear it first.
        if (pointsInto(text, m_data, m_capacity))
        {
            const uint32_t offset = static_cast<uint32_t>(text - m_data);
            if (length > m_capacity - offset)
                length = m_capacity - offset;
            std::memmove(m_data, text, length);
            m_data[length] = 0;
            m_length = length;
            return;
        }
        prepareBuffer(length, true);
        if (m_capacity >= length)
            copyToContent(text, length);
    }

    void String8::clear()
    {
        if (m_data != nullptr)
            m_data[0] = 0;
        m_length = 0;
    }

    void String8::copyToContent(const char* text, uint32_t length)
    {
        if (m_data == nullptr || text == nullptr)
            return;
        if (length > m_capacity)
            length = m_capacity;
        std::memcpy(m_data, text, length);
        m_data[length] = 0;
        m_length = length;
    }

    void String8::reserve(uint32_t n)
    {
        if (m_capacity < n)
            prepareBuffer(n, true);
    }

    uint32_t String8::truncate(uint32_t n)
    {
        const uint32_t oldLength = m_length;
        if (n < m_length)
        {
            m_data[n] = 0;
            m_length = n;
        }
        return oldLength;
    }

    void String8::setTextFromU32(uint32_t value)
    {
        setTextFormat("%u", value);
    }

    void String8::setTextFromFloat(float value)
    {
        setTextFormat("%f", static_cast<double>(value));
    }

    String8& String8::operator+=(const String8& other)
    {
        append(other.m_data, other.m_length);
        return *this;
    }

    String8& String8::operator+=(const char* text)
    {
        append(text, getSafeSZLength(text));
        return *this;
    }

    void String8::append(const char* text, uint32_t length)
    {
        if (text == nullptr || length == 0)
            return;
        if (m_data == nullptr)
        {
            setText(text, length);
            return;
        }
        if (length > UINT32_MAX - 1 - m_length)
            return;
        // The text may be part of our own buffer, which can move.
        const bool ownText = pointsInto(text, m_data, m_capacity);
        const std::size_t offset = ownText ? static_cast<std::size_t>(text - m_data) : 0;
        const uint32_t newLength = m_length + length;
        prepareBuffer(newLength, false);
        if (m_capacity < newLength)
            return;
        if (ownText)
            text = m_data + offset;
        std::memmove(m_data + m_length, text, length);
        m_data[newLength] = 0;
        m_length = newLength;
    }

    void String8::appendChar(char c)
    {
        append(&c, 1);
    }

    void String8::setTextFormat(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        setTextFormatV(format, args);
        va_end(args);
    }

    void String8::setTextFormatV(const char* format, va_list args)
    {
        // Formatted on the stack first: the arguments may point into this string.
        char buffer[kFormatBufferSize];
        buffer[0] = 0;
        if (format != nullptr)
            std::vsnprintf(buffer, kFormatBufferSize - 1, format, args);
        buffer[kFormatBufferSize - 2] = 0;
        setText(buffer);
    }

    String8 String8::substr(uint32_t index, uint32_t count) const
    {
        String8 result;
        if (index < m_length)
        {
            const uint32_t available = m_length - index;
            result.setText(m_data + index, count < available ? count : available);
        }
        return result;
    }

    bool String8::operator==(const String8& other) const
    {
        if (isEmpty())
            return other.isEmpty();
        return m_length == other.m_length && std::memcmp(m_data, other.cStr(), m_length) == 0;
    }

    bool String8::operator==(const char* text) const
    {
        if (text == nullptr)
            return false;
        if (m_data == nullptr || m_length == 0)
            return text[0] == 0;
        return std::strcmp(m_data, text) == 0;
    }

    bool String8::equals(const String8& other, bool ignoreCase) const
    {
        if (m_data == nullptr || m_length != other.m_length)
            return false;
        if (ignoreCase)
            return strcasecmp(m_data, other.cStr()) == 0;
        return *this == other;
    }

    const char* String8::strstr(const char* pattern, bool fromEnd, int32_t* index, uint32_t start) const
    {
        if (index != nullptr)
            *index = -1;
        if (pattern == nullptr || m_data == nullptr)
            return nullptr;
        const std::size_t patternLength = std::strlen(pattern);
        if (patternLength > m_length)
            return nullptr;
        const uint32_t p = static_cast<uint32_t>(patternLength);
        if (fromEnd)
        {
            for (uint32_t pos = m_length - p + 1; pos-- > 0;)
            {
                if (std::memcmp(m_data + pos, pattern, p) == 0)
                {
                    if (index != nullptr)
                        *index = static_cast<int32_t>(pos);
                    return m_data + pos;
                }
            }
            return nullptr;
        }
        for (uint32_t pos = start; pos < m_length && m_length - pos >= p; ++pos)
        {
            if (std::memcmp(m_data + pos, pattern, p) == 0)
            {
                if (index != nullptr)
                    *index = static_cast<int32_t>(pos - start);
                return m_data + pos;
            }
        }
        return nullptr;
    }

    int32_t String8::findChar(char c, uint32_t start) const
    {
        if (m_data == nullptr || start >= m_length || c == 0)
            return -1;
        const void* found = std::memchr(m_data + start, c, m_length - start);
        return found != nullptr ? static_cast<int32_t>(static_cast<const char*>(found) - m_data) : -1;
    }

    void String8::replaceChar(char from, char to)
    {
        for (uint32_t i = 0; i < m_length; ++i)
        {
            if (m_data[i] == from)
                m_data[i] = to;
        }
    }

    void String8::replace(const char* pattern, const char* replacement)
    {
        if (m_data == nullptr || pattern == nullptr || pattern[0] == 0)
            return;
        int32_t relative = -1;
        if (strstr(pattern, false, &relative, 0) == nullptr)
            return;
        if (replacement == nullptr)
            replacement = "";
        const uint32_t patternLength = getSafeSZLength(pattern);
        const uint32_t replacementLength = getSafeSZLength(replacement);

        SafeArray<char, kReplaceMinGrowth> work;
        uint64_t workSize = static_cast<uint64_t>(m_length) + 1;
        work.resize(static_cast<uint32_t>(workSize));
        if (work.size() != workSize)
            return;
        uint32_t out = 0;
        uint32_t from = 0;
        uint32_t match = static_cast<uint32_t>(relative);
        for (;;)
        {
            if (replacementLength > patternLength)
            {
                workSize += replacementLength - patternLength;
                if (workSize > UINT32_MAX - 1)
                    return;
                work.resize(static_cast<uint32_t>(workSize));
                if (work.size() != workSize)
                    return;
            }
            std::memcpy(&work[out], m_data + from, match - from);
            out += match - from;
            std::memcpy(&work[out], replacement, replacementLength);
            out += replacementLength;
            from = match + patternLength;
            if (from >= m_length || strstr(pattern, false, &relative, from) == nullptr)
                break;
            match = from + static_cast<uint32_t>(relative);
        }
        // The rest, terminator included.
        std::memcpy(&work[out], m_data + from, m_length - from + 1);
        out += m_length - from;
        setText(&work[0], out);
    }

    void String8::toLower()
    {
        for (uint32_t i = 0; i < m_length; ++i)
        {
            if (m_data[i] >= 'A' && m_data[i] <= 'Z')
                m_data[i] = static_cast<char>(m_data[i] - 'A' + 'a');
        }
    }

    void String8::trim()
    {
        if (m_data == nullptr || m_length == 0)
            return;
        uint32_t leading = 0;
        while (leading < m_length && isAsciiSpace(m_data[leading]))
            ++leading;
        if (leading > 0)
        {
            std::memmove(m_data, m_data + leading, m_length - leading + 1);
            m_length -= leading;
        }
        uint32_t end = m_length;
        while (end > 0 && isAsciiSpace(m_data[end - 1]))
            --end;
        m_data[end] = 0;
        m_length = end;
    }

    int64_t String8::atoi64(bool* success) const
    {
        bool ok = false;
        int64_t value = 0;
        if (m_data != nullptr && m_length > 0)
        {
            uint32_t i = 0;
            const bool negative = m_data[0] == '-';
            if (negative)
                i = 1;
            ok = true;
            for (; i < m_length; ++i)
            {
                const char c = m_data[i];
                if (c < '0' || c > '9')
                {
                    ok = false;
                    break;
                }
                const int64_t digit = c - '0';
                if (value > (INT64_MAX - digit) / 10)
                {
                    ok = false;
                    break;
                }
                value = value * 10 + digit;
            }
            if (negative)
                value = -value;
        }
        if (success != nullptr)
            *success = ok;
        return value;
    }

    int32_t String8::atoi32(bool* success) const
    {
        bool ok = false;
        const int64_t value = atoi64(&ok);
        if (value < INT32_MIN || value > INT32_MAX)
            ok = false;
        if (success != nullptr)
            *success = ok;
        return static_cast<int32_t>(value);
    }

    uint64_t String8::atou64(bool* success) const
    {
        bool ok = false;
        uint64_t value = 0;
        if (m_data != nullptr && m_length > 0)
        {
            ok = true;
            for (uint32_t i = 0; i < m_length; ++i)
            {
                const char c = m_data[i];
                if (c < '0' || c > '9')
                {
                    ok = false;
                    break;
                }
                const uint64_t digit = static_cast<uint64_t>(c - '0');
                if (value > (UINT64_MAX - digit) / 10)
                {
                    ok = false;
                    break;
                }
                value = value * 10 + digit;
            }
        }
        if (success != nullptr)
            *success = ok;
        return value;
    }

    uint32_t String8::atou32(bool* success) const
    {
        bool ok = false;
        const uint64_t value = atou64(&ok);
        if (value > UINT32_MAX)
            ok = false;
        if (success != nullptr)
            *success = ok;
        return static_cast<uint32_t>(value);
    }

    double String8::atof() const
    {
        return std::atof(cStr());
    }

    void String8::serialize(ArchiveMemory& archive)
    {
        uint32_t length = m_length;
        archive.serialize(length);
        if (!archive.isReading())
        {
            archive.serializeBlock8(m_data, length);
            return;
        }
        if (archive.hasError() || length > archive.getRemaining())
        {
            // Refused before allocating: the stored length comes from outside.
            archive.setError();
            clear();
            return;
        }
        if (length == 0)
        {
            clear();
            return;
        }
        prepareBuffer(length, true);
        if (m_capacity < length)
        {
            archive.setError();
            return;
        }
        archive.serializeBlock8(m_data, length);
        if (archive.hasError())
        {
            clear();
            return;
        }
        m_data[length] = 0;
        m_length = length;
    }

    void String8::setExternalBuffer(char* buffer, uint32_t length)
    {
        if (!m_external)
            releaseBuffer();
        m_data = buffer;
        m_capacity = buffer != nullptr ? length : 0;
        m_length = m_capacity;
        m_slot = kNoSlot;
        m_external = true;
    }

    void String8::prepareBuffer(uint32_t n, bool discard)
    {
        if (hasPoolSlot() && !isLiveSlot(m_slot, m_data))
        {
            // The pool went away under this string: the slot is gone with it.
            m_data = nullptr;
            m_capacity = 0;
            m_length = 0;
            m_slot = kNoSlot;
        }
        if (hasPoolSlot())
        {
            if (n <= kSlotCapacity)
            {
                if (discard)
                    clear();
                return;
            }
            char* buffer = newConventionalBuffer(n);
            if (buffer == nullptr)
                return;
            // Copied before the slot goes back, so the slot can be zeroed at once.
            if (discard)
                buffer[0] = 0;
            else
                std::memcpy(buffer, m_data, static_cast<std::size_t>(m_length) + 1);
            const uint32_t length = discard ? 0 : m_length;
            releaseBuffer();
            m_data = buffer;
            m_capacity = n;
            m_length = length;
            return;
        }

        if (m_data == nullptr && n <= kSlotCapacity && allocFromPool())
            return;
        if (m_capacity < n)
        {
            char* buffer = newConventionalBuffer(n);
            if (buffer == nullptr)
                return;
            uint32_t length = 0;
            buffer[0] = 0;
            if (!discard && m_data != nullptr)
            {
                std::memcpy(buffer, m_data, m_length);
                buffer[m_length] = 0;
                length = m_length;
            }
            if (m_external)
                m_data = nullptr;
            else
                releaseBuffer();
            m_data = buffer;
            m_capacity = n;
            m_length = length;
            m_slot = kNoSlot;
            m_external = false;
        }
        if (discard)
            clear();
    }

    bool String8::allocFromPool()
    {
        if (s_records == nullptr || !isOnStack())
            return false;
        const uint32_t thread = ThreadInfo::getThreadEngineIndex();
        if (thread >= kThreadSettingsCount)
            return false;
        PoolRecord& record = s_records[thread];
        if (record.freeList.size() == 0)
            return false;
        const uint32_t index = record.freeList.back();
        record.freeList.pop_back();
        if (index >= record.slotCount)
            return false;
        m_data = record.firstSlot + static_cast<std::size_t>(index) * kSlotBytes;
        m_capacity = kSlotCapacity;
        m_external = false;
        m_slot = (thread << 24) | index;
        clear();
        return true;
    }

    void String8::releaseBuffer()
    {
        if (m_external)
        {
            // Someone else's memory: only forget it.
            m_external = false;
        }
        else if (hasPoolSlot())
        {
            releaseSlot(m_slot, m_data);
        }
        else
        {
            delete[] m_data;
        }
        m_data = nullptr;
        m_capacity = 0;
        m_length = 0;
        m_slot = kNoSlot;
    }

    bool String8::isOnStack() const
    {
        const auto self = reinterpret_cast<std::uintptr_t>(this);
#if defined(__SANITIZE_ADDRESS__)
        // With detect_stack_use_after_return, locals live on ASan's fake stack,
        // far from the real frame: ask ASan whether this object is one of them.
        if (void* fakeStack = __asan_get_current_fake_stack())
        {
            if (__asan_addr_is_in_fake_stack(fakeStack, const_cast<String8*>(this), nullptr, nullptr) != nullptr)
                return true;
        }
#endif
        // The frame address is always on the real stack, unlike an addressed local under ASan.
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        const std::uintptr_t distance = self > frame ? self - frame : frame - self;
        return distance < kOnStackDistance;
    }

    void String8::createPool()
    {
        if (s_records != nullptr)
            return;
        const ThreadSettings* table = getThreadSettingsTable();
        uint64_t totalSlots = 0;
        for (uint32_t i = 0; i < kThreadSettingsCount; ++i)
            totalSlots += table[i].m_smallStringSlotCount;
        if (totalSlots > kSlotIndexMask)
            return;

        char* slab = nullptr;
        if (totalSlots > 0)
        {
            const uint64_t bytes = totalSlots * kSlotBytes;
            slab = static_cast<char*>(Memory::mallocCategory(bytes, MemoryId::ID_STRING_POOL));
            if (slab == nullptr)
                return;
            std::memset(slab, 0, bytes);
        }
        PoolRecord* records = new (MemoryId::ID_STRING_POOL) PoolRecord[kThreadSettingsCount];
        if (records == nullptr)
        {
            Memory::free(slab);
            return;
        }

        char* next = slab;
        for (uint32_t i = 0; i < kThreadSettingsCount; ++i)
        {
            PoolRecord& record = records[i];
            record.threadIndex = i;
            record.slotCount = table[i].m_smallStringSlotCount;
            record.firstSlot = record.slotCount > 0 ? next : nullptr;
            next += static_cast<std::size_t>(record.slotCount) * kSlotBytes;
            record.freeList.reserve(record.slotCount);
            for (uint32_t slot = 0; slot < record.slotCount; ++slot)
                record.freeList.push_back(slot);
            // A record whose list could not be filled hands out nothing.
            if (record.freeList.size() != record.slotCount)
                record.freeList.clear();
            record.mutex.init();
        }
        s_slab = slab;
        s_records = records;
    }

    void String8::destroyPool()
    {
        if (s_records == nullptr)
            return;
        PoolRecord* records = s_records;
        s_records = nullptr;
        for (uint32_t i = 0; i < kThreadSettingsCount; ++i)
            records[i].mutex.destroy();
        delete[] records;
        Memory::free(s_slab);
        s_slab = nullptr;
    }

    bool String8::hasPool()
    {
        return s_records != nullptr;
    }

    void String8::flushPendingSlots()
    {
        if (s_records == nullptr)
            return;
        const uint32_t thread = ThreadInfo::getThreadEngineIndex();
        if (thread >= kThreadSettingsCount)
            return;
        PoolRecord& record = s_records[thread];
        csAutoLock lock(record.mutex);
        for (uint32_t i = 0; i < record.pendingList.size(); ++i)
            record.freeList.push_back(record.pendingList[i]);
        record.pendingList.clear();
    }

    uint32_t String8::getFreeSlotCount(uint32_t threadIndex)
    {
        if (s_records == nullptr || threadIndex >= kThreadSettingsCount)
            return 0;
        return s_records[threadIndex].freeList.size();
    }

    uint32_t String8::getPendingSlotCount(uint32_t threadIndex)
    {
        if (s_records == nullptr || threadIndex >= kThreadSettingsCount)
            return 0;
        PoolRecord& record = s_records[threadIndex];
        csAutoLock lock(record.mutex);
        return record.pendingList.size();
    }

    String8 operator+(const String8& a, const String8& b)
    {
        String8 result(a);
        result += b;
        return result;
    }

    bool IsLessThanFunctor<String8>::operator()(const String8& a, const String8& b) const
    {
        const signed char* left = reinterpret_cast<const signed char*>(a.cStr());
        const signed char* right = reinterpret_cast<const signed char*>(b.cStr());
        while (*left != 0 && *left == *right)
        {
            ++left;
            ++right;
        }
        return *left < *right;
    }

    namespace
    {
        constexpr uint32_t kUtf8Accept = 0;
        constexpr uint32_t kUtf8Reject = 12;

        // Bjoern Hoehrmann's decoder tables: 256 byte classes, then the
        // transitions indexed by state (a multiple of 12) plus class.
        const uint8_t kUtf8Table[] = {
            // 0x00-0x7F
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            // 0x80-0xFF
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
            7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
            8, 8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
            10, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 11, 6, 6, 6, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
            // transitions
            0, 12, 24, 36, 60, 96, 84, 12, 12, 12, 48, 72, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
            12, 0, 12, 12, 12, 12, 12, 0, 12, 0, 12, 12, 12, 24, 12, 12, 12, 12, 12, 24, 12, 24, 12, 12,
            12, 12, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, 12, 12, 12, 24, 12, 12,
            12, 12, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12, 12, 36, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12,
            12, 36, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
        };
        static_assert(sizeof(kUtf8Table) == 256 + 108, "9 states of 12 classes");
    }

    uint32_t utf8DecodeStep(uint32_t* state, uint32_t* codePoint, uint8_t byte)
    {
        const uint32_t type = kUtf8Table[byte];
        *codePoint = *state != kUtf8Accept ? (*codePoint << 6) | (byte & 0x3Fu) : (0xFFu >> type) & byte;
        *state = kUtf8Table[256 + *state + type];
        return *state;
    }

    uint32_t getNextUnicodeChar(const char*& text)
    {
        if (text == nullptr || *text == 0)
            return 0;
        uint32_t state = kUtf8Accept;
        uint32_t codePoint = 0;
        bool first = true;
        for (;;)
        {
            const uint8_t byte = static_cast<uint8_t>(*text++);
            utf8DecodeStep(&state, &codePoint, byte);
            if (state == kUtf8Accept)
                return codePoint;
            if (state == kUtf8Reject)
            {
                // The offending byte may start the next character (a terminator among them).
                if (!first)
                    --text;
                return 0xFFFDu;
            }
            first = false;
        }
    }

    bool isAsciiString(const char* text)
    {
        if (text == nullptr)
            return true;
        for (; *text != 0; ++text)
        {
            if (static_cast<unsigned char>(*text) >= 0x80)
                return false;
        }
        return true;
    }
}
