#pragma once

#include "ContentFile.h"

#include <cstdint>
#include <map>
#include <string>

namespace TYG::DataKit
{
    /// Readable names for the numbers the data uses as ids: "name number" lines.
    class IdTable
    {
    public:
        /// False (error set) on a malformed line or a name given twice.
        bool load(const ContentFile& file, std::string& error);
        /// A name of the table, else a decimal or 0x-prefixed number; false for anything else.
        bool resolve(const std::string& word, int64_t& value) const;

    private:
        std::map<std::string, int64_t> m_names;
    };
}
