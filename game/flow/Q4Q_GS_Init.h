#pragma once

#include "game/flow/Q4Q_GameScreen.h"

#include <cstdint>

namespace TYG
{
    /// The first screen: it decides where the game goes first. A map requested at start-up
    /// gets a loading screen, which this screen activates once it is ready.
    class Q4Q_GS_Init : public Q4Q_GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Q4Q_GS_Init, Q4Q_GameScreen)

    public:
        enum InitState : uint32_t
        {
            InitState_Start = 0,
            InitState_LogoMovie = 1,
            InitState_HandOver = 4,
        };

        /// Ready to activate at once (it prepares nothing) and the game manager's current screen.
        Q4Q_GS_Init();

        void update(float dt) override;
        /// Ready to destroy; no longer the current screen.
        void onDeactivate() override;

        InitState getState() const { return m_state; }
        /// The screen created to follow; null until then. Owned by the game manager.
        Q4Q_GameScreen* getNextScreen() const { return m_nextScreen; }

    private:
        void updateStart();
        void updateHandOver();

        InitState m_state = InitState_Start;
        Q4Q_GameScreen* m_nextScreen = nullptr; // not owned
    };
}
