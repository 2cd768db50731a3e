#pragma once

#include "registration/GameInterface.h"

namespace TYG
{
    class Q4Q_GameManager;

    /// The game's interface: the engine's, plus the game's own factories and managers.
    class Q4Q_GameInterface : public GameInterface
    {
    public:
        Q4Q_GameInterface();
        ~Q4Q_GameInterface() override;

        /// The engine's classes first, then the game's own; a second call adds nothing.
        void registerObjects() override;
        /// The engine's singletons first, then the game manager when none exists yet.
        void createSingletons() override;
        /// The engine's singletons first, then the game's own; safe to call again.
        void destroySingletons() override;

        /// The "GenericDetectConditioners" factory. Never null.
        ObjectFactory* getGenericDetectConditionersFactory() const { return &m_genericDetectConditionersFactory; }

        /// The game's screens in the "gameScreen" factory.
        void registerGameScreenObjects();

    private:
        // Mutable: the const getter hands out the factory for registration.
        mutable ObjectFactory m_genericDetectConditionersFactory;
        Q4Q_GameManager* m_gameManager = nullptr; // the instance when this interface made it; null when another existed
        bool m_gameObjectsRegistered = false;
    };
}
