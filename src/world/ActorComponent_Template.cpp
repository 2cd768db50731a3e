#include "world/ActorComponent_Template.h"

#include "application/Singletons.h"
#include "world/Actor_Template.h"
#include "registration/GameInterface.h"

namespace TYG
{
    namespace
    {
        const GameInterface* gameInterface()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getGameInterface() : nullptr;
        }
    }

    ObjectFactory* getComponentsFactory()
    {
        const GameInterface* game = gameInterface();
        return game != nullptr ? game->getComponentsFactory() : nullptr;
    }

    ObjectFactory* getActorComponentsFactory()
    {
        const GameInterface* game = gameInterface();
        return game != nullptr ? game->getActorComponentsFactory() : nullptr;
    }

    ResourceContainer* ActorComponent_Template::getActorTemplateResourceContainer() const
    {
        return m_actorTemplate != nullptr ? m_actorTemplate->getResourceContainer() : nullptr;
    }
}
