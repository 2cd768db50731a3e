#pragma once

#include "registration/GameInterface.h"

namespace TYG
{
    class GameManager;

    /// The game's interface: the engine's, plus the game's own factories and managers.
    class Q4Q_GameInterface : public GameInterface
    {
    public:
        Q4Q_GameInterface();
        ~Q4Q_GameInterface() override;

        /// The engine's singletons first, then the game manager when none exists yet.
        void createSingletons() override;
        /// The engine's singletons first, then the game's own; safe to call again.
        void destroySingletons() override;

        /// The "GenericDetectConditioners" factory. Never null.
        ObjectFactory* getGenericDetectConditionersFactory() const { return &m_genericDetectConditionersFactory; }

    private:
        // Mutable: the const getter hands out the factory for registration.
        mutable ObjectFactory m_genericDetectConditionersFactory;
        GameManager* m_gameManager = nullptr; // owned; null when another one already existed
    };
}
