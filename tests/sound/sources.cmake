# The metronomes.
list(APPEND TYG_SOUND_TEST_SOURCES
    MetronomeManagerTest.cpp
)
