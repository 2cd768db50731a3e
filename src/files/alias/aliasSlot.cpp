#include "files/alias/aliasSlot.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    uint32_t s_aliasFileVersion = 1;

    aliasSlot& aliasSlot::operator=(const aliasSlot& other)
    {
        if (this != &other)
        {
            text = other.text;
            path = other.path;
            extra = other.extra;
        }
        return *this;
    }

    void serializeValue(aliasSlot& slot, ArchiveMemory& archive)
    {
        slot.text.serialize(archive);
        slot.path.serialize(archive);
        if (s_aliasFileVersion > 0)
            archive.serialize(slot.extra);
    }
}
