#pragma once

namespace TYG
{
    class AABB;

    /// The fog boxes of the frame. Least form: no box, so nothing is ever in one.
    class FogManager
    {
    public:
        FogManager() = default;
        FogManager(const FogManager&) = delete;
        FogManager& operator=(const FogManager&) = delete;

        /// Marks which fog boxes the object's box touches; there are none yet.
        void computeFogBoxObjectVisibility(const AABB&) {}
    };
}
