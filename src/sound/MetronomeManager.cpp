#include "sound/MetronomeManager.h"

namespace TYG
{
    MetronomeManager::MetronomeManager() = default;
    MetronomeManager::~MetronomeManager() = default;

    void MetronomeManager::update(MetronomeType, float) {}

    bool MetronomeManager::isPaused(MetronomeType type) const
    {
        return type >= METRONOME_COUNT || m_paused[type];
    }

    void MetronomeManager::pause(MetronomeType type)
    {
        if (type < METRONOME_COUNT)
            m_paused[type] = true;
    }

    void MetronomeManager::resume(MetronomeType type)
    {
        if (type < METRONOME_COUNT)
            m_paused[type] = false;
    }
}
