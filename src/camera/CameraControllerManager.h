#pragma once

#include "camera/CamData.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/object/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"

#include <cstdint>

namespace TYG
{
    class AABB;

    /// Drives the cameras of one view set. The engine keeps at most two, each under a bit-flag
    /// id (the engine's own is 1), in a registry in creation order.
    /// Least form: the registry and the camera-shake configuration's loaded mark.
    class CameraControllerManager
    {
    public:
        static constexpr uint32_t kMaxManagers = 2;
        using Registry = FixedArray<CameraControllerManager*, kMaxManagers>;

        CameraControllerManager() = default;
        virtual ~CameraControllerManager() = default;
        CameraControllerManager(const CameraControllerManager&) = delete;
        CameraControllerManager& operator=(const CameraControllerManager&) = delete;

        /// Deletes the manager of that id, if any (the others keep their order), then appends a
        /// new T under the id (memory id 18). Null when the allocation fails, or, with one log
        /// line, when both slots hold managers of other ids.
        template <class T>
        static T* create(uint32_t id);

        static uint32_t getManagerCount() { return s_registry.size(); }
        /// Null past the count.
        static CameraControllerManager* getManagerFromIndex(uint32_t index);
        /// The first manager whose id equals id, else null.
        static CameraControllerManager* getManagerFromId(uint32_t id);
        /// Its index in the registry, else -1.
        static int32_t getManagerIndexFromId(uint32_t id);
        /// Deletes every manager and empties the registry; at shut-down.
        static void destroyManagers();

        uint32_t getId() const { return m_id; }

        /// Pause or resume every manager whose id has a bit in mask.
        static void pauseManagers(uint32_t mask);
        static void resumeManagers(uint32_t mask);
        bool isPaused() const { return m_paused; }
        /// Moves every manager whose id has a bit in mask, with its cameras, to the position.
        static void teleportManagers(uint32_t mask, const Vec3d& pos);
        /// Least form: the teleports are counted, the last position kept.
        uint32_t getTeleportCount() const { return m_teleportCount; }
        const Vec3d& getLastTeleportPos() const { return m_lastTeleportPos; }

        /// Loads the camera-shake configuration that the game manager's template names.
        void loadShakeConfig();
        bool isShakeConfigLoaded() const { return m_shakeConfigLoaded; }

        /// Every manager whose id has a bit in mask drops its controllers and subjects.
        static void clearManagers(uint32_t mask);
        /// Least form: the clears are counted and the subjects dropped.
        uint32_t getClearCount() const { return m_clearCount; }

        /// Starts following the object; false when it is already a subject or the list cannot grow.
        /// Least form: the subjects are only listed, in order of registration.
        bool registerSubject(const ObjectRef& subject);
        bool isSubject(const ObjectRef& subject) const;
        uint32_t getSubjectCount() const { return m_subjects.size(); }
        /// The box by which an actor is followed: its camera-subject component's box, else the
        /// box of half size 0.5 around its 2D position. False, out untouched, for a reference
        /// that names no live actor.
        static bool getSubjectAABB(const ObjectRef& subject, AABB& out);

        /// Every manager whose id has a bit in mask stops following the subject.
        static void unregisterSubjectFromManagers(uint32_t mask, const ObjectRef& subject);
        /// Stops following the subject. Least form: also counts the calls and keeps the last
        /// subject's handle value.
        virtual void unregisterSubject(const ObjectRef& subject);
        uint32_t getUnregisterCount() const { return m_unregisterCount; }
        uint32_t getLastUnregisteredSubject() const { return m_lastUnregisteredSubject; }

        const CamData& getCamData() const { return m_camData; }
        /// Least form: the data the accessor gives, as the controllers would leave it.
        void setCamData(const CamData& data) { m_camData = data; }
        /// Moves a camera position by the camera modifier covering it (xy: only x and y). Least
        /// form: no modifiers exist yet, so the position stays.
        void applyModifierToPosition(Vec3d& /*pos*/, bool /*xy*/) const {}

    private:
        /// Deletes and unlists the manager of that id; false when none has it.
        static bool destroyManagerWithId(uint32_t id);
        static bool refuseWhenFull(uint32_t id);

        static Registry s_registry;
        uint32_t m_unregisterCount = 0;
        uint32_t m_clearCount = 0;
        uint32_t m_lastUnregisteredSubject = 0;
        uint32_t m_id = 0;
        bool m_shakeConfigLoaded = false;
        bool m_paused = false;
        uint32_t m_teleportCount = 0;
        Vec3d m_lastTeleportPos;
        vector<ObjectRef> m_subjects;  // the followed objects, in order of registration
        CamData m_camData;
    };

    template <class T>
    T* CameraControllerManager::create(uint32_t id)
    {
        destroyManagerWithId(id);
        if (refuseWhenFull(id))
            return nullptr;
        T* manager = new (MemoryId::ID_STIMS) T();
        if (manager == nullptr)
            return nullptr;
        manager->m_id = id;
        s_registry.push_back(manager);
        return manager;
    }
}
