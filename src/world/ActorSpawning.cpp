// The spawning half of the world manager: actors created at run time, read on the loader
// thread and finished on the main thread.

#include "world/WorldManager.h"

#include "application/LogMessage.h"
#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/alias/AliasManager.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/resource/ResourceContainer.h"
#include "world/Actor.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SceneLoading.h"
#include "world/SpawnActorInfo.h"
#include "world/SubSceneActor.h"
#include "world/World.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kReadPass = CSerializerObject::kFlagLoad;
        // Cooked actor files are far below this; a larger length is bad data.
        constexpr uint64_t kMaxActorFileBytes = 0x10000000u;

        Actor* resolveActor(const SpawnActorInfo& info)
        {
            return info.getActor().getActor<Actor>();
        }

        SubSceneActor* asHolder(Pickable* object)
        {
            return object != nullptr ? object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()) : nullptr;
        }

        String8 spawnedName(const Path& path)
        {
            return getFilenameWithoutExtension(path.getBasename());
        }

        // The held scene and its nested held scenes, breadth first, join the world; a scene met
        // twice is added once.
        void addHeldScenesToWorld(SubSceneActor* holder, World* world)
        {
            vector<Scene*> scenes;
            scenes.push_back(holder->getSubScene());
            for (uint32_t i = 0; i < scenes.size(); ++i)
            {
                world->addScene(scenes[i]);
                const Scene::SubSceneActorList& nested = scenes[i]->getSubSceneActors();
                for (uint32_t j = 0; j < nested.size(); ++j)
                {
                    Scene* inner = nested[j] != nullptr ? nested[j]->getSubScene() : nullptr;
                    if (inner != nullptr && scenes.find(inner) == vector<Scene*>::kNotFound)
                        scenes.push_back(inner);
                }
            }
        }
    }

    // ---- Main thread

    Actor* WorldManager::spawnActor(SpawnActorInfo& info)
    {
        if (info.getPath().isEmpty() && info.getArchive().getSize() == 0)
            return nullptr;
        // The actor's own operator puts it in its memory id whatever is asked.
        Actor* actor = new (MemoryId::ID_STIMS) Actor();
        if (actor == nullptr)
            return nullptr;
        return setupSpawnedActor(actor, info) ? actor : nullptr;
    }

    SubSceneActor* WorldManager::createSubSceneActor(SpawnActorInfo& info, bool hidden)
    {
        Path aliasPath;
        if (const AliasManager* aliases = AliasManager::getptr())
            aliasPath = aliases->getPath(String8(hidden ? "hiddensubsceneactor" : "subsceneactor"));
        SubSceneActor* actor = new (MemoryId::ID_STIMS) SubSceneActor();
        if (actor == nullptr)
            return nullptr;
        actor->setIsSpawnedHolder(true);
        info.setPath(aliasPath);
        return setupSpawnedActor(actor, info) ? actor : nullptr;
    }

    bool WorldManager::setupSpawnedActor(Pickable* pickable, SpawnActorInfo& info)
    {
        Actor* actor = pickable != nullptr ? pickable->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        TYG_ASSERT(actor != nullptr, "only actors are spawned");
        if (actor == nullptr)
            return false;
        info.setActor(actor);
        actor->setAsyncLoading(true);

        Scene* scene = info.getSceneRef().isValid() ? static_cast<Scene*>(info.getSceneRef().getObject()) : nullptr;
        actor->setWorldInitialTransform(info.getStartPos(), info.getStartAngle(), info.getStartFlip(), info.getKeepDepth(),
                                        scene);
        const Vec3d local(actor->getLocalInitialPos2D().x(), actor->getLocalInitialPos2D().y(), actor->getLocalInitialZ());
        info.setStartPos(local);
        info.setStartAngle(actor->Pickable::getLocalInitialRot());
        info.setStartFlip(actor->getLocalInitialFlip());

        PendingPickableSpawn pending;
        pending.m_pickable = actor;
        if (scene != nullptr && scene->getWorld() != nullptr)
            pending.m_worldRef = scene->getWorld()->getRef();
        m_pendingSpawns.push_back(pending);
        // Its world is already on its way out: the actor follows it once loaded, and the
        // finishing never looks at a scene the loader may be deleting.
        if (scene != nullptr && scene->getWorld() != nullptr && scene->getWorld()->isBeingDestroyed())
            queuePickableDeletion(actor);

        if (info.getIsAsync())
        {
            m_pendingRequests.addLoadActor(info);
            return true;
        }

        const ObjectRef ref = actor->getRef();
        if (m_loader == nullptr || !m_loader->isRunning())
        {
            // No loader thread to wait for: the load runs here, as the loader would run it.
            SpawnActorInfo copy = info;
            loadSpawnedActor(copy);
            finishSpawn(copy);
        }
        else
        {
            m_pendingRequests.addLoadActor(info);
            handOverRequests();
            for (;;)
            {
                finishAsyncLoads();
                const Pickable* current = static_cast<Pickable*>(ref.getObject());
                if (current == nullptr || !current->isAsyncLoading())
                    break;
                // Returns once everything handed over so far has been worked through.
                m_loader->waitIdle();
            }
        }
        // A failed load was handed to the deletion: the object still exists but is going.
        const Pickable* done = static_cast<Pickable*>(ref.getObject());
        return done != nullptr && !done->isDestructionRequested() && !isPickablePendingDelete(done);
    }

    void WorldManager::finishSpawn(const SpawnActorInfo& info)
    {
        Actor* actor = resolveActor(info);
        if (actor == nullptr)
        {
            finishDeferredActorRefs(info.getActor(), false);
            return;
        }

        // Queued for deletion while loading (by its spawner or with its world): never enters a
        // scene. The scene is not even looked at then, as it may be going too.
        bool discard = false;
        if (m_pickablesToDelete.find(actor) == vector<Pickable*>::kNotFound)
        {
            Scene* scene = static_cast<Scene*>(info.getSceneRef().getObject());
            const bool sceneGone = info.getSceneRef().isValid() && scene == nullptr;
            const bool worldGoing = scene != nullptr && scene->getWorld() != nullptr && scene->getWorld()->isBeingDestroyed();
            discard = info.getLoadFailed() || sceneGone || worldGoing;
            if (!discard)
            {
                finishDeferredActorRefs(info.getActor(), true);
                enterSpawnedScene(actor, scene, info);
            }
        }
        finishDeferredActorRefs(info.getActor(), false); // what is left goes with the actor

        for (uint32_t i = 0; i < m_pendingSpawns.size(); ++i)
        {
            if (m_pendingSpawns[i].m_pickable == actor)
            {
                m_pendingSpawns[i] = m_pendingSpawns[m_pendingSpawns.size() - 1];
                m_pendingSpawns.pop_back();
                break;
            }
        }
        actor->setAsyncLoading(false);

        if (discard)
        {
            if (info.getLoadFailed())
            {
                String8 text;
                info.getPath().getString(text);
                logMessage("Spawned actor '%s' could not be loaded; deleted", text.cStr());
            }
            deletePickable(actor);
        }
    }

    void WorldManager::enterSpawnedScene(Actor* actor, Scene* scene, const SpawnActorInfo& info)
    {
        if (!actor->isDestructionRequested() && info.getParentResourceContainer() != nullptr)
            info.getParentResourceContainer()->addChild(&actor->getResourceContainer());

        String8 unique;
        if (actor->getUserFriendly().isEmpty())
            actor->makeUniqueUserFriendly(unique, scene, spawnedName(info.getPath()));

        if (scene == nullptr)
        {
            if (actor->isOnLoadedDone())
                actor->onFinalizeLoad(false);
            return;
        }

        if (SubSceneActor* holder = asHolder(actor))
        {
            String8 base = spawnedName(holder->getSubScenePath());
            base += "_spawned";
            actor->makeUniqueUserFriendly(unique, scene, base);
            // The held scenes were read away from any world: they join the target's world here,
            // on the main thread, which alone changes a live world's scene list.
            Scene* held = holder->getSubScene();
            if (held != nullptr && held->getWorld() == nullptr && scene->getWorld() != nullptr)
                addHeldScenesToWorld(holder, scene->getWorld());
        }
        scene->registerPickable(actor);
        if (scene->getSubSceneActorHolder() != nullptr)
            actor->resetTransformToInitial();
    }

    // ---- Loader thread

    bool WorldManager::loadSpawnedActor(SpawnActorInfo& info)
    {
        Actor* actor = resolveActor(info);
        if (actor == nullptr)
            return false;
        // A failed load goes back too, marked: its loading flag must clear so that it can be
        // deleted, and whoever waits on that flag (a synchronous spawn, a deletion, the
        // shut-down) stops waiting.
        info.setLoadFailed(!readSpawnedActor(actor, info));
        return true;
    }

    bool WorldManager::readSpawnedActor(Actor* actor, SpawnActorInfo& info)
    {
        if (info.getPath().isEmpty() && info.getArchive().getSize() == 0)
            return false;

        actor->prepareForLoad();

        bool loaded = false;
        if (info.getArchive().getSize() != 0)
            loaded = loadActorFromArchive(actor, info);
        else
        {
            const String8 extension = getFileExtension(info.getPath().getBasename());
            if (extension == "tpl")
                loaded = setActorTemplateFromPath(actor, info);
            else if (extension == "act")
                loaded = loadActorInstanceFile(actor, info);
        }
        if (!loaded)
            return false;

        actor->setLocalInitialPos2D(Vec2d(info.getStartPos().x(), info.getStartPos().y()));
        actor->setLocalInitialRot(info.getStartAngle());
        actor->setLocalInitialFlip(info.getStartFlip());
        actor->setSerializable(info.getIsSerializable());
        if (!info.getFriendlyName().isEmpty())
            actor->setUserFriendly(info.getFriendlyName());
        AABB box;
        box.setMinAndMax(Vec2d(info.getStartPos().x(), info.getStartPos().y()));
        actor->setAABB(box);

        SubSceneActor* holder = asHolder(actor);
        if (!info.getScenePath().isEmpty() && holder != nullptr)
        {
            // No world: the main thread adds the held scenes to one when it finishes the spawn.
            Scene* scene = createSceneForPath(info.getScenePath(), nullptr);
            if (scene != nullptr)
            {
                holder->setSubScenePath(info.getScenePath());
                loadSceneFile(info.getScenePath(), scene, holder);
                if (holder->getSubScene() != scene)
                {
                    // Refused by the holder: nobody owns it.
                    scene->clearContents();
                    delete scene;
                }
                else if (info.getDoInit())
                    scene->onLoaded();
            }
            clearSceneArchiveCache();
        }

        if (info.getDoInit())
        {
            // Loading names a nameless actor after its file, but here it is in no scene yet: the
            // finishing gives it the name, unique within the scene it enters.
            const bool named = !actor->getUserFriendly().isEmpty();
            actor->onLoaded(1);
            if (!named)
                actor->setUserFriendly(String8());
            // A template that could not be found leaves an empty shell: not a spawn.
            if (!actor->getTemplatePath().isEmpty() && actor->Pickable::getTemplate() == nullptr)
                return false;
            if (!info.getKeepDepth())
                actor->setDepth(info.getStartPos().z());
        }
        return true;
    }

    bool WorldManager::loadActorFromArchive(Pickable* actor, SpawnActorInfo& info)
    {
        ArchiveMemory& data = info.getArchive();
        data.rewindForReading();
        CSerializerObjectBinary serializer;
        serializer.Init(&data, false);
        actor->Serialize(&serializer, kReadPass);
        return !serializer.hasError();
    }

    bool WorldManager::setActorTemplateFromPath(Pickable* actor, SpawnActorInfo& info)
    {
        actor->setTemplatePath(info.getPath());
        return true;
    }

    bool WorldManager::loadActorInstanceFile(Pickable* actor, SpawnActorInfo& info)
    {
        FileManager* files = FileManager::getptr();
        if (files == nullptr)
            return false;
        const FileServer* server = FileServer::getptr();
        const Path cooked = server != nullptr ? server->getCookedPath(info.getPath(), true) : info.getPath();
        File* file = files->openFile(cooked, 2);
        if (file == nullptr)
            return false;

        const uint64_t length = file->getLength();
        bool loaded = false;
        if (length != 0 && length <= kMaxActorFileBytes)
        {
            const uint32_t byteCount = static_cast<uint32_t>(length);
            auto* buffer = static_cast<unsigned char*>(Memory::mallocCategory(byteCount, MemoryId::ID_TABLES));
            uint32_t countRead = 0;
            if (buffer != nullptr && file->read(buffer, byteCount, &countRead) && countRead == byteCount)
            {
                ArchiveMemory archive(buffer, byteCount);
                archive.rewindForReading();
                CSerializerObjectBinary serializer;
                serializer.Init(&archive, false);
                actor->Serialize(&serializer, kReadPass);
                loaded = !serializer.hasError();
            }
            Memory::free(buffer);
        }
        files->closeFile(file);
        if (loaded)
            actor->setInstanceDataFile(info.getPath());
        return loaded;
    }
}
