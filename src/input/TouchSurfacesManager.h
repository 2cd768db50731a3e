#pragma once

#include <cstdint>

namespace TYG
{
    /// Turns the frame's touches into touch-surface input. Least form: it counts its frame steps.
    class TouchSurfacesManager
    {
    public:
        TouchSurfacesManager() = default;
        TouchSurfacesManager(const TouchSurfacesManager&) = delete;
        TouchSurfacesManager& operator=(const TouchSurfacesManager&) = delete;

        /// Before the game step.
        void update();
        /// After the world update.
        void postUpdate();

        uint32_t getUpdateCount() const { return m_updateCount; }
        uint32_t getPostUpdateCount() const { return m_postUpdateCount; }

    private:
        uint32_t m_updateCount = 0;
        uint32_t m_postUpdateCount = 0;
    };
}
