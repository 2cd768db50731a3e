list(APPEND TYG_APPLICATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Adapter_Savegame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Adapter_Savegame_iOS.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardAdapter_iOS.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardManager.cpp
)
