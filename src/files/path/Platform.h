#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// Platform that cooked data targets: an index into one static table of numbers
    /// and names. The running platform is "IOS" (number 10).
    class Platform
    {
    public:
        static constexpr uint32_t kInvalid = 0xFFFFFFFFu;
        static constexpr uint32_t kCount = 12;
        static constexpr uint32_t kIOS = 10;

        struct TableEntry
        {
            uint32_t number;
            String8 name;
        };

        /// The invalid platform.
        Platform() = default;
        /// The first entry with that number; the invalid platform when none has it.
        explicit Platform(uint32_t number);

        /// The table (built on first use) and its 12 platforms; the end marker follows them
        /// but is not counted. Either pointer may be null.
        static void getTable(const TableEntry** entries, uint32_t* count);
        static Platform getCurrentPlatform() { return Platform(kIOS); }

        bool isValid() const { return m_index != kInvalid; }
        /// kInvalid for the invalid platform.
        uint32_t getIndex() const { return m_index; }
        /// The entry's number; kInvalid for the invalid platform.
        uint32_t getId() const;
        /// "" for the invalid platform.
        const String8& getName() const;

        bool operator==(uint32_t number) const { return getId() == number; }
        bool operator!=(uint32_t number) const { return getId() != number; }

        /// The number as u32; a number no entry has reads as the invalid platform.
        void serialize(ArchiveMemory& archive);

    private:
        uint32_t m_index = kInvalid; // table index, or kInvalid
    };
}
