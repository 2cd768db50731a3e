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

        static constexpr uint32_t kListenerLayerCount = 2;
        /// A paused layer's listeners hear no touch. Layers past the count are ignored.
        void pauseListenerLayer(uint32_t layer) { setLayerPaused(layer, true); }
        void resumeListenerLayer(uint32_t layer) { setLayerPaused(layer, false); }
        bool isListenerLayerPaused(uint32_t layer) const { return layer < kListenerLayerCount && m_layerPaused[layer]; }

    private:
        void setLayerPaused(uint32_t layer, bool paused)
        {
            if (layer < kListenerLayerCount)
                m_layerPaused[layer] = paused;
        }

        bool m_layerPaused[kListenerLayerCount] = {};
        uint32_t m_updateCount = 0;
        uint32_t m_postUpdateCount = 0;
    };
}
