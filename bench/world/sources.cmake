list(APPEND TYG_BENCH_SOURCES world/N3dTreeBench.cpp world/WorldUpdateBench.cpp)
