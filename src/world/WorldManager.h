#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/template/TemplateSingleton.h"
#include "world/Fwd.h"
#include "world/WorldUpdate.h"

namespace TYG
{
    /// Creates and deletes worlds and runs each frame's world update. Least form: the calls a
    /// placed object makes.
    class WorldManager : public TemplateSingleton<WorldManager>
    {
    public:
        WorldManager() = default;
        WorldManager(const WorldManager&) = delete;
        WorldManager& operator=(const WorldManager&) = delete;
        ~WorldManager();

        WorldUpdate& getWorldUpdate() { return m_worldUpdate; }

        /// Appends a loaded world (once). Worlds are not owned here until creation comes.
        void addWorld(World* world);
        /// Unordered: the last world moves into the freed index.
        void removeWorld(World* world);
        uint32_t getWorldCount() const { return m_worlds.size(); }
        World* getWorldAt(uint32_t index) const { return index < m_worlds.size() ? m_worlds[index] : nullptr; }

        /// Gives the object an element from the world update's pools; any thread.
        void registerWorldUpdateElement(Pickable* object);
        /// Returns the object's element to its pool and clears the object's pointer; any thread.
        void unregisterWorldUpdateElement(Pickable* object);
        /// The bool is "registered through a single-piece holder".
        void addToWorldUpdate(Pickable* object, bool throughHolder);
        void removeFromWorldUpdate(Pickable* object);
        void linkUpdateDependencies(Pickable* object);
        void unlinkUpdateDependencies(Pickable* object);
        void unlinkUpdateDependents(Pickable* object);
        void notifyPickableSceneActive(Scene* scene, Pickable* object);
        void notifyPickableSceneInactive(Scene* scene, Pickable* object);
        /// Tells the world-events listeners that the scene is being destroyed.
        void notifySceneDestroyed(Scene* scene);

        /// Deferred destruction: the object waits here until deleteDeferredPickables. Least
        /// form of the loader's deletion: an object still loading asynchronously keeps waiting.
        void deletePickable(Pickable* object);
        /// Destroys every waiting object that is not loading asynchronously: out of its scene,
        /// resources unloaded when finalized, onDestroy when loaded, deleted.
        void deleteDeferredPickables();
        bool isPickablePendingDelete(const Pickable* object) const;

    private:
        WorldUpdate m_worldUpdate;
        SafeArray<World*, 8, MemoryId::ID_SAFE_ARRAY> m_worlds;
        vector<Pickable*> m_pendingDeletes;
    };
}
