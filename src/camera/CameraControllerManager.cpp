#include "camera/CameraControllerManager.h"

#include "application/LogMessage.h"
#include "core/math/AABB.h"
#include "core/object/ObjectRef.h"
// The subject box comes from a gameplay component: the one place the camera reaches up.
#include "gameplay/CameraSubjectComponent.h"
#include "world/Actor.h"

namespace TYG
{
    CameraControllerManager::Registry CameraControllerManager::s_registry;

    CameraControllerManager* CameraControllerManager::getManagerFromIndex(uint32_t index)
    {
        return index < s_registry.size() ? s_registry[index] : nullptr;
    }

    CameraControllerManager* CameraControllerManager::getManagerFromId(uint32_t id)
    {
        const int32_t index = getManagerIndexFromId(id);
        return index >= 0 ? s_registry[static_cast<uint32_t>(index)] : nullptr;
    }

    int32_t CameraControllerManager::getManagerIndexFromId(uint32_t id)
    {
        for (uint32_t i = 0; i < s_registry.size(); ++i)
        {
            if (s_registry[i]->getId() == id)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void CameraControllerManager::pauseManagers(uint32_t mask)
    {
        for (CameraControllerManager* manager : s_registry)
        {
            if ((manager->getId() & mask) != 0)
                manager->m_paused = true;
        }
    }

    void CameraControllerManager::clearManagers(uint32_t mask)
    {
        for (CameraControllerManager* manager : s_registry)
        {
            if ((manager->getId() & mask) != 0)
            {
                ++manager->m_clearCount;
                manager->m_subjects.clear();
            }
        }
    }

    void CameraControllerManager::resumeManagers(uint32_t mask)
    {
        for (CameraControllerManager* manager : s_registry)
        {
            if ((manager->getId() & mask) != 0)
                manager->m_paused = false;
        }
    }

    void CameraControllerManager::teleportManagers(uint32_t mask, const Vec3d& pos)
    {
        for (CameraControllerManager* manager : s_registry)
        {
            if ((manager->getId() & mask) == 0)
                continue;
            ++manager->m_teleportCount;
            manager->m_lastTeleportPos = pos;
        }
    }

    void CameraControllerManager::destroyManagers()
    {
        for (CameraControllerManager*& manager : s_registry)
        {
            delete manager;
            manager = nullptr;
        }
        s_registry.clear();
    }

    bool CameraControllerManager::destroyManagerWithId(uint32_t id)
    {
        const int32_t index = getManagerIndexFromId(id);
        if (index < 0)
            return false;
        delete s_registry[static_cast<uint32_t>(index)];
        s_registry.eraseKeepOrder(static_cast<uint32_t>(index));
        return true;
    }

    bool CameraControllerManager::refuseWhenFull(uint32_t id)
    {
        // Two slots: a third id would be written past the registry.
        if (!s_registry.full())
            return false;
        logMessage("Camera controller manager %u refused: both slots are taken", id);
        return true;
    }

    void CameraControllerManager::loadShakeConfig()
    {
        // No shake data exists yet: only the load is recorded.
        m_shakeConfigLoaded = true;
    }

    void CameraControllerManager::unregisterSubjectFromManagers(uint32_t mask, const ObjectRef& subject)
    {
        for (CameraControllerManager* manager : s_registry)
        {
            if ((manager->getId() & mask) != 0)
                manager->unregisterSubject(subject);
        }
    }

    bool CameraControllerManager::registerSubject(const ObjectRef& subject)
    {
        if (isSubject(subject))
            return false;
        return m_subjects.push_back(subject);
    }

    bool CameraControllerManager::isSubject(const ObjectRef& subject) const
    {
        for (uint32_t i = 0; i < m_subjects.size(); ++i)
        {
            if (m_subjects[i] == subject)
                return true;
        }
        return false;
    }

    bool CameraControllerManager::getSubjectAABB(const ObjectRef& subject, AABB& out)
    {
        BaseObject* object = subject.getObject();
        const Actor* actor = object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        if (actor == nullptr)
            return false;
        if (const CameraSubjectComponent* component = actor->GetComponent<CameraSubjectComponent>())
        {
            out = component->getSubjectAABB();
            return true;
        }
        const Vec2d pos = actor->get2DPos();
        out = AABB(pos - Vec2d(0.5f, 0.5f), pos + Vec2d(0.5f, 0.5f));
        return true;
    }

    void CameraControllerManager::unregisterSubject(const ObjectRef& subject)
    {
        ++m_unregisterCount;
        m_lastUnregisteredSubject = subject.getValue();
        for (uint32_t i = 0; i < m_subjects.size(); ++i)
        {
            if (m_subjects[i] == subject)
            {
                m_subjects.removeAt(i);
                return;
            }
        }
    }
}
