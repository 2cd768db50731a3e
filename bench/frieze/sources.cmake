list(APPEND TYG_BENCH_SOURCES frieze/FriseBuildBench.cpp)
