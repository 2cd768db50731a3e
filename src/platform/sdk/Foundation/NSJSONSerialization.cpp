#include "platform/sdk/Foundation/NSJSONSerialization.h"

#include "online/json/JsonReader.h"

#include <cstdint>

namespace TYG::Sdk
{
    namespace
    {
        constexpr int kMaxDepth = 64; // deeper documents are refused, as the platform's reader does

        // cJSON takes every control character for white space and lets them through inside
        // strings; JSON (and the platform's reader) allows only tab, line feed and carriage
        // return, and only between values.
        bool hasStrayControlCharacter(const std::string& text)
        {
            bool inString = false;
            for (size_t i = 0; i < text.size(); ++i)
            {
                const unsigned char c = static_cast<unsigned char>(text[i]);
                if (c < 0x20 && (inString || (c != '\t' && c != '\n' && c != '\r')))
                    return true;
                if (!inString)
                    inString = c == '"';
                else if (c == '\\')
                    ++i; // the escaped character; a bad escape fails the parse anyway
                else if (c == '"')
                    inString = false;
            }
            return false;
        }

        bool isWithinDepth(const online::JsonReader& node, int depth)
        {
            if (depth > kMaxDepth)
                return false;
            for (const online::JsonReader& child : node.getChildren())
            {
                if (!isWithinDepth(child, depth + 1))
                    return false;
            }
            return true;
        }
    }

    std::optional<NSJSONSerialization::TextMembers> NSJSONSerialization::topLevelTextMembers(const std::string& text)
    {
        if (text.size() > UINT32_MAX || hasStrayControlCharacter(text))
            return std::nullopt;
        const online::JsonReader root(text.data(), static_cast<uint32_t>(text.size()));
        if (!root.isValid() || !isWithinDepth(root, 0))
            return std::nullopt;
        TextMembers members;
        if (!root.isObject())
            return members;
        // A name given twice keeps its last text.
        for (const online::JsonReader& member : root.getChildren())
        {
            if (member.isString())
                members[member.getName().cStr()] = member.getString().cStr();
        }
        return members;
    }
}
