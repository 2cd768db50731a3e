list(APPEND TYG_BENCH_SOURCES render/ZListSortBench.cpp)
