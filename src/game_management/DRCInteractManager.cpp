#include "game_management/DRCInteractManager.h"

namespace TYG
{
    DRCInteractManager::DRCInteractManager() = default;
    DRCInteractManager::~DRCInteractManager() = default;

    void DRCInteractManager::addInteractActor(Actor* actor, int32_t priority)
    {
        uint32_t at = 0;
        while (at < m_interactActors.size() && m_interactActors[at].priority <= priority)
            ++at;
        m_interactActors.insert(InteractActor{actor, priority}, at);
    }

    void DRCInteractManager::removeInteractActor(Actor* actor)
    {
        for (uint32_t i = 0; i < m_interactActors.size(); ++i)
        {
            if (m_interactActors[i].actor == actor)
            {
                m_interactActors.eraseKeepOrder(i);
                return;
            }
        }
    }
}
