#pragma once

namespace TYG
{
    class PhysShape;
}
