list(APPEND TYG_BENCH_SOURCES core/ContainersBench.cpp)
list(APPEND TYG_BENCH_SOURCES core/StringIDBench.cpp)
list(APPEND TYG_BENCH_SOURCES core/MatrixBench.cpp)
