list(APPEND TYG_FILES_SOURCES
    resource/Resource.cpp
    resource/ResourceID.cpp
    resource/ResourceContainer.cpp
    resource/ResourceFileData.cpp
    resource/ResourceLoader.cpp
    resource/ResourceManager.cpp
    resource/VideoResourceStreamed.cpp
    resource/PrefetchFactory.cpp
    resource/StartupSteps.cpp
)
# Resource classes of subsystems that have no library yet build into tyg_files for now: the
# loader creates them by type.
include(${CMAKE_CURRENT_LIST_DIR}/../../sound/resource_sources.cmake)
