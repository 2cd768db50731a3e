#pragma once

#include "files/file/WatchDirectoryListener.h"

namespace TYG
{
    class GFX_MATERIAL;
    class GFXMaterialShader_Template;
    class Path;

    /// The one door through which materials take and give back shader templates. Holds no
    /// state: the template database counts and locks.
    class GFXMaterialShaderManager : public WatchDirectoryListener
    {
    public:
        ~GFXMaterialShaderManager() override = default;

        /// Built once, on first use, even when first called from two threads.
        static GFXMaterialShaderManager& getInstance();

        /// The path's template with one reference taken; null for an empty path, without a
        /// template database, or when the file is missing, broken or of another class.
        const GFXMaterialShader_Template* requestShader(const Path& path);
        /// Gives one reference back; null and the default template are ignored, so callers
        /// release unconditionally. Returns its argument.
        const GFXMaterialShader_Template* releaseShader(const GFXMaterialShader_Template* shader);

        // Shader templates are not reloaded while the game runs: these hooks do nothing.
        void registerForHotReload(GFX_MATERIAL*) {}
        void unregisterForHotReload(GFX_MATERIAL*) {}
    };
}
