#include "game_management/GameManager.h"
#include "game_management/Player.h"

#include "application/Singletons.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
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
        // Tutorial text: disableTutorialActor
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
                return;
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
}
