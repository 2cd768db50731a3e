#pragma once

#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// The 2D animation manager. Least form: the step that closes a frame's batching.
    class AnimManager : public TemplateSingleton<AnimManager>
    {
    public:
        AnimManager() = default;
        AnimManager(const AnimManager&) = delete;
        AnimManager& operator=(const AnimManager&) = delete;
        ~AnimManager() = default;

        /// Called once the world's objects have batched their primitives for the frame.
        void endBatch();
        /// Batches closed since the manager was made.
        uint32_t getEndBatchCount() const { return m_endBatchCount; }

    private:
        uint32_t m_endBatchCount = 0;
    };
}
