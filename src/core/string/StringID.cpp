#include "core/string/StringID.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"

namespace TYG
{
    StringID::StringID(const String8& text)
    {
        setStr(text.cStr(), text.getLen());
    }

    void StringID::serialize(ArchiveMemory& ar)
    {
        ar.serialize(m_id);
    }

    const String8& StringID::getDebugString() const
    {
        return String8::emptyString;
    }
}
