#include "sound/MetronomeManager.h"

#include "core/math/Scalar.h"

namespace TYG
{
    MetronomeManager::MetronomeManager()
    {
        m_metronomes[METRONOME_0].start(120.0f, 4, 4);
    }

    MetronomeManager::~MetronomeManager() = default;

    Metronome* MetronomeManager::getMetronome(MetronomeType type)
    {
        return type < kMetronomeCount ? &m_metronomes[type] : nullptr;
    }

    const Metronome* MetronomeManager::getMetronome(MetronomeType type) const
    {
        return type < kMetronomeCount ? &m_metronomes[type] : nullptr;
    }

    void MetronomeManager::update(MetronomeType type, float dt)
    {
        if (Metronome* metronome = getMetronome(type))
            metronome->update(dt);
    }

    bool MetronomeManager::isPaused(MetronomeType type) const
    {
        const Metronome* metronome = getMetronome(type);
        return metronome == nullptr || metronome->isPaused();
    }

    void MetronomeManager::pause(MetronomeType type)
    {
        if (Metronome* metronome = getMetronome(type))
            metronome->pause();
    }

    void MetronomeManager::resume(MetronomeType type)
    {
        if (Metronome* metronome = getMetronome(type))
            metronome->resume();
    }

    float MetronomeManager::getOneOverBeatsPerBar(MetronomeType type) const
    {
        const Metronome* metronome = getMetronome(type);
        return metronome != nullptr ? metronome->getOneOverBeatsPerBar() : 0.0f;
    }

    float MetronomeManager::getPhase(bool divide, MetronomeType type, float offset, float scale) const
    {
        const Metronome* metronome = getMetronome(type);
        if (metronome == nullptr || !metronome->isPlaying())
            metronome = &m_metronomes[METRONOME_0];
        if (!(metronome->getBarDuration() > 0.0f) || metronome->getBeatsPerBar() == 0)
            return 0.0f;
        const float shift = divide ? offset / static_cast<float>(metronome->getBeatsPerBar()) : offset;
        return f32_Modulo(metronome->getPosition() * scale + shift, 1.0f);
    }
}
