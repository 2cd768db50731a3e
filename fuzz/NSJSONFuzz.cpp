// Feeds arbitrary text to the platform stand-in's JSON reader, which reads HTTP responses.
// Malformed text must give nothing; a parsed document gives text members only of a top-level
// object, each read back whole.

#include "FuzzSupport.h"

#include "platform/sdk/Foundation/NSJSONSerialization.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace TYG;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        Fuzz::prepareEngineThread();
        return true;
    }();
    (void)s_ready;
    // Responses that reach it are small; the parser's cost grows with the text.
    if (size > (64u << 10))
        return 0;

    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto members = Sdk::NSJSONSerialization::topLevelTextMembers(text);
    if (!members)
        return 0;
    // Nothing is made up: the document's first non-space character opens what was read.
    const size_t first = text.find_first_not_of(" \t\r\n");
    Fuzz::check(first != std::string::npos, "a document of white space parsed");
    Fuzz::check(members->empty() || text[first] == '{', "members read from a document that is not an object");
    return 0;
}
