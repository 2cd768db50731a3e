#pragma once

#include "core/string/String8.h"

namespace TYG
{
    class ArchiveMemory;

    /// One localised text of one language.
    class LocText
    {
    public:
        String8 getText() const { return m_text; }
        void setText(const String8& text) { m_text = text; }

        /// The string form: u32 byte count, then the bytes.
        void serialize(ArchiveMemory& archive);

    private:
        String8 m_text;
    };
}
