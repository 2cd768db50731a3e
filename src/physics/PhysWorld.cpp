#include "physics/PhysWorld.h"

namespace TYG
{
    PhysWorld::PhysWorld() = default;
    PhysWorld::~PhysWorld() = default;
}
