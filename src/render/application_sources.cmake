list(APPEND TYG_APPLICATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UVAtlasManager.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/gles2/application_sources.cmake)
