#include "ContentFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace TYG::DataKit
{
    bool ContentFile::read(const std::string& hostPath, std::string& error)
    {
        std::ifstream in(hostPath, std::ios::binary);
        if (!in)
        {
            error = hostPath + ": cannot be read";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        readText(hostPath, text.str());
        return true;
    }

    void ContentFile::readText(const std::string& name, const std::string& text)
    {
        m_name = name;
        m_lines.clear();
        std::istringstream in(text);
        std::string raw;
        uint32_t number = 0;
        while (std::getline(in, raw))
        {
            ++number;
            const size_t comment = raw.find('#');
            if (comment != std::string::npos)
                raw.resize(comment);
            Line line;
            line.number = number;
            std::istringstream words(raw);
            std::string word;
            while (words >> word)
                line.words.push_back(word);
            if (!line.words.empty())
                m_lines.push_back(line);
        }
    }

    std::string ContentFile::where(const Line& line, const std::string& message) const
    {
        return m_name + ":" + std::to_string(line.number) + ": " + message;
    }

    bool parseInteger(const std::string& word, int64_t& value)
    {
        if (word.empty())
            return false;
        errno = 0;
        char* end = nullptr;
        const long long parsed = std::strtoll(word.c_str(), &end, 0);
        if (errno != 0 || end == word.c_str() || *end != '\0')
            return false;
        value = parsed;
        return true;
    }

    bool parseFloat(const std::string& word, float& value)
    {
        if (word.empty())
            return false;
        errno = 0;
        char* end = nullptr;
        const float parsed = std::strtof(word.c_str(), &end);
        if (errno != 0 || end == word.c_str() || *end != '\0' || !std::isfinite(parsed))
            return false;
        value = parsed;
        return true;
    }
}
