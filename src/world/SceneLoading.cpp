#include "world/SceneLoading.h"

#include "application/LogMessage.h"
#include "core/containers/Map.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "world/Actor.h"
#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"

#include <atomic>
#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kReadPass = CSerializerObject::kFlagLoad;
        constexpr uint32_t kWritePass = CSerializerObject::kFlagSave;
        // Cooked scene files are far below this; a larger length is bad data, not a scene.
        constexpr uint64_t kMaxSceneFileBytes = 0x40000000u;

        // Serialized copies of the scenes read during one world load, by path id. Loader
        // thread only, so unlocked.
        map<StringID, ArchiveMemory*>& archiveCache()
        {
            static map<StringID, ArchiveMemory*> s_cache;
            return s_cache;
        }

        std::atomic<uint32_t> s_sceneCounter{0};

        ArchiveMemory* findCached(const Path& path)
        {
            map<StringID, ArchiveMemory*>& cache = archiveCache();
            auto it = cache.find(path.getStringID());
            return it != cache.end() ? it->second : nullptr;
        }

        /// Reads the scene's fields from data; on malformed data the scene is emptied again so
        /// that a half-read object never goes further.
        bool deserializeScene(ArchiveMemory& data, Scene* scene, const Path& path)
        {
            data.rewindForReading();
            CSerializerObjectBinary serializer;
            serializer.Init(&data, false);
            scene->Serialize(&serializer, kReadPass);
            if (!serializer.hasError())
                return true;
            scene->clearContents();
            String8 text;
            path.getString(text);
            logMessage("Scene '%s': malformed scene data, left empty", text.cStr());
            return false;
        }

        void cacheScene(const Path& path, Scene* scene, uint32_t sizeHint)
        {
            map<StringID, ArchiveMemory*>& cache = archiveCache();
            const StringID id = path.getStringID();
            if (cache.find(id) != cache.end())
                return;
            ArchiveMemory* archive = new (MemoryId::ID_DATA_OBJECTS) ArchiveMemory(false);
            if (archive == nullptr)
                return;
            if (sizeHint != 0)
                archive->reserve(static_cast<int>(sizeHint));
            CSerializerObjectBinary serializer;
            serializer.Init(archive, false);
            scene->Serialize(&serializer, kWritePass);
            if (serializer.hasError())
            {
                // A copy that cannot be read back would give later users a broken scene.
                delete archive;
                return;
            }
            cache[id] = archive;
        }

        /// What is left of one load's sub-scene allowance.
        struct SubSceneBudget
        {
            uint32_t left = kMaxSubScenesPerLoad;
            bool reported = false;
        };

        bool loadSceneFileAtDepth(const Path& path, Scene* scene, SubSceneActor* holder, uint32_t depth,
                                  SubSceneBudget& budget);

        /// False, logged once per load, when the load has made all the sub-scenes it may.
        bool takeSubScene(SubSceneBudget& budget, const Scene* scene)
        {
            if (budget.left != 0)
            {
                --budget.left;
                return true;
            }
            if (!budget.reported)
            {
                budget.reported = true;
                String8 text;
                scene->getPath().getString(text);
                logMessage("Scene '%s': more than %u sub-scenes in one load, the rest not loaded", text.cStr(),
                           kMaxSubScenesPerLoad);
            }
            return false;
        }

        /// Loads the sub-scene of every sub-scene actor of the scene; false when one failed.
        bool loadSubScenes(Scene* scene, uint32_t depth, SubSceneBudget& budget)
        {
            bool ok = true;
            // A holder's attach may register objects elsewhere but never in this scene's actor
            // list; still, walk a copy so that the loop never depends on it.
            const Scene::ActorList actors = scene->getActors();
            for (uint64_t i = 0; i < actors.size(); ++i)
            {
                Actor* actor = actors[i];
                if (actor == nullptr || !actor->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                    continue;
                SubSceneActor* holder = static_cast<SubSceneActor*>(actor);
                if (!takeSubScene(budget, scene))
                {
                    ok = false;
                    continue;
                }
                Scene* subScene = nullptr;
                if (holder->isSceneEmbeded())
                {
                    subScene = holder->getSubScene();
                    if (subScene == nullptr)
                        continue;
                    subScene->setPath(Path());
                    subScene->setWorld(scene->getWorld()); // as createSceneForPath gives the others
                    holder->setSubScenePath(Path());
                }
                else
                {
                    subScene = createSceneForPath(holder->getSubScenePath(), scene->getWorld());
                    if (subScene == nullptr)
                    {
                        ok = false;
                        continue;
                    }
                }
                const Path subPath = holder->getSubScenePath();
                if (!loadSceneFileAtDepth(subPath, subScene, holder, depth + 1, budget))
                    ok = false;
                // A scene its holder did not take is nobody's: free it here.
                if (!holder->isSceneEmbeded() && holder->getSubScene() != subScene)
                {
                    subScene->clearContents();
                    delete subScene;
                }
            }
            return ok;
        }

        bool loadSceneFileAtDepth(const Path& path, Scene* scene, SubSceneActor* holder, uint32_t depth,
                                  SubSceneBudget& budget)
        {
            // A scene file that holds itself, directly or through others, would recurse forever.
            if (depth > SubSceneActor::kMaxNestingDepth)
            {
                String8 text;
                path.getString(text);
                logMessage("Scene '%s': sub-scenes nested too deep, not loaded", text.cStr());
                return false;
            }
            bool ok = true;
            uint32_t size = 0;
            if (!path.isEmpty())
                ok = readSceneFile(path, scene, size);
            if (!ok)
                return false;
            if (!path.isEmpty())
                cacheScene(path, scene, size);
            ok = loadSubScenes(scene, depth, budget);
            // Also for an embedded scene the holder already has: attaching it joins the
            // holder's world and brings it to the holder's stages.
            if (holder != nullptr && !holder->attachSubScene(scene))
                ok = false;
            return ok;
        }
    }

    Scene* createSceneForPath(const Path& path, World* world)
    {
        // The file name without its folder, cut before its last dot.
        const char* name = path.getBasename();
        const char* dot = std::strrchr(name, '.');
        const String8 stem = dot != nullptr ? String8(name, static_cast<uint32_t>(dot - name)) : String8(name);
        String8 uniqueName;
        const uint32_t number = s_sceneCounter.fetch_add(1);
        uniqueName.setTextFormat("%s_%d", stem.cStr() != nullptr ? stem.cStr() : "", static_cast<int>(number));

        Scene* scene = new (MemoryId::ID_WORLD) Scene;
        if (scene == nullptr)
            return nullptr;
        scene->setUniqueName(uniqueName);
        scene->setPath(path);
        scene->setWorld(world);
        return scene;
    }

    void loadSceneForWorld(LoadWorldInfo& info)
    {
        World* world = info.m_world;
        if (world == nullptr)
            return;
        clearSceneArchiveCache();
        Scene* scene = createSceneForPath(info.m_path, world);
        if (scene == nullptr)
        {
            clearSceneArchiveCache();
            return;
        }

        FileManager* files = FileManager::getptr();
        if (files != nullptr)
        {
            const Path bundle = files->getBundlePathForFile(info.m_path);
            const bool registered =
                !bundle.isEmpty() && files->registerBundle(bundle, 0, FileManager::BundlePriority_3, nullptr, 0);
            scene->setMustUnregisterBundle(registered);
        }

        // A missing or broken file leaves the scene empty; the world load goes on.
        if (info.m_data.getSize() >= 1)
            loadSceneFromArchive(info.m_path, info.m_data, scene);
        else
            loadSceneFile(info.m_path, scene, nullptr);

        world->addScene(scene);
        if (info.hasFlag(LoadWorldInfo::Flag_CallOnLoaded))
            world->onLoaded();

        Scene::DependencyList empty;
        std::swap(scene->getDependenciesRef(), empty);

        std::atomic_thread_fence(std::memory_order_seq_cst);
        clearSceneArchiveCache();
    }

    bool loadSceneFile(const Path& path, Scene* scene, SubSceneActor* holder)
    {
        if (scene == nullptr)
            return false;
        SubSceneBudget budget;
        return loadSceneFileAtDepth(path, scene, holder, holder != nullptr ? holder->getNestingDepth() + 1 : 0, budget);
    }

    bool loadSceneFromArchive(const Path& path, ArchiveMemory& data, Scene* scene)
    {
        if (scene == nullptr)
            return false;
        bool ok = deserializeScene(data, scene, path);
        scene->setPath(path);
        if (!ok)
            return false;
        cacheScene(path, scene, data.getSize());
        SubSceneBudget budget;
        return loadSubScenes(scene, 0, budget) && ok;
    }

    bool readSceneFile(const Path& path, Scene* scene, uint32_t& size)
    {
        size = 0;
        if (scene == nullptr)
            return false;
        if (ArchiveMemory* cached = findCached(path))
            return deserializeScene(*cached, scene, path);

        const FileServer* server = FileServer::getptr();
        if (server != nullptr && !server->isBinaryMode())
            return false;
        FileManager* files = FileManager::getptr();
        if (files == nullptr)
            return false;
        const Path cooked = server != nullptr ? server->getCookedPath(path, true) : path;
        File* file = files->openFile(cooked, 2);
        if (file == nullptr)
        {
            String8 text;
            cooked.getString(text);
            logMessage("Scene file '%s' not found", text.cStr());
            return false;
        }

        const uint64_t length = file->getLength();
        bool loaded = false;
        if (length != 0 && length <= kMaxSceneFileBytes)
        {
            const uint32_t byteCount = static_cast<uint32_t>(length);
            auto* buffer = static_cast<unsigned char*>(Memory::mallocCategory(byteCount, MemoryId::ID_TABLES));
            uint32_t countRead = 0;
            if (buffer != nullptr && file->read(buffer, byteCount, &countRead) && countRead == byteCount)
            {
                size = byteCount;
                ArchiveMemory archive(buffer, byteCount);
                loaded = deserializeScene(archive, scene, path);
            }
            else
            {
                String8 text;
                cooked.getString(text);
                logMessage("Scene file '%s' could not be read", text.cStr());
            }
            Memory::free(buffer);
        }
        else
        {
            String8 text;
            cooked.getString(text);
            logMessage("Scene file '%s' is empty or too large", text.cStr());
        }
        files->closeFile(file);
        if (loaded)
            scene->setPath(path);
        return loaded;
    }

    void clearSceneArchiveCache()
    {
        map<StringID, ArchiveMemory*>& cache = archiveCache();
        for (auto it = cache.begin(); it != cache.end(); ++it)
        {
            delete it->second;
            it->second = nullptr;
        }
        cache.clear();
    }

    uint32_t getSceneArchiveCacheSize()
    {
        return static_cast<uint32_t>(archiveCache().size());
    }

    uint32_t getSceneCounter()
    {
        return s_sceneCounter.load();
    }
}
