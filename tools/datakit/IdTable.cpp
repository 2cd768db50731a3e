#include "IdTable.h"

namespace TYG::DataKit
{
    bool IdTable::load(const ContentFile& file, std::string& error)
    {
        for (const ContentFile::Line& line : file.getLines())
        {
            int64_t value = 0;
            if (line.words.size() != 2 || !parseInteger(line.words[1], value))
            {
                error = file.where(line, "expected: NAME NUMBER");
                return false;
            }
            if (!m_names.emplace(line.words[0], value).second)
            {
                error = file.where(line, "the name '" + line.words[0] + "' is given twice");
                return false;
            }
        }
        return true;
    }

    bool IdTable::resolve(const std::string& word, int64_t& value) const
    {
        const auto it = m_names.find(word);
        if (it != m_names.end())
        {
            value = it->second;
            return true;
        }
        return parseInteger(word, value);
    }
}
