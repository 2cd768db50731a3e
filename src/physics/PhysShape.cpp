#include "physics/PhysShape.h"

namespace TYG
{
    // Out of line so the class's virtual table has one home.
    PhysShape::~PhysShape() = default;
}
