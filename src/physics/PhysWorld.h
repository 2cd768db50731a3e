#pragma once

namespace TYG
{
    /// The physics world the engine record creates at start-up. Least form: it holds no bodies yet.
    class PhysWorld
    {
    public:
        PhysWorld();
        ~PhysWorld();
        PhysWorld(const PhysWorld&) = delete;
        PhysWorld& operator=(const PhysWorld&) = delete;
    };
}
