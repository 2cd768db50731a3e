#pragma once

#include <cstdint>

namespace TYG
{
    /// One music-synchronised beat: a tempo in beats per minute of the note value, a number of
    /// beats per bar, and the bars played since it started.
    class Metronome
    {
    public:
        /// Starts at bar 0; beatsPerBar 0 or a tempo not above 0 leave no positive bar duration.
        void start(float tempo, uint32_t beatsPerBar, uint32_t noteValue);
        void stop() { m_isPlaying = false; }
        bool isPlaying() const { return m_isPlaying; }
        /// Paused time does not count; the position stays.
        void pause() { m_isPaused = true; }
        void resume() { m_isPaused = false; }
        bool isPaused() const { return m_isPaused; }
        /// Advances a playing, unpaused metronome by dt seconds.
        void update(float dt);

        float getTempo() const { return m_tempo; }
        uint32_t getBeatsPerBar() const { return m_beatsPerBar; }
        uint32_t getNoteValue() const { return m_noteValue; }
        /// 0 when there are no beats per bar.
        float getOneOverBeatsPerBar() const { return m_oneOverBeatsPerBar; }
        /// Seconds; 0 when the tempo or the beats per bar give none.
        float getBarDuration() const { return m_barDuration; }
        /// Whole bars played plus the played fraction of the current one.
        float getPosition() const;

    private:
        float m_tempo = 0.0f;
        uint32_t m_beatsPerBar = 0;
        uint32_t m_noteValue = 0;
        float m_oneOverBeatsPerBar = 0.0f;
        float m_barDuration = 0.0f;
        uint32_t m_bars = 0;     // whole bars played: kept apart so long runs lose no precision
        float m_barTime = 0.0f;  // seconds into the current bar, below m_barDuration
        bool m_isPlaying = false;
        bool m_isPaused = false;
    };
}
