#pragma once

#include "game/flow/Q4Q_GameScreen.h"

#include <cstdint>

namespace TYG
{
    /// The screen of a level: it loads the map named by its parameters as its world, activates
    /// it step by step, reports ready and, once activated, runs it as the current screen.
    class Q4Q_GS_Gameplay : public Q4Q_GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Q4Q_GS_Gameplay, Q4Q_GameScreen)

    public:
        enum GameplayState : uint32_t
        {
            GameplayState_Prefetch = 0,
            GameplayState_LoadWorlds = 1,
            GameplayState_StreamStart = 2,
            GameplayState_WaitActivation = 3,
            GameplayState_Running = 4,
            GameplayState_Leaving = 5,
            GameplayState_Deactivated = 7,
        };

        Q4Q_GS_Gameplay() = default;

        void start() override;
        void update(float dt) override;
        /// While the level runs (or is being left).
        bool canPause() override;
        /// Starts the map's activation; the world does not update until the screen runs.
        void startPrefetch() override;
        void onReadyToActivate() override;

        GameplayState getState() const { return m_state; }

    private:
        /// Creates the map's world through the world manager.
        void loadWorlds();
        void updateLoadWorlds();
        /// True once the map's world is active; runs one more activation step until then.
        bool isStartStreamed();
        void onActivated();

        GameplayState m_state = GameplayState_LoadWorlds;
    };
}
