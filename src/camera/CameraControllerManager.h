#pragma once

#include <cstdint>

namespace TYG
{
    /// Drives the cameras of one view set; the engine keeps a fixed few, reached by id.
    /// Least form: only the camera-shake configuration's loaded mark.
    class CameraControllerManager
    {
    public:
        static constexpr uint32_t kManagerCount = 4;

        CameraControllerManager() = default;
        CameraControllerManager(const CameraControllerManager&) = delete;
        CameraControllerManager& operator=(const CameraControllerManager&) = delete;

        /// Null for an id of kManagerCount or more.
        static CameraControllerManager* getManager(uint32_t id);
        /// Returns every manager to its first state.
        static void destroyAll();

        /// Loads the camera-shake configuration that the game manager's template names.
        void loadShakeConfig();
        bool isShakeConfigLoaded() const { return m_shakeConfigLoaded; }

    private:
        bool m_shakeConfigLoaded = false;
    };
}
