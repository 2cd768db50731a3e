list(APPEND TYG_REGISTRATION_SOURCES
    GameInterface.cpp
    # The registration steps, one file each, in the order registerObjects runs them.
    RegisterGraphicComponentClasses.cpp
    RegisterActorComponentObjects.cpp
    RegisterGraphicComponentTemplateClasses.cpp
    RegisterComponentTemplateObjects.cpp
    RegisterAIObjects.cpp
    RegisterSequenceEventObjects.cpp
    RegisterEventClasses.cpp
    RegisterAnimTreeObjects.cpp
    RegisterBTNodeObjects.cpp
    RegisterTemplateClasses.cpp
    RegisterShapeObjects.cpp
    RegisterDynModifierObjects.cpp
    RegisterForceModifierTemplateObjects.cpp
    RegisterAnimation3DTreeObjects.cpp
    RegisterTweenInstructionObjects.cpp
    RegisterStateMachineTemplateObjects.cpp
    RegisterActorPlugObjects.cpp
    RegisterDialogObjects.cpp
    RegisterPersistentGameDataObjects.cpp
    RegisterRewardTriggerClasses.cpp
    RegisterTriggerClasses.cpp
    RegisterDefaultClasses.cpp
)
