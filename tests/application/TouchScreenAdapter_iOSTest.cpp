#include "input/InputAdapter.h"
#include "input/TouchScreenAdapter_iOS.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    TEST(TouchScreenAdapter_iOSTest, RecordsSamplesInArrivalOrder)
    {
        // One touch's road: began, moved, ended, as the GL view forwards it.
        struct Case
        {
            Vec2d slot;
            Vec2d position;
            bool down;
        };
        const Case cases[] = {
            {Vec2d(10, 20), Vec2d(10, 20), true},
            {Vec2d(10, 20), Vec2d(15, 22), true},
            {Vec2d(15, 22), Vec2d(15, 22), false},
        };
        TouchScreenAdapter_iOS adapter;
        for (const Case& c : cases)
            adapter.addTouch(0, &c.slot, &c.position, c.down);
        adapter.addTouch(1, nullptr, nullptr, true);

        const TouchScreenAdapter_iOS::SampleList samples = adapter.getSamples();
        ASSERT_EQ(samples.size(), 4u);
        for (uint32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(samples[i].controller, 0) << i;
            EXPECT_EQ(samples[i].slotPosition.x(), cases[i].slot.x()) << i;
            EXPECT_EQ(samples[i].slotPosition.y(), cases[i].slot.y()) << i;
            EXPECT_EQ(samples[i].position.x(), cases[i].position.x()) << i;
            EXPECT_EQ(samples[i].position.y(), cases[i].position.y()) << i;
            EXPECT_EQ(samples[i].down, cases[i].down) << i;
        }
        EXPECT_EQ(samples[3].controller, 1);
        EXPECT_EQ(samples[3].position.x(), 0.0f);
        EXPECT_EQ(samples[3].position.y(), 0.0f);
    }

    TEST(TouchScreenAdapter_iOSTest, KeepsOnlyTheLatestSamples)
    {
        TouchScreenAdapter_iOS adapter;
        const uint32_t total = TouchScreenAdapter_iOS::kMaxSamples + 5;
        for (uint32_t i = 0; i < total; ++i)
        {
            const Vec2d position(static_cast<float>(i), 0.0f);
            adapter.addTouch(0, &position, &position, true);
        }
        const TouchScreenAdapter_iOS::SampleList samples = adapter.getSamples();
        ASSERT_EQ(samples.size(), TouchScreenAdapter_iOS::kMaxSamples);
        EXPECT_EQ(samples[0].position.x(), 5.0f);
        EXPECT_EQ(samples[samples.size() - 1].position.x(), static_cast<float>(total - 1));
    }

    TEST(TouchScreenAdapter_iOSTest, InputAdapterHandsOutTheAdapterItWasGiven)
    {
        InputAdapter input;
        EXPECT_EQ(input.getTouchScreenAdapter(), nullptr);
        TouchScreenAdapter_iOS touch;
        input.setTouchScreenAdapter(&touch);
        EXPECT_EQ(input.getTouchScreenAdapter(), &touch);
    }
}
