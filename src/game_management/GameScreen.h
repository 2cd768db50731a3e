#pragma once

namespace TYG
{
    /// One screen of the game's flow (menu, loading, gameplay); the game derives its own.
    /// Least form: the pause questions, answered neutrally.
    class GameScreen
    {
    public:
        GameScreen() = default;
        virtual ~GameScreen() = default;
        GameScreen(const GameScreen&) = delete;
        GameScreen& operator=(const GameScreen&) = delete;

        virtual bool canPause() { return false; }
        virtual bool canShowPauseMenu() { return false; }
        virtual void showPauseMenu(bool /*show*/) {}
        virtual bool isPauseMenuShown() { return false; }
    };
}
