#include "adapters/Adapter_WWISE/Adapter_WWISE.h"

namespace TYG
{
    Adapter_WWISE::Adapter_WWISE() = default;
    Adapter_WWISE::~Adapter_WWISE() = default;
}
