#include "sound/Metronome.h"

namespace TYG
{
    void Metronome::start(float tempo, uint32_t beatsPerBar, uint32_t noteValue)
    {
        m_tempo = tempo;
        m_beatsPerBar = beatsPerBar;
        m_noteValue = noteValue;
        m_oneOverBeatsPerBar = beatsPerBar != 0 ? 1.0f / static_cast<float>(beatsPerBar) : 0.0f;
        // The tempo counts beats of the note value, so a beat lasts 60 / tempo seconds.
        m_barDuration = tempo > 0.0f ? static_cast<float>(beatsPerBar) * 60.0f / tempo : 0.0f;
        m_bars = 0;
        m_barTime = 0.0f;
        m_isPlaying = true;
    }

    void Metronome::update(float dt)
    {
        if (!m_isPlaying || m_isPaused || !(m_barDuration > 0.0f) || !(dt > 0.0f))
            return;
        m_barTime += dt;
        if (m_barTime >= m_barDuration)
        {
            const float whole = static_cast<float>(static_cast<uint32_t>(m_barTime / m_barDuration));
            m_bars += static_cast<uint32_t>(whole);
            m_barTime -= whole * m_barDuration;
            if (m_barTime >= m_barDuration) // rounding left a whole bar
            {
                ++m_bars;
                m_barTime -= m_barDuration;
            }
            if (m_barTime < 0.0f)
                m_barTime = 0.0f;
        }
    }

    float Metronome::getPosition() const
    {
        if (!(m_barDuration > 0.0f))
            return static_cast<float>(m_bars);
        return static_cast<float>(m_bars) + m_barTime / m_barDuration;
    }
}
