#pragma once

// The game's flow without the framework: a Singletons record holding the game's interface
// with the game's screens registered, and the game manager made on the test's stack.

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "game/registration/Q4Q_GameInterface.h"
#include "game_management/GameManager.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    class GameFlowTest : public ::testing::Test
    {
    protected:
        static constexpr float kStep = 1.0f / 30.0f;

        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            if (GameManager::get() != nullptr)
                GTEST_SKIP() << "another game manager exists";
            m_game.registerGameScreenObjects();
            m_singletons.setGameInterface(&m_game);
        }

        void TearDown() override { m_singletons.setGameInterface(nullptr); }

        IdServer m_idServer;
        Singletons m_singletons;
        Q4Q_GameInterface m_game;
    };
}
