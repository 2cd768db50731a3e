#pragma once

#include "core/containers/SafeArray.h"

#include <cstdint>

namespace TYG
{
    class IInputListener;

    /// Maps device inputs to game actions. Least form: no action map, nothing to update; the
    /// players' input pauses are counted and the listener lists are kept.
    class ZInputManager
    {
    public:
        static constexpr uint32_t kMaxPlayers = 8;
        static constexpr uint32_t kCategoryCount = 4;
        using ListenerList = SafeArray<IInputListener*, 8, MemoryId::ID_SAFE_ARRAY>;

        ZInputManager();
        ~ZInputManager();
        ZInputManager(const ZInputManager&) = delete;
        ZInputManager& operator=(const ZInputManager&) = delete;

        void init();
        void update();

        /// Counted: the input comes back after as many resumes as pauses. Players past
        /// kMaxPlayers are ignored.
        void pauseInput(uint32_t player);
        /// Nothing when the player's input is not paused.
        void resumeInput(uint32_t player);
        bool isInputPaused(uint32_t player) const { return player < kMaxPlayers && m_pauseCounts[player] > 0; }

        /// Appends to the category's list (no duplicate check; a category past 3 is refused)
        /// and lets the listener receive. Not owned.
        void addListener(IInputListener* listener, uint32_t category);
        /// The listener stops receiving at once and leaves the lists at the next removal
        /// point; null is ignored.
        void removeListener(IInputListener* listener);
        /// Takes each pending listener's first entry out of every category list.
        void processPendingRemovals();
        const ListenerList& getListeners(uint32_t category) const { return m_listenersByCategory[category]; }
        const ListenerList& getPendingRemovals() const { return m_pendingRemovals; }

    private:
        ListenerList m_pendingRemovals;                     // compared by address only
        ListenerList m_listenersByCategory[kCategoryCount]; // registration order
        uint32_t m_pauseCounts[kMaxPlayers] = {};
    };
}
