#include "camera/CameraControllerManager.h"

namespace TYG
{
    namespace
    {
        CameraControllerManager s_managers[CameraControllerManager::kManagerCount];
    }

    CameraControllerManager* CameraControllerManager::getManager(uint32_t id)
    {
        return id < kManagerCount ? &s_managers[id] : nullptr;
    }

    void CameraControllerManager::destroyAll()
    {
        for (CameraControllerManager& manager : s_managers)
            manager.m_shakeConfigLoaded = false;
    }

    void CameraControllerManager::loadShakeConfig()
    {
        // No shake data exists yet: only the load is recorded.
        m_shakeConfigLoaded = true;
    }
}
