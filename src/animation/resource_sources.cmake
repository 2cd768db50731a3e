list(APPEND TYG_FILES_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimTrackResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimSkeletonResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPatchBankResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshVertexResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Skeleton3DResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Animation3DResource.cpp
)
