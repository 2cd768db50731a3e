list(APPEND TYG_BENCH_SOURCES render/ZListSortBench.cpp)
list(APPEND TYG_BENCH_SOURCES render/TextureUploadBench.cpp)
list(APPEND TYG_BENCH_SOURCES render/DrawPrimitiveBench.cpp)
list(APPEND TYG_BENCH_SOURCES render/TextureGraphicComponentBench.cpp)
