list(APPEND TYG_FILES_SOURCES
    resource/ResourceContainer.cpp
)
