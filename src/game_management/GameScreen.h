#pragma once

#include "core/object/IRTTIObject.h"

namespace TYG
{
    /// One screen of the game's flow (menu, loading, gameplay); the game derives its own.
    /// Least form: the pause questions, answered neutrally.
    class GameScreen : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(GameScreen, IRTTIObject)

    public:
        GameScreen() = default;
        GameScreen(const GameScreen&) = delete;
        GameScreen& operator=(const GameScreen&) = delete;
        ~GameScreen() override = default;

        virtual bool canPause() { return false; }
        virtual bool canShowPauseMenu() { return false; }
        virtual void showPauseMenu(bool /*show*/) {}
        virtual bool isPauseMenuShown() { return false; }
    };
}
