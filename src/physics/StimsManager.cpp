#include "physics/StimsManager.h"

namespace TYG
{
    StimsManager::StimsManager() = default;
    StimsManager::~StimsManager() = default;
}
