#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// One UV animation of a material; the draw path turns it into a UV transform each time
    /// the material is applied. Components set the fields directly.
    class GFX_UVANIM
    {
    public:
        enum : uint32_t
        {
            kFlagScroll = 0x1,
            kFlagRotate = 0x2,
            kFlagForceTransform = 0x4, // apply the transform although nothing animates
            kFlagFrozen = 0x8,
        };

        /// lastFrame starts at the engine's frame counter (0 without the engine).
        GFX_UVANIM();

        /// Runtime state (lastFrame, scroll) is not compared.
        bool operator==(const GFX_UVANIM& other) const
        {
            return offset == other.offset && shaderScale == other.shaderScale && pivot == other.pivot &&
                   flags == other.flags && scrollSpeed == other.scrollSpeed && rotationSpeed == other.rotationSpeed &&
                   rotation == other.rotation && tiling == other.tiling;
        }
        bool operator!=(const GFX_UVANIM& other) const { return !(*this == other); }

        // Stepped in place by the draw path even through a const material: a material shared by
        // several primitives advances once per frame.
        mutable uint32_t lastFrame = 0; // engine frame of the last step
        mutable Vec2d scroll = Vec2d(0.0f, 0.0f); // accumulated, kept within (-8, 8) per axis
        Vec2d pivot = Vec2d(0.0f, 0.0f);
        Vec2d shaderScale = Vec2d(1.0f, 1.0f); // handed to the shader beside the transform
        Vec2d offset = Vec2d(0.0f, 0.0f);
        uint32_t flags = 0; // kFlag*; 0 means no animation at all
        Vec2d scrollSpeed = Vec2d(0.0f, 0.0f); // UV units per second
        float rotationSpeed = 0.0f; // radians per second
        mutable float rotation = 0.0f; // radians, accumulated
        Vec2d tiling = Vec2d(1.0f, 1.0f);
    };
}
