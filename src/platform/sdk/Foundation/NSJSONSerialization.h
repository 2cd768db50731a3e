#pragma once

#include <map>
#include <optional>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the platform's JSON reader, as far as the layer needs it: whether a text
    /// is one well-formed JSON value, and the text members of a top-level object.
    class NSJSONSerialization
    {
    public:
        using TextMembers = std::map<std::string, std::string>;

        /// Nothing when the text is not exactly one JSON value. Members that are not text are
        /// left out; escapes other than \" \\ \/ \b \f \n \r \t keep their backslash form.
        static std::optional<TextMembers> topLevelTextMembers(const std::string& text);
    };
}
