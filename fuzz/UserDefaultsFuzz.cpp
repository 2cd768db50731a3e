// Feeds arbitrary bytes to the user-defaults file reader. Whatever it keeps must survive the
// writer and come back the same: a value that changed on the way would change the player's
// settings at the next start.

#include "FuzzSupport.h"

#include "platform/sdk/Foundation/NSUserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace TYG;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file holds a few dozen short lines.
    if (size > (64u << 10))
        return 0;

    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    const Sdk::NSUserDefaults::Values values = Sdk::NSUserDefaults::readValues(file);
    for (const auto& [key, value] : values)
        Fuzz::check(!key.empty(), "an empty key read");

    std::ostringstream written;
    Sdk::NSUserDefaults::writeValues(written, values);
    std::istringstream again(written.str());
    Fuzz::check(Sdk::NSUserDefaults::readValues(again) == values, "values changed through a write and a read");
    return 0;
}
