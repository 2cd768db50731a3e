#pragma once

#include "core/object/ObjectFactory.h"

namespace TYG
{
    /// Owns the engine's named object factories, through which data creates objects by class
    /// id. The factories live as long as the game interface and are filled once at start-up.
    class GameInterface
    {
    public:
        GameInterface();
        virtual ~GameInterface();
        GameInterface(const GameInterface&) = delete;
        GameInterface& operator=(const GameInterface&) = delete;

        /// The "shapes" factory: creates PhysShape subclasses by class id. Never null.
        ObjectFactory* getShapesFactory() const { return &m_shapesFactory; }
        /// The "Event" factory: creates event classes by class id for events read from data. Never null.
        ObjectFactory* getEventFactory() const { return &m_eventFactory; }
        /// The "ActorComponents" factory: creates actor component classes listed in actor data. Never null.
        ObjectFactory* getActorComponentsFactory() const { return &m_actorComponentsFactory; }
        /// The "components" factory: creates component template classes listed in actor templates. Never null.
        ObjectFactory* getComponentsFactory() const { return &m_componentsFactory; }
        /// The "sceneConfigs" factory: creates scene configuration classes. Never null.
        ObjectFactory* getSceneConfigsFactory() const { return &m_sceneConfigsFactory; }
        /// The "gameModeParameters" factory: creates game-mode parameter classes. Never null.
        ObjectFactory* getGameModeParametersFactory() const { return &m_gameModeParametersFactory; }

    private:
        // Mutable: the const getter hands out the factory for registration as the callers expect.
        mutable ObjectFactory m_shapesFactory;
        mutable ObjectFactory m_eventFactory;
        mutable ObjectFactory m_actorComponentsFactory;
        mutable ObjectFactory m_componentsFactory;
        mutable ObjectFactory m_sceneConfigsFactory;
        mutable ObjectFactory m_gameModeParametersFactory;
    };
}
