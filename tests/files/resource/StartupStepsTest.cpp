// The start-up step runner: steps run in order while the callback answers true, and the step
// that answered false is asked again on the next frame.

#include "files/resource/StartupSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test
{
    namespace
    {
        std::vector<uint32_t> s_asked;

        // Like the framework's: steps 0 to 4 do their work, step 5 on answers false.
        bool frameworkLikeSteps(uint32_t step)
        {
            s_asked.push_back(step);
            return step < 5;
        }

        bool neverDone(uint32_t step)
        {
            s_asked.push_back(step);
            return false;
        }

        class StartupStepsTest : public ::testing::Test
        {
        protected:
            void SetUp() override { s_asked.clear(); }
            void TearDown() override { setStartupStepCallback(nullptr); }
        };
    }

    TEST_F(StartupStepsTest, WithoutCallbackNothingRuns)
    {
        setStartupStepCallback(nullptr);
        runStartupSteps();
        runStartupSteps();
        EXPECT_EQ(getStartupStep(), 0u);
    }

    TEST_F(StartupStepsTest, FirstRunDoesEveryStepThenEachRunAsksTheStoppingStepOnce)
    {
        setStartupStepCallback(&frameworkLikeSteps);
        EXPECT_EQ(getStartupStep(), 0u);
        EXPECT_TRUE(s_asked.empty()) << "setting the callback runs nothing";

        runStartupSteps();
        EXPECT_EQ(s_asked, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(getStartupStep(), 5u);

        for (int frame = 0; frame < 3; ++frame)
        {
            s_asked.clear();
            runStartupSteps();
            EXPECT_EQ(s_asked, std::vector<uint32_t>{5}) << frame;
            EXPECT_EQ(getStartupStep(), 5u) << frame;
        }
    }

    TEST_F(StartupStepsTest, NewCallbackRestartsAtStepZero)
    {
        setStartupStepCallback(&frameworkLikeSteps);
        runStartupSteps();
        ASSERT_EQ(getStartupStep(), 5u);

        setStartupStepCallback(&neverDone);
        EXPECT_EQ(getStartupStep(), 0u);
        s_asked.clear();
        runStartupSteps();
        runStartupSteps();
        EXPECT_EQ(s_asked, (std::vector<uint32_t>{0, 0}));
        EXPECT_EQ(getStartupStep(), 0u);

        // The same callback set again starts over too.
        setStartupStepCallback(&frameworkLikeSteps);
        s_asked.clear();
        runStartupSteps();
        EXPECT_EQ(s_asked, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    }
}
