#include "registration/GameInterface.h"

#include "core/string/String8.h"

namespace TYG
{
    // The factory lists itself on construction and leaves the list on destruction.
    GameInterface::GameInterface()
        : m_shapesFactory(String8("shapes")),
          m_eventFactory(String8("Event")),
          m_actorComponentsFactory(String8("ActorComponents")),
          m_componentsFactory(String8("components")),
          m_sceneConfigsFactory(String8("sceneConfigs")),
          m_gameModeParametersFactory(String8("gameModeParameters"))
    {
    }

    GameInterface::~GameInterface() = default;
}
