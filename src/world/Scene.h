#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "world/BaseObject.h"
#include "world/Fwd.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// The objects of one cooked scene file. Least form: its file path, its world, the
    /// sub-scene actor that holds it and the pickables registered in it; the object lists,
    /// stages and serialization come with the scene's own work.
    class Scene : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Scene, BaseObject)

    public:
        Scene();
        ~Scene() override;

        // Scenes always come from the world's pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        const Path& getPath() const { return m_path; }
        void setPath(const Path& path) { m_path = path; }
        World* getWorld() const { return m_world; }
        void setWorld(World* world) { m_world = world; }
        /// The sub-scene actor whose sub-scene this is; null for a world's top scene.
        SubSceneActor* getSubSceneActorHolder() const { return m_holder; }
        void setSubSceneActorHolder(SubSceneActor* holder) { m_holder = holder; }

        /// Adds the pickable (once) and makes this its scene.
        void registerPickable(Pickable* object);
        /// Removes it at once, without the removal queues (nothing is deleted).
        void unregisterPickable(Pickable* object);
        /// Queues a frieze, meta-frieze or actor for removal at the next flush; other types are
        /// ignored. A queued object only has its destroy flag widened (old or new).
        void unregisterPickable(Pickable* object, bool destroy);
        /// Removes the queued objects, deleting those queued with destroy; objects queued while
        /// it runs are handled too.
        void flushPendingUnregister();
        bool hasPendingUnregister() const;
        const vector<Pickable*>& getPickableList() const { return m_pickables; }
        /// In registration order.
        const vector<SubSceneActor*>& getSubSceneActors() const { return m_subSceneActors; }
        /// The first registered object with that user-friendly name (exact); null when none.
        Pickable* getObjectByUserFriendly(const String8& name) const;

        bool isActive() const { return m_isActive; }
        /// The flag only; the objects' own activation comes with the scene's lifecycle.
        void setActive(bool active) { m_isActive = active; }

    private:
        struct PendingUnregister
        {
            Pickable* object;
            bool destroy;
        };
        enum PendingQueue : uint32_t
        {
            kPendingFrises,
            kPendingMetaFriezes,
            kPendingActors,
            kPendingQueueCount
        };

        Path m_path;
        World* m_world = nullptr;
        SubSceneActor* m_holder = nullptr;
        vector<Pickable*> m_pickables;
        vector<SubSceneActor*> m_subSceneActors;
        vector<PendingUnregister> m_pendingUnregister[kPendingQueueCount]; // processed in this order
        bool m_isActive = false;
    };
}
