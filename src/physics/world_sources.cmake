# The least form of the polyline placed in scenes: it derives from the world's base object, so
# it builds into tyg_world until the physics library takes it with the rest of the physics world.
# Its point list and edge records go with it.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PolyLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolyLineEdge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolyPointList.cpp
)
