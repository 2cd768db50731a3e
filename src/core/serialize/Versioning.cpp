#include "core/serialize/Versioning.h"

namespace TYG
{
    uint32_t Versioning::engineDataVersion = 0;
}
