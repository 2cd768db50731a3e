#include "input/ZInputManager.h"

#include "input/IInputListener.h"

namespace TYG
{
    ZInputManager::ZInputManager() = default;
    ZInputManager::~ZInputManager() = default;

    void ZInputManager::init() {}
    // No action map is ever loaded yet, and an update without maps returns before its
    // removal point.
    void ZInputManager::update() {}

    void ZInputManager::addListener(IInputListener* listener, uint32_t category)
    {
        if (listener == nullptr || category >= kCategoryCount)
            return;
        m_listenersByCategory[category].push_back(listener);
        listener->setCanReceive(true);
    }

    void ZInputManager::removeListener(IInputListener* listener)
    {
        if (listener == nullptr)
            return;
        m_pendingRemovals.push_back(listener);
        listener->setCanReceive(false);
    }

    void ZInputManager::processPendingRemovals()
    {
        for (IInputListener* listener : m_pendingRemovals)
        {
            for (ListenerList& list : m_listenersByCategory)
            {
                const int32_t at = list.find(listener);
                if (at >= 0)
                    list.eraseKeepOrder(static_cast<uint32_t>(at));
            }
        }
        m_pendingRemovals.clear();
    }

    void ZInputManager::pauseInput(uint32_t player)
    {
        if (player < kMaxPlayers)
            ++m_pauseCounts[player];
    }

    void ZInputManager::resumeInput(uint32_t player)
    {
        if (player < kMaxPlayers && m_pauseCounts[player] > 0)
            --m_pauseCounts[player];
    }
}
