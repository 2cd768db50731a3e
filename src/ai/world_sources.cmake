# AI classes the engine registers and the event delay handler, in least form until the AI has its own library.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TemplateAIBehavior.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AIBehavior.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AIReceiveHitBehavior.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventDelayHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventSender.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActorSpawner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/AILinkUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/AIPlayerUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/SRayCastContactInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/AIUtilsPolylines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/AIUtilsEdges.cpp
)
