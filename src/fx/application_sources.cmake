list(APPEND TYG_APPLICATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackFXManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleGenerator.cpp
)
