#include "files/path/Platform.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    namespace
    {
        // The last entry ends the table: its number is the invalid one, so no search matches it.
        struct PlatformTable
        {
            Platform::TableEntry entries[Platform::kCount + 1] = {
                {0, "PC"},      {1, "X360"},    {2, "PS3"},     {3, "CTR"},   {4, "WII"},
                {5, "EMUWII"},  {6, "VITA"},    {7, "WIIU"},    {8, "ORBIS"}, {9, "DURANGO"},
                {10, "IOS"},    {11, "ANDROID"}, {Platform::kInvalid, ""},
            };
        };

        const PlatformTable& table()
        {
            static const PlatformTable s_table;
            return s_table;
        }
    }

    Platform::Platform(uint32_t number)
    {
        const TableEntry* entries = table().entries;
        for (uint32_t i = 0; entries[i].number != kInvalid; ++i)
        {
            if (entries[i].number == number)
            {
                m_index = i;
                return;
            }
        }
    }

    void Platform::getTable(const TableEntry** entries, uint32_t* count)
    {
        if (entries != nullptr)
            *entries = table().entries;
        if (count != nullptr)
            *count = kCount;
    }

    uint32_t Platform::getId() const
    {
        return isValid() ? table().entries[m_index].number : kInvalid;
    }

    const String8& Platform::getName() const
    {
        return table().entries[isValid() ? m_index : kCount].name;
    }

    void Platform::serialize(ArchiveMemory& archive)
    {
        uint32_t number = getId();
        archive.serialize(number);
        if (archive.isReading())
            *this = Platform(number);
    }
}
