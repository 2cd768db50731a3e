// Feeds arbitrary bytes to the world's scene loading as a cooked scene file: actors and their
// components read through the game interface's factories, sub-scenes (a holder naming
// "pieces/piece.isc" gets the input again, down to the nesting limit), then the world's
// onLoaded, where actors take their templates, and its finalised load. Whatever the bytes, the
// load must leave no scene copy or open file behind, and the world, unloaded and deleted as the
// engine does it, must give back every template its actors took.

#include "GameFuzzEnv.h"
#include "../tests/fixtures/GameDataFiles.h"

#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/SceneLoading.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kLevel = "maps/level.isc";
    constexpr const char* kPiece = "pieces/piece.isc";
    // Served with one of each engine component template; the seeds' actors name it.
    constexpr const char* kActorTemplate = "world/actors/fuzz.tpl";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::GameEnv* s_env = [] {
        Fuzz::prepareEngineThread();
        auto* env = new Fuzz::GameEnv;
        env->files.put(kActorTemplate, Test::engineActorTemplateFile());
        return env;
    }();
    // Cooked levels run to a few hundred kilobytes, but every kind of record fits in far less.
    if (size == 0 || size > (64u << 10))
        return 0;

    s_env->files.put(kPiece, std::vector<unsigned char>(data, data + size));
    World* world = new World;
    LoadWorldInfo info;
    info.m_path = Path(kLevel);
    info.m_world = world;
    info.m_data = ArchiveMemory(data, static_cast<unsigned int>(size));
    loadSceneForWorld(info);
    Fuzz::check(world->getFirstScene() != nullptr && world->getFirstScene()->getPath() == info.m_path,
                "the world did not get its scene");
    Fuzz::check(getSceneArchiveCacheSize() == 0, "scene copies outlived the load");
    Fuzz::check(s_env->files.getOpenCount() == s_env->files.getCloseCount(), "a scene file was not closed");

    // The world's life after the loader, as the world manager and the loader lead it: the
    // finalised load, the unload of its resources, then the root scene destroyed and deleted.
    world->finalizeLoad();
    do
        world->stepUnloadResources();
    while (world->isFinalizedLoad() || world->isStepRunning());
    world->destroyFirstScene();
    delete world;

    TemplateDatabase& templates = s_env->templates;
    templates.flushPendingReleases();
    // The one template served is sound: every actor that took it gave it back.
    Fuzz::check(templates.getTemplateCount() == 0, "a template outlived the world");
    return 0;
}
