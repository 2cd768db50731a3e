list(APPEND TYG_CORE_SOURCES
    localisation/Language.cpp
    localisation/LocalisationId.cpp
    localisation/LocText.cpp
    localisation/LocAudio.cpp
    localisation/Localisation_Template.cpp
    localisation/LocalisationManager.cpp
    localisation/SmartLocId.cpp
)
