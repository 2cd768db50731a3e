#pragma once

namespace TYG
{
    /// The adapter's shader groups. Least form: the adapter owns one; loading comes with the shaders.
    class GFXAdapter_shaderManager
    {
    public:
        GFXAdapter_shaderManager() = default;
        GFXAdapter_shaderManager(const GFXAdapter_shaderManager&) = delete;
        GFXAdapter_shaderManager& operator=(const GFXAdapter_shaderManager&) = delete;

        /// Unloads every group; nothing is loaded yet.
        void unloadAllShaders() {}
    };
}
