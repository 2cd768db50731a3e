list(APPEND TYG_BENCH_SOURCES animation/AnimCharacterBench.cpp)
