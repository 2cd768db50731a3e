#include "application/Singletons.h"
#include "core/thread/TYG_ThreadManager.h"
#include "core/thread/TaskManager.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::Singletons;

    TEST(SingletonsTest, TheFirstRecordIsTheOneUntilItIsDestroyed)
    {
        EXPECT_EQ(Singletons::get(), nullptr);
        {
            Singletons record;
            EXPECT_EQ(Singletons::get(), &record);
            {
                Singletons second;
                EXPECT_EQ(Singletons::get(), &record);
            }
            EXPECT_EQ(Singletons::get(), &record);

            EXPECT_EQ(record.getFrameCounter(), 0u);
            record.incrementFrameCounter();
            record.incrementFrameCounter();
            EXPECT_EQ(record.getFrameCounter(), 2u);
        }
        EXPECT_EQ(Singletons::get(), nullptr);
    }

    TEST(SingletonsTest, FindsTheManagersThatExist)
    {
        Singletons record;
        EXPECT_EQ(record.getThreadManager(), nullptr);
        EXPECT_EQ(record.getTaskManager(), nullptr);
        {
            TYG::TYG_ThreadManager threads;
            TYG::TaskManager* tasks = TYG::TaskManager::createInstance();
            EXPECT_EQ(record.getThreadManager(), &threads);
            EXPECT_EQ(record.getTaskManager(), tasks);
            TYG::TaskManager::releaseInstance();
        }
        EXPECT_EQ(record.getThreadManager(), nullptr);
        EXPECT_EQ(record.getTaskManager(), nullptr);
    }
}
