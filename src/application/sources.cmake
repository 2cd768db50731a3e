list(APPEND TYG_APPLICATION_SOURCES
    AdapterRegistry.cpp
    ApplicationFramework.cpp
    Config.cpp
    EngineSignature.cpp
    StartupOptions.cpp
    DeviceInfo.cpp
    LogMessage.cpp
    Singletons.cpp
    SystemAdapter.cpp
)
# Least forms of the managers and adapters the engine record creates, until their own libraries exist.
include(${CMAKE_CURRENT_LIST_DIR}/../input/application_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../sound/application_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../persistence/application_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../online/application_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../fx/application_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../ui/application_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../text/application_sources.cmake)
