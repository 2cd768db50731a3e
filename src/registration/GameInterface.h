#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectFactory.h"

#include <cstdint>

namespace TYG
{
    class CheatManager;
    class Pickable;

    /// Owns the engine's named object factories, through which data creates objects by class
    /// id. The factories live as long as the game interface and are filled once at start-up.
    /// Least form of the virtual operations: each records its call, in order; the registration
    /// and the cheat manager are real.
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

        /// Fills the factories with the engine's classes; a later call adds nothing.
        virtual void registerObjects();
        /// Registers every class (through registerObjects), then creates the cheat manager when
        /// the Singletons record has none; the record owns it.
        virtual void createSingletons();
        /// Deletes what createSingletons created and is still in place; safe to call again.
        virtual void destroySingletons();
        virtual void preUpdate(float dt);
        virtual void update(float dt);
        /// Called by the game manager when a player with an actor becomes active.
        virtual void onPlayerActivated(uint32_t playerIndex, Pickable* actor);
        virtual void postUpdate(float dt);
        /// Every UI component lays itself out again after a change of orientation class.
        virtual void reapplyUIScreenRatio();
        virtual void reapplyUIScreenRatio2();
        virtual void emptyHook(void* argument);
        /// Lets the UI menu worlds and the game manager's player world go; does nothing yet.
        virtual void releaseMenuAndPlayerWorlds();
        virtual void registerDefaultClasses();

        bool areObjectsRegistered() const { return m_objectsRegistered; }
        /// The names of the operations called, oldest first.
        const vector<const char*>& getCalls() const { return m_calls; }

    protected:
        vector<const char*> m_calls;

    private:
        // Mutable: the const getter hands out the factory for registration as the callers expect.
        mutable ObjectFactory m_shapesFactory;
        mutable ObjectFactory m_eventFactory;
        mutable ObjectFactory m_actorComponentsFactory;
        mutable ObjectFactory m_componentsFactory;
        mutable ObjectFactory m_sceneConfigsFactory;
        mutable ObjectFactory m_gameModeParametersFactory;
        // The cheat manager this interface created; the record owns it, so it is deleted only
        // while the record still holds it. Null when none was created or it is gone.
        CheatManager* m_createdCheatManager = nullptr;
        bool m_objectsRegistered = false;
    };
}
