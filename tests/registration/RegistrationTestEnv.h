#pragma once

#include "application/Singletons.h"
#include "camera/CameraControllerManager.h"
#include "core/object/IdServer.h"
#include "game_management/CheatManager.h"
#include "registration/GameInterface.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    /// A record of its own for the game interface under test. Whatever createSingletons made
    /// and destroySingletons leaves (the camera controller managers, the cheat manager it
    /// handed the record) is taken down again, since this record is never initialised.
    class RegistrationTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
        }

        void TearDown() override
        {
            CameraControllerManager::destroyManagers();
            if (m_singletons.ownsMember("cheatManager"))
                delete m_singletons.getCheatManager();
            m_singletons.setCheatManager(nullptr);
            m_singletons.setGameInterface(nullptr);
        }

        IdServer m_idServer;
        Singletons m_singletons;
    };
}
