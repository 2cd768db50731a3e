#include "ShaderPacker.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace TYG::DataKit
{
    namespace
    {
        constexpr uint64_t kOwnReference = ~uint64_t(0);
        constexpr uint32_t kEntryShift = 56;

        bool isIdentifierChar(char c)
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        }

        void putU32(std::vector<uint8_t>& out, uint32_t value)
        {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }

        void putU64(std::vector<uint8_t>& out, uint64_t value)
        {
            for (int i = 0; i < 8; ++i)
                out.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }

        struct Record
        {
            uint64_t reference = kOwnReference;
            std::string text; // empty for a share
        };

        bool packStage(const ShaderPackGroup& group, const std::vector<ShaderPackEntry>& entries,
                       std::vector<uint8_t>& out, std::string& error)
        {
            const uint64_t allDefines =
                group.defines.size() >= 64 ? ~uint64_t(0) : (uint64_t(1) << group.defines.size()) - 1;
            std::map<uint64_t, Record> records; // ordered: the same bytes every run
            for (size_t index = 0; index < entries.size(); ++index)
            {
                const ShaderPackEntry& entry = entries[index];
                const uint64_t used = ShaderPacker::getUsedDefines(entry.text, group.defines);
                const uint64_t entryBits = uint64_t(index) << kEntryShift;
                for (uint64_t mask : entry.variants)
                {
                    if ((mask & ~allDefines) != 0)
                    {
                        error = entry.name + ": a variant names a define the group does not have";
                        return false;
                    }
                    const uint64_t effective = mask & used;
                    Record& own = records[entryBits | effective];
                    own.reference = kOwnReference;
                    own.text = ShaderPacker::makeVariantText(entry.text, group.defines, effective);
                    if (effective != mask)
                        records[entryBits | mask] = Record{entryBits | effective, std::string()};
                }
            }
            putU32(out, static_cast<uint32_t>(records.size()));
            for (const auto& [key, record] : records)
            {
                putU64(out, key);
                putU64(out, record.reference);
                putU64(out, record.text.size());
                out.insert(out.end(), record.text.begin(), record.text.end());
            }
            return true;
        }

        void putNames(std::vector<uint8_t>& out, const std::vector<std::string>& names)
        {
            putU32(out, static_cast<uint32_t>(names.size()));
            for (size_t i = 0; i < names.size(); ++i)
            {
                putU32(out, static_cast<uint32_t>(i)); // the engine skips it; the position helps a reader of dumps
                putU32(out, static_cast<uint32_t>(names[i].size()));
                out.insert(out.end(), names[i].begin(), names[i].end());
            }
        }

        std::vector<std::string> entryNames(const std::vector<ShaderPackEntry>& entries)
        {
            std::vector<std::string> names;
            for (const ShaderPackEntry& entry : entries)
                names.push_back(entry.name);
            return names;
        }

        bool readText(const std::string& path, std::string& text)
        {
            std::ifstream file(path, std::ios::binary);
            if (!file)
                return false;
            std::ostringstream bytes;
            bytes << file.rdbuf();
            text = bytes.str();
            return true;
        }

        // The bits of the names of list, split at separator.
        bool maskOfNames(const std::string& list, char separator, const std::vector<std::string>& defines,
                         uint64_t& mask, std::string& error)
        {
            std::stringstream parts(list);
            std::string name;
            while (std::getline(parts, name, separator))
            {
                auto it = std::find(defines.begin(), defines.end(), name);
                if (it == defines.end())
                {
                    error = "unknown define " + name;
                    return false;
                }
                mask |= uint64_t(1) << (it - defines.begin());
            }
            return true;
        }

        // Every subset of the bits of set, counting up through them only.
        bool expandSubsets(uint64_t set, const std::string& token, std::vector<uint64_t>& variants, std::string& error)
        {
            if (static_cast<uint32_t>(std::popcount(set)) > ShaderPacker::kMaxExpandedDefines)
            {
                error = "\"" + token + "\" with too many defines";
                return false;
            }
            uint64_t mask = 0;
            do
            {
                variants.push_back(mask);
                mask = (mask - set) & set;
            } while (mask != 0);
            return true;
        }

        // used: the defines the entry's text names.
        // Lines `#include "FILE"` (FILE relative to folder) are replaced by the file's text, itself
        // expanded, so entries share their common code; GLSL ES has no include of its own.
        bool expandIncludes(std::string& text, const std::string& folder, int depth, std::string& error)
        {
            constexpr int kMaxDepth = 8;
            const std::string directive = "#include \"";
            size_t at = 0;
            while ((at = text.find(directive, at)) != std::string::npos)
            {
                if (at != 0 && text[at - 1] != '\n')
                {
                    at += directive.size();
                    continue;
                }
                const size_t nameStart = at + directive.size();
                const size_t nameEnd = text.find('"', nameStart);
                const size_t lineEnd = text.find('\n', nameStart);
                if (nameEnd == std::string::npos || (lineEnd != std::string::npos && nameEnd > lineEnd))
                {
                    error = "an include without its closing quote";
                    return false;
                }
                const std::string name = text.substr(nameStart, nameEnd - nameStart);
                std::string included;
                if (depth >= kMaxDepth)
                {
                    error = "includes nested too deep at " + name;
                    return false;
                }
                if (!readText(folder + name, included))
                {
                    error = "cannot read " + folder + name;
                    return false;
                }
                if (!expandIncludes(included, folder, depth + 1, error))
                    return false;
                const size_t replaced = (lineEnd == std::string::npos ? text.size() : lineEnd) - at;
                text.replace(at, replaced, included);
                at += included.size();
            }
            return true;
        }

        bool parseVariant(const std::string& token, const std::vector<std::string>& defines, uint64_t used,
                          std::vector<uint64_t>& variants, std::string& error)
        {
            if (token == "-")
            {
                variants.push_back(0);
                return true;
            }
            if (token == "*")
            {
                if (defines.size() > ShaderPacker::kMaxExpandedDefines)
                {
                    error = "\"*\" with too many defines";
                    return false;
                }
                for (uint64_t mask = 0; mask < (uint64_t(1) << defines.size()); ++mask)
                    variants.push_back(mask);
                return true;
            }
            if (token == "*named")
                return expandSubsets(used, token, variants, error);
            if (token[0] == '*')
            {
                // "*A,B,C": every combination of the listed defines; those the text never names
                // become shares of the text without them.
                uint64_t listed = 0;
                return maskOfNames(token.substr(1), ',', defines, listed, error) &&
                       expandSubsets(listed, token, variants, error);
            }
            uint64_t mask = 0;
            if (!maskOfNames(token, '+', defines, mask, error))
                return false;
            variants.push_back(mask);
            return true;
        }
    }

    std::string ShaderPacker::getFileName(const std::string& groupName)
    {
        std::string name = groupName;
        for (char& c : name)
        {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return name + ".fxb";
    }

    uint64_t ShaderPacker::getUsedDefines(const std::string& text, const std::vector<std::string>& defines)
    {
        uint64_t used = 0;
        for (size_t i = 0; i < defines.size() && i < 64; ++i)
        {
            const std::string& name = defines[i];
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            {
                const bool startsWord = at == 0 || !isIdentifierChar(text[at - 1]);
                const size_t after = at + name.size();
                const bool endsWord = after == text.size() || !isIdentifierChar(text[after]);
                if (startsWord && endsWord)
                {
                    used |= uint64_t(1) << i;
                    break;
                }
            }
        }
        return used;
    }

    std::string ShaderPacker::makeVariantText(const std::string& text, const std::vector<std::string>& defines,
                                              uint64_t mask)
    {
        // #version must stay the first line of a shader.
        size_t bodyStart = 0;
        if (text.rfind("#version", 0) == 0)
        {
            const size_t end = text.find('\n');
            bodyStart = end == std::string::npos ? text.size() : end + 1;
        }
        std::string result = text.substr(0, bodyStart);
        if (bodyStart != 0 && result.back() != '\n')
            result += '\n';
        for (size_t i = 0; i < defines.size() && i < 64; ++i)
        {
            if ((mask >> i) & 1)
                result += "#define " + defines[i] + " 1\n";
        }
        result += text.substr(bodyStart);
        return result;
    }

    bool ShaderPacker::pack(const ShaderPackGroup& group, std::vector<uint8_t>& out, std::string& error)
    {
        if (group.defines.size() > kMaxDefines)
        {
            error = group.name + ": more than 56 defines would overlap the entry index of the keys";
            return false;
        }
        if (group.vertexEntries.size() > kMaxEntries || group.pixelEntries.size() > kMaxEntries)
        {
            error = group.name + ": more than 255 entries of a stage";
            return false;
        }
        out.clear();
        if (!packStage(group, group.vertexEntries, out, error) || !packStage(group, group.pixelEntries, out, error))
            return false;
        putNames(out, entryNames(group.vertexEntries));
        putNames(out, entryNames(group.pixelEntries));
        putNames(out, group.defines);
        return true;
    }

    bool ShaderPacker::readDescription(const std::string& path, ShaderPackGroup& group, std::string& error)
    {
        std::string description;
        if (!readText(path, description))
        {
            error = "cannot read " + path;
            return false;
        }
        const size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        group = ShaderPackGroup();
        group.name = slash == std::string::npos ? path : path.substr(slash + 1);

        std::istringstream lines(description);
        std::string line;
        int lineNumber = 0;
        while (std::getline(lines, line))
        {
            ++lineNumber;
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string kind;
            if (!(words >> kind))
                continue;
            const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
            if (kind == "define")
            {
                std::string name;
                if (!(words >> name))
                {
                    error = where + "define without a name";
                    return false;
                }
                group.defines.push_back(name);
                continue;
            }
            if (kind != "vertex" && kind != "pixel")
            {
                error = where + "unknown line " + kind;
                return false;
            }
            ShaderPackEntry entry;
            std::string file;
            if (!(words >> entry.name >> file))
            {
                error = where + "an entry needs a name and a file";
                return false;
            }
            if (!readText(folder + file, entry.text))
            {
                error = where + "cannot read " + folder + file;
                return false;
            }
            if (!expandIncludes(entry.text, folder, 0, error))
            {
                error = where + error;
                return false;
            }
            const uint64_t used = getUsedDefines(entry.text, group.defines);
            std::string token;
            while (words >> token)
            {
                if (!parseVariant(token, group.defines, used, entry.variants, error))
                {
                    error = where + error;
                    return false;
                }
            }
            if (entry.variants.empty())
                entry.variants.push_back(0);
            (kind == "vertex" ? group.vertexEntries : group.pixelEntries).push_back(entry);
        }
        return true;
    }
}
