#pragma once

#include "game/flow/Q4Q_GameScreen.h"

#include <cstdint>

namespace TYG
{
    class Q4Q_GSLoading_InitializationParameters;

    /// The screen shown while a map loads. Once activated it becomes the current screen and
    /// creates the gameplay screen for the map; when that one is ready it hands over to it.
    class Q4Q_GS_Loading : public Q4Q_GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Q4Q_GS_Loading, Q4Q_GameScreen)

    public:
        enum LoadingState : uint32_t
        {
            LoadingState_WaitWorld = 0,
            LoadingState_WaitAudio = 1,
            LoadingState_WaitActivation = 2,
            LoadingState_Loading = 3,
            LoadingState_FadeOut = 4,
            LoadingState_Done = 5,
        };

        Q4Q_GS_Loading() = default;

        void start() override;
        void update(float dt) override;
        /// The engine's loading screen is shown from here until the hand-over.
        void onActivate() override;
        /// Ready to destroy, no longer current; activates the next screen.
        void onDeactivate() override;
        void onReadyToActivate() override;

        /// The screen's parameters; null without parameters of that class.
        const Q4Q_GSLoading_InitializationParameters* getLoadingParams() const;
        LoadingState getState() const { return m_state; }
        /// The gameplay screen created once activated; null before. Owned by the game manager.
        Q4Q_GameScreen* getNextScreen() const { return m_nextScreen; }

    private:
        void onLoadingActivated();
        void createNextScreen();
        void updateLoading();

        LoadingState m_state = LoadingState_WaitWorld;
        Q4Q_GameScreen* m_nextScreen = nullptr; // not owned
    };
}
