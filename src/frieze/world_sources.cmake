# Least forms of the frieze classes that scenes hold, built into tyg_world until the frieze
# subsystem has its own library.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Frise.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetaFrieze.cpp
)
