#include "sound/MetronomeManager.h"

#include <gtest/gtest.h>

namespace TYG::test::metronome_manager_test
{
    constexpr float kFrame = 1.0f / 30.0f;

    void stepFrames(MetronomeManager& metronomes, MetronomeType type, int frames)
    {
        for (int i = 0; i < frames; ++i)
            metronomes.update(type, kFrame);
    }

    TEST(MetronomeManagerTest, MetronomeZeroPlaysFromTheStartAndTheOthersWaitToBeStarted)
    {
        MetronomeManager metronomes;
        const Metronome* first = metronomes.getMetronome(METRONOME_0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isPlaying());
        EXPECT_FALSE(first->isPaused());
        EXPECT_EQ(first->getTempo(), 120.0f);
        EXPECT_EQ(first->getBeatsPerBar(), 4u);
        EXPECT_EQ(first->getNoteValue(), 4u);
        EXPECT_EQ(first->getBarDuration(), 2.0f);
        EXPECT_EQ(metronomes.getOneOverBeatsPerBar(METRONOME_0), 0.25f);

        for (MetronomeType other : {METRONOME_1, METRONOME_2})
        {
            ASSERT_NE(metronomes.getMetronome(other), nullptr);
            EXPECT_FALSE(metronomes.getMetronome(other)->isPlaying());
            EXPECT_EQ(metronomes.getOneOverBeatsPerBar(other), 0.0f) << "no fallback to metronome 0";
        }
        // Only 0 to 2 are metronomes: 3 and METRONOME_NONE answer nothing and change nothing.
        for (MetronomeType none : {MetronomeType(3), METRONOME_NONE})
        {
            EXPECT_EQ(metronomes.getMetronome(none), nullptr);
            EXPECT_EQ(metronomes.getOneOverBeatsPerBar(none), 0.0f);
            EXPECT_TRUE(metronomes.isPaused(none));
            metronomes.pause(none);
            metronomes.resume(none);
            metronomes.update(none, 1.0f);
        }
        EXPECT_EQ(first->getPosition(), 0.0f);
    }

    TEST(MetronomeManagerTest, PhaseOfMetronomeZeroAdvancedByFrames)
    {
        struct Case
        {
            int frames; // of 1/30 s; a bar of metronome 0 lasts 2 s, 60 frames
            bool divide;
            MetronomeType type;
            float offset;
            float scale;
            float phase;
        };
        const Case cases[] = {
            {0, false, METRONOME_0, 0.0f, 1.0f, 0.0f},
            {15, false, METRONOME_0, 0.0f, 1.0f, 0.25f},
            {15, true, METRONOME_0, 1.0f, 1.0f, 0.5f},    // one beat: a quarter bar
            {15, false, METRONOME_0, 1.5f, 1.0f, 0.75f},  // whole bars drop out
            {15, false, METRONOME_0, -0.5f, 1.0f, -0.25f}, // a negative sum keeps its sign
            {15, false, METRONOME_0, 0.0f, 2.0f, 0.5f},
            {15, false, METRONOME_1, 0.0f, 1.0f, 0.25f},   // not playing: metronome 0 answers
            {15, false, METRONOME_NONE, 0.0f, 1.0f, 0.25f},
            {45, false, METRONOME_0, 0.0f, 1.0f, 0.75f},
            {75, false, METRONOME_0, 0.0f, 1.0f, 0.25f},   // into the second bar
            {3015, false, METRONOME_0, 0.0f, 1.0f, 0.25f}, // 50 bars on
        };
        for (const Case& c : cases)
        {
            MetronomeManager metronomes;
            stepFrames(metronomes, METRONOME_0, c.frames);
            EXPECT_NEAR(metronomes.getPhase(c.divide, c.type, c.offset, c.scale), c.phase, 2e-4f)
                << c.frames << " frames, type " << c.type << ", offset " << c.offset << ", scale " << c.scale;
        }
    }

    TEST(MetronomeManagerTest, AStartedMetronomeAnswersForItselfAndPausingHoldsItsPosition)
    {
        MetronomeManager metronomes;
        Metronome* second = metronomes.getMetronome(METRONOME_1);
        second->start(60.0f, 3, 4); // a bar of 3 s
        EXPECT_FLOAT_EQ(metronomes.getOneOverBeatsPerBar(METRONOME_1), 1.0f / 3.0f);
        metronomes.update(METRONOME_1, 1.0f);
        EXPECT_NEAR(metronomes.getPhase(false, METRONOME_1, 0.0f, 1.0f), 1.0f / 3.0f, 1e-6f);
        EXPECT_EQ(metronomes.getPhase(false, METRONOME_0, 0.0f, 1.0f), 0.0f) << "metronome 0 was not advanced";

        metronomes.pause(METRONOME_1);
        EXPECT_TRUE(metronomes.isPaused(METRONOME_1));
        metronomes.update(METRONOME_1, 1.0f);
        EXPECT_NEAR(second->getPosition(), 1.0f / 3.0f, 1e-6f);
        metronomes.resume(METRONOME_1);
        metronomes.update(METRONOME_1, 3.5f);
        EXPECT_NEAR(second->getPosition(), 1.5f, 1e-5f);

        second->stop();
        EXPECT_EQ(metronomes.getPhase(false, METRONOME_1, 0.0f, 1.0f), 0.0f) << "stopped: metronome 0 answers";
    }

    TEST(MetronomeManagerTest, APhaseWithoutBarsIsZero)
    {
        struct Case
        {
            float tempo;
            uint32_t beats;
        };
        const Case cases[] = {{0.0f, 4}, {-60.0f, 4}, {120.0f, 0}};
        for (const Case& c : cases)
        {
            MetronomeManager metronomes;
            metronomes.getMetronome(METRONOME_2)->start(c.tempo, c.beats, 4);
            metronomes.update(METRONOME_2, 0.7f);
            EXPECT_EQ(metronomes.getPhase(true, METRONOME_2, 1.0f, 1.0f), 0.0f) << c.tempo << " bpm, " << c.beats;
        }
    }
}
