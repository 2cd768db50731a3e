# The UI component base, in least form until the UI has its own library.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UIComponent.cpp
)
