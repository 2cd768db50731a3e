#pragma once

#include <map>
#include <optional>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the platform's JSON reader, as far as the layer needs it: whether a text
    /// is one well-formed JSON value, and the text members of a top-level object. Parsed by
    /// the engine's JSON reader (online::JsonReader), so the tree has one JSON parser.
    class NSJSONSerialization
    {
    public:
        using TextMembers = std::map<std::string, std::string>;

        /// Nothing when the text is not exactly one JSON value or nests deeper than 64. Members
        /// that are not text are left out; \u escapes are decoded to UTF-8.
        static std::optional<TextMembers> topLevelTextMembers(const std::string& text);
    };
}
