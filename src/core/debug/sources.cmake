list(APPEND TYG_CORE_SOURCES debug/Assert.cpp)
