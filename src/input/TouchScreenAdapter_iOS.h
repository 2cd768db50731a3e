#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/thread/Mutex.h"

#include <cstdint>

namespace TYG
{
    /// Receives the platform's touches, from the main thread, for the input adapter.
    /// Least form: it keeps the latest samples as they came.
    class TouchScreenAdapter_iOS
    {
    public:
        struct TouchSample
        {
            int32_t controller = 0;
            Vec2d slotPosition; // finds the touch's slot
            Vec2d position;     // the touch's new position
            bool down = false;
        };
        using SampleList = vector<TouchSample, MemoryId::ID_MANAGERS>;
        /// Older samples are dropped past this many: nothing reads them yet.
        static constexpr uint32_t kMaxSamples = 64;

        TouchScreenAdapter_iOS();
        virtual ~TouchScreenAdapter_iOS();
        TouchScreenAdapter_iOS(const TouchScreenAdapter_iOS&) = delete;
        TouchScreenAdapter_iOS& operator=(const TouchScreenAdapter_iOS&) = delete;

        /// Records one sample under the adapter's mutex. A null position reads as (0, 0).
        virtual void addTouch(int32_t controller, const Vec2d* slotPosition, const Vec2d* position, bool down);

        /// A copy, oldest first: the platform may be adding touches meanwhile.
        SampleList getSamples() const;
        void clearSamples();

    private:
        mutable Mutex m_mutex;
        SampleList m_samples;
    };
}
