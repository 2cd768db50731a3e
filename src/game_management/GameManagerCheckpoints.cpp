#include "game_management/GameManager.h"

#include "application/Singletons.h"
#include "camera/CameraControllerManager.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "events/EventCheckpointReached.h"
#include "events/EventManager.h"
#include "events/EventTeleport.h"
#include "events/EventTeleportToCheckpoint.h"
#include "game_management/GameModeController.h"
#include "game_management/GameScreen.h"
#include "game_management/Player.h"
#include "gameplay/CheckpointComponent.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "world/Actor.h"
#include "world/ActorsManager.h"
#include "world/Scene.h"
#include "world/Scheduler.h"
#include "world/World.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kPersistentWriteFlags = 0x20080;
        constexpr uint32_t kPersistentReadFlags = 0x20040;
        // The manager's own checkpoint: the in-memory snapshot passes.
        constexpr uint32_t kManagerWriteFlags = 0x08;
        constexpr uint32_t kManagerReadFlags = 0x04;
        constexpr uint32_t kRequestSave = 1;

        /// The checkpoint actor of a listed reference and its component; both null when the actor
        /// is gone or is no checkpoint.
        CheckpointComponent* checkpointOf(const ObjectRef& ref, Actor*& actor)
        {
            BaseObject* object = ref.getObject();
            actor = object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
            CheckpointComponent* component = actor != nullptr ? actor->GetComponent<CheckpointComponent>() : nullptr;
            if (component == nullptr)
                actor = nullptr;
            return component;
        }

        /// Calls visit(actor, index) for every live checkpoint listed for world, in list order,
        /// until visit answers true.
        template <class Visit>
        void visitWorldCheckpoints(const GameManager::WorldCheckpointList& list, const ObjectRef& world, Visit&& visit)
        {
            for (uint32_t i = 0; i < list.size(); ++i)
            {
                if (list[i].first != world)
                    continue;
                Actor* actor = nullptr;
                const CheckpointComponent* component = checkpointOf(list[i].second, actor);
                if (component != nullptr && visit(actor, component->getIndex()))
                    return;
            }
        }

        uint32_t distance(int32_t a, int32_t b)
        {
            return a > b ? static_cast<uint32_t>(a - b) : static_cast<uint32_t>(b - a);
        }

        void broadcast(Event& event)
        {
            EventManager* events = Singletons::get() != nullptr ? Singletons::get()->getEventManager() : nullptr;
            if (events != nullptr)
                events->broadcastEvent(&event);
        }

        StringID persistentIdOf(const Actor& actor)
        {
            return StringID(actor.getIdentityString());
        }

        /// Reads the actor's entry, when the map has one, and tells the actor.
        void restorePersistent(Actor& actor, GameManager::CheckpointArchiveMap& in)
        {
            GameManager::CheckpointArchiveMap::iterator it = in.find(persistentIdOf(actor));
            if (it == in.end())
                return;
            it->second.rewindForReading();
            CSerializerObjectBinary serializer;
            serializer.Init(&it->second, false);
            actor.SerializePersistent(&serializer, kPersistentReadFlags);
            actor.onCheckpointLoaded();
        }
    }

    GameManager::CheckpointSaveJobs GameManager::makeCheckpointSaveJobs()
    {
        JobAsyncCheckPointSave job;
        job.setAsManaged(true);
        CheckpointSaveJobs jobs;
        while (!jobs.full())
            jobs.push_back(job);
        return jobs;
    }

    void GameManager::collectPlayerActors(vector<Actor*>& out, bool activeOnly) const
    {
        for (uint32_t i = 0; i < m_players.size(); ++i)
        {
            const Player* player = m_players[i];
            if (player == nullptr || (activeOnly && !player->getActive()))
                continue;
            if (Actor* actor = player->getLoadedActor())
                out.push_back(actor);
        }
    }

    Actor* GameManager::activePlayerLoadedActor(uint32_t player) const
    {
        return getActivePlayerActor(player);
    }

    uint32_t GameManager::playerSeatCount() const
    {
        return getMaxPlayers();
    }

    void GameManager::saveCheckpoint()
    {
        delete m_checkpointArchive;
        m_checkpointArchive = new (MemoryId::ID_GAME_MANAGER) ArchiveMemory;
        if (m_checkpointArchive == nullptr)
            return;
        CSerializerObjectBinary serializer;
        serializer.Init(m_checkpointArchive, false);
        Serialize(&serializer, kManagerWriteFlags);
    }

    void GameManager::restoreCheckpoint()
    {
        if (Singletons* record = Singletons::get())
        {
            if (Adapter_AudioMiddleware* audio = record->getAdapter_AudioMiddleware())
                audio->setGlobalState(6);
        }
        if (m_checkpointArchive == nullptr)
            return;
        m_checkpointArchive->rewindForReading();
        CSerializerObjectBinary serializer;
        serializer.Init(m_checkpointArchive, false);
        Serialize(&serializer, kManagerReadFlags);
    }

    void GameManager::destroyCheckpointArchive()
    {
        delete m_checkpointArchive;
        m_checkpointArchive = nullptr;
    }

    void GameManager::onCheckpointChanged()
    {
        for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
        {
            if (GameModeController* controller = m_gameModeControllers[mode])
                controller->onCheckpointChanged(m_currentCheckpoint);
        }
    }

    void GameManager::onCheckpointLoaded(BaseObject* checkpoint)
    {
        if (checkpoint != nullptr)
        {
            for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
            {
                if (GameModeController* controller = m_gameModeControllers[mode])
                    controller->onCheckpointLoaded(checkpoint->getRef());
            }
        }
        if (m_currentGameScreen != nullptr)
            m_currentGameScreen->onCheckpointLoaded();
    }

    void GameManager::requestCheckpointSave(Scene* scene)
    {
        m_saveRequested = true;
        m_saveScene = scene;
    }

    void GameManager::startCheckpointSave()
    {
        if (!m_saveRequested)
            return;
        m_saveList.clear();
        vector<Actor*> players;
        collectPlayerActors(players, false);
        for (uint32_t i = 0; i < players.size(); ++i)
            m_saveList.push_back(players[i]);
        if (m_saveScene != nullptr)
            m_saveScene->collectWorldSerializablePickables(m_saveList);
        JobAsyncCheckPointSave::postSave(m_saveJobs.begin(), m_saveJobs.size(), &m_saveList);
    }

    void GameManager::waitCheckpointSave()
    {
        if (!m_saveRequested)
            return;
        if (Scheduler* scheduler = Scheduler::get())
            scheduler->waitTag(m_saveJobs[0].getTag(), true);
        m_saveRequested = false;
        m_saveScene = nullptr;
    }

    void GameManager::clearCheckpointArchives()
    {
        ActorsManager* actors = Singletons::get() != nullptr ? Singletons::get()->getActorsManager() : nullptr;
        if (actors != nullptr)
        {
            for (ActorsManager::ActorDataMap::iterator it = actors->getActorDataContainerMapStart();
                 it != actors->getActorDataContainerMapEnd(); ++it)
                it->second.clearCheckpointArchive();
        }
        disableTutorialActor();
    }

    void GameManager::saveActorsCheckpointData(CheckpointArchiveMap& out, vector<Pickable*>& objects)
    {
        out.clear();
        for (uint32_t i = 0; i < objects.size(); ++i)
        {
            Pickable* object = objects[i];
            Actor* actor = object != nullptr && object->getObjectType() == BaseObject::eActor
                               ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic())
                               : nullptr;
            if (actor == nullptr)
                continue;
            ArchiveMemory archive;
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            // The serializer may open the archive with a header of its own: only what the
            // actor wrote counts.
            const unsigned int before = archive.getSize();
            actor->SerializePersistent(&serializer, kPersistentWriteFlags);
            if (archive.getSize() > before)
                out[persistentIdOf(*actor)] = archive;
        }
    }

    void GameManager::restoreActorsCheckpointData(CheckpointArchiveMap& in, World* world)
    {
        if (world == nullptr)
            return;
        for (uint32_t s = 0; s < world->getSceneCount(); ++s)
        {
            Scene* scene = world->getSceneAt(s);
            if (scene == nullptr)
                continue;
            const Scene::ActorList& actors = scene->getActors();
            for (uint32_t i = 0; i < actors.size(); ++i)
            {
                if (actors[i] != nullptr)
                    restorePersistent(*actors[i], in);
            }
        }
        vector<Actor*> players;
        collectPlayerActors(players, false);
        for (uint32_t i = 0; i < players.size(); ++i)
            restorePersistent(*players[i], in);
    }

    void GameManager::requestCheckpointSaveWithPlayers(Scene* scene)
    {
        if (scene == nullptr)
            return;
        requestCheckpointSave(scene);
        vector<Actor*> players;
        collectPlayerActors(players, true);
        for (uint32_t i = 0; i < players.size(); ++i)
            players[i]->storeSnapshot();
    }

    void GameManager::restoreCheckpointWithPlayers(Scene* scene)
    {
        if (scene == nullptr)
            return;
        if (World* world = scene->getWorld())
            world->reset(true);
        vector<Actor*> players;
        collectPlayerActors(players, true);
        for (uint32_t i = 0; i < players.size(); ++i)
            players[i]->restoreSnapshot();
    }

    // ---------------------------------------------------------------- registration and search

    void GameManager::registerCheckpoint(ObjectRef world, ObjectRef checkpoint)
    {
        for (uint32_t i = 0; i < m_worldCheckpointList.size(); ++i)
        {
            if (m_worldCheckpointList[i].first == world && m_worldCheckpointList[i].second == checkpoint)
                return;
        }
        m_worldCheckpointList.push_back(pair<ObjectRef, ObjectRef>(world, checkpoint));
    }

    void GameManager::unregisterCheckpoint(ObjectRef world, ObjectRef checkpoint)
    {
        for (uint32_t i = 0; i < m_worldCheckpointList.size(); ++i)
        {
            if (m_worldCheckpointList[i].first == world && m_worldCheckpointList[i].second == checkpoint)
            {
                m_worldCheckpointList.removeAt(i);
                return;
            }
        }
    }

    Actor* GameManager::findCheckpointByIndex(ObjectRef world, int32_t index) const
    {
        Actor* best = nullptr;
        uint32_t bestDistance = 0;
        visitWorldCheckpoints(m_worldCheckpointList, world, [&](Actor* actor, int32_t candidate) {
            const uint32_t d = distance(candidate, index);
            if (best == nullptr || d < bestDistance)
            {
                best = actor;
                bestDistance = d;
            }
            return d == 0;
        });
        return best;
    }

    Actor* GameManager::findNextCheckpoint(ObjectRef world, int32_t index, bool forward) const
    {
        Actor* best = nullptr;
        uint32_t bestDistance = 0;
        Actor* wrap = nullptr; // lowest index going forward, highest going back
        int32_t wrapIndex = 0;
        visitWorldCheckpoints(m_worldCheckpointList, world, [&](Actor* actor, int32_t candidate) {
            if (wrap == nullptr || (forward ? candidate < wrapIndex : candidate > wrapIndex))
            {
                wrap = actor;
                wrapIndex = candidate;
            }
            if (forward ? candidate < index : candidate > index)
                return false;
            const uint32_t d = distance(candidate, index);
            if (best == nullptr || d < bestDistance)
            {
                best = actor;
                bestDistance = d;
            }
            return false;
        });
        return best != nullptr ? best : wrap;
    }

    Actor* GameManager::getFirstCheckpoint(ObjectRef world) const
    {
        return findCheckpointByIndex(world, m_firstCheckpointIndex == -1 ? 0 : m_firstCheckpointIndex);
    }

    Actor* GameManager::getCurrentCheckpoint() const
    {
        BaseObject* object = m_currentCheckpoint.getObject();
        return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
    }

    Actor* GameManager::getNeighbourCheckpoint(bool next) const
    {
        Actor* current = getCurrentCheckpoint();
        const CheckpointComponent* component =
            current != nullptr ? current->GetComponent<CheckpointComponent>() : nullptr;
        if (component == nullptr)
            return nullptr;
        const World* world = current->getWorld();
        const ObjectRef worldRef = world != nullptr ? world->getRef() : ObjectRef();
        const int32_t index = component->getIndex();
        return next ? findNextCheckpoint(worldRef, index + 1, true) : findNextCheckpoint(worldRef, index - 1, false);
    }

    bool GameManager::canChangeCheckpoint(bool next) const
    {
        for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
        {
            GameModeController* controller = m_gameModeControllers[mode];
            if (controller != nullptr && controller->blocksCheckpointChange(next))
                return false;
        }
        return true;
    }

    void GameManager::setCurrentCheckpoint(BaseObject* checkpoint)
    {
        m_currentCheckpoint = ObjectRef();
        m_currentCheckpointScene = ObjectRef();
        m_currentCheckpointWorld = ObjectRef();
        if (checkpoint == nullptr)
            return;
        m_currentCheckpoint = checkpoint->getRef();
        const Pickable* pickable = checkpoint->DynamicCast<Pickable>(Pickable::GetClassCRCStatic());
        if (pickable == nullptr)
            return;
        if (const Scene* scene = pickable->getScene())
            m_currentCheckpointScene = scene->getRef();
        if (const World* world = pickable->getWorld())
            m_currentCheckpointWorld = world->getRef();
    }

    void GameManager::setCurrentCheckpointScene(BaseObject* object)
    {
        m_currentCheckpointScene = object != nullptr ? object->getRef() : ObjectRef();
    }

    // ---------------------------------------------------------------- teleports

    void GameManager::goToNeighbourCheckpoint(bool next)
    {
        if (!canChangeCheckpoint(next))
            return;
        if (Actor* neighbour = getNeighbourCheckpoint(next))
            teleportToCheckpoint(neighbour);
    }

    void GameManager::teleportToCurrentCheckpoint(bool saveAfter)
    {
        if (Actor* current = getCurrentCheckpoint())
            teleportToCheckpoint(current);
        if (saveAfter)
            m_pendingRequest = kRequestSave;
    }

    void GameManager::teleportToFirstCheckpoint(ObjectRef world, bool saveAfter)
    {
        if (Actor* first = getFirstCheckpoint(world))
            teleportToCheckpoint(first);
        if (saveAfter)
            m_pendingRequest = kRequestSave;
    }

    void GameManager::teleportToCheckpointScene(bool saveAfter)
    {
        Actor* current = getCurrentCheckpoint();
        const World* world = current != nullptr ? current->getWorld() : nullptr;
        teleportToFirstCheckpoint(world != nullptr ? world->getRef() : ObjectRef(), saveAfter);
    }

    void GameManager::teleportToCheckpoint(Actor* checkpoint)
    {
        if (checkpoint == nullptr)
            return;
        const float depth = checkpoint->getSubSceneDepth();
        const CheckpointComponent* component = checkpoint->GetComponent<CheckpointComponent>();
        if (component == nullptr)
        {
            for (uint32_t i = 0; i < playerSeatCount(); ++i)
            {
                teleportPlayer(i, checkpoint->get2DPos(), depth, 0.0f, true, true, true, checkpoint->getIsFlipped(),
                               false);
            }
            return;
        }
        if (component->getSpawnPlayers())
        {
            uint32_t placed = 0;
            for (uint32_t i = 0; i < playerSeatCount(); ++i)
            {
                if (activePlayerLoadedActor(i) == nullptr)
                    continue;
                // Only the first player placed takes the cameras along.
                teleportPlayer(i, component->getPlayerSpawnPos(i, placed), depth, 0.0f, placed == 0, true, true,
                               component->getPlayerSpawnFlip(), false);
                ++placed;
            }
        }
        setCurrentCheckpoint(checkpoint);
        EventTeleportToCheckpoint event;
        event.setCheckpoint(checkpoint);
        broadcast(event);
    }

    Actor* GameManager::teleportPlayer(uint32_t player, const Vec2d& pos, float depth, float angle, bool moveCameras,
                                       bool reset, bool setFlip, bool flip, bool /*unused*/)
    {
        Actor* actor = activePlayerLoadedActor(player);
        if (actor == nullptr)
            return nullptr;
        const Vec3d target(pos.x(), pos.y(), depth);
        EventTeleport teleport(target, reset, angle);
        if (setFlip)
            teleport.setFlip(flip);
        actor->onEvent(&teleport);
        if (moveCameras)
            CameraControllerManager::teleportManagers(kCameraManagersMask, target);
        actor->unbindFromParent();
        return actor;
    }

    void GameManager::onCheckpointReached(ObjectRef checkpoint, ObjectRef /*other*/, bool force)
    {
        if (checkpoint == m_currentCheckpoint && !force)
            return;
        EventCheckpointReached event;
        event.setSender(checkpoint);
        broadcast(event);
    }
}
