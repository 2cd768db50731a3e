#include "application/Config.h"

namespace TYG
{
    // Out of line: the record's strings and vectors are built and freed in one place.
    Config::Config() = default;
    Config::~Config() = default;
}
