list(APPEND TYG_BENCH_SOURCES files/BundleReadBench.cpp)
