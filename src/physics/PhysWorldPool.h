#pragma once

#include <cstdint>

namespace TYG
{
    class PhysCollidable;

    /// One block of pooled objects of the physics world; a plain record kept by value.
    struct PhysWorldPool
    {
        PhysCollidable* m_objects = nullptr; // first of the block's objects (an array of one class)
        uint32_t m_freeCount = 0;
        uint32_t m_id = 0; // carried by each of its objects
        PhysCollidable* m_freeHead = nullptr;
        PhysCollidable* m_freeTail = nullptr;
    };
}
