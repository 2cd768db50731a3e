#pragma once

#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class Path;
    class ArchiveMemory;
    class LoadWorldInfo;

    /// Sub-scenes one load (of a world, or of a holder's scene) may make, down every level:
    /// each holder gets a scene of its own, so a file holding itself twice would double them
    /// at every level down to the nesting limit. Holders past it are left without a scene.
    constexpr uint32_t kMaxSubScenesPerLoad = 4096;

    /// A new scene named "<file name without extension>_<n>" (n counts scenes made since
    /// start-up), with the path and world set; not yet in the world's scene list. Any thread.
    Scene* createSceneForPath(const Path& path, World* world);
    /// Builds and reads the world's root scene and its sub-scenes, then adds it to the world.
    /// Loader thread. A missing file leaves an empty scene in the world.
    void loadSceneForWorld(LoadWorldInfo& info);
    /// Reads the scene (from the archive cache or the file), then its sub-scene actors'
    /// scenes recursively; the holder, when given, takes the scene once it was read.
    /// False when this scene or any sub-scene failed.
    bool loadSceneFile(const Path& path, Scene* scene, SubSceneActor* holder);
    /// Like loadSceneFile but the scene's bytes come from the caller; no holder.
    bool loadSceneFromArchive(const Path& path, ArchiveMemory& data, Scene* scene);
    /// Reads only this scene, from the cache or the cooked file; size gets the file's length.
    bool readSceneFile(const Path& path, Scene* scene, uint32_t& size);
    /// Destroys every cached scene copy. Loader thread.
    void clearSceneArchiveCache();
    /// Number of scene copies in the archive cache.
    uint32_t getSceneArchiveCacheSize();
    /// Scenes created by createSceneForPath since start-up.
    uint32_t getSceneCounter();
}
