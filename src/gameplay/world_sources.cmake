# Generic gameplay components the actor reaches, in least form until their own library exists.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LinkComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaypointComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualLinkComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CameraSubjectComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomCameraRangeComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GenericDetectorComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/curves/BezierCurveComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/curves/BezierCurveRendererComponent.cpp
)
