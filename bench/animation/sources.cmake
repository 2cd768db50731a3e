list(APPEND TYG_BENCH_SOURCES animation/AnimCharacterBench.cpp)
list(APPEND TYG_BENCH_SOURCES animation/AMVBatchBench.cpp)
