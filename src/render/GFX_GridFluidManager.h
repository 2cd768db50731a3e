#pragma once

namespace TYG
{
    /// Grid fluids. This engine draws none, so the manager keeps no state.
    class GFX_GridFluidManager
    {
    public:
        GFX_GridFluidManager() = default;
        GFX_GridFluidManager(const GFX_GridFluidManager&) = delete;
        GFX_GridFluidManager& operator=(const GFX_GridFluidManager&) = delete;

        void clearFluidPrimitiveList() {}
        void releaseAllTargets() {}
        /// Reports success: there is no shader to load.
        bool loadShader() { return true; }
        bool releaseShader() { return true; }
    };
}
