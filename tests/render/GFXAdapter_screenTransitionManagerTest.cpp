#include "QuietSystemAdapter.h"
#include "RecordingGFXAdapter.h"
#include "render/GFXAdapter_screenTransitionManager.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace TYG::test::screen_transition_test
{
    using TYG::Test::GFXCall;
    using TYG::Test::RecordingGFXAdapter;
    using Manager = GFXAdapter_screenTransitionManager;

    namespace
    {
        // A system clock the test sets by hand.
        class ClockSystemAdapter : public TYG::Test::QuietSystemAdapter
        {
        public:
            double getTime() override { return m_now; }
            double m_now = 0.0;
        };

        Manager::Transition transition(float duration, int32_t curve)
        {
            Manager::Transition t;
            t.kind = 0;
            t.duration = duration;
            t.curve = curve;
            return t;
        }

        // The transition calls among everything the 2D pass draws.
        std::vector<std::string> transitionCalls(const RecordingGFXAdapter& adapter)
        {
            std::vector<std::string> out;
            for (const std::string& name : adapter.names())
                if (name == "captureScreenTransition" || name == "drawScreenTransition")
                    out.push_back(name);
            return out;
        }
    }

    TEST(ScreenTransitionTest, CurvesShapeTheProgress)
    {
        struct Case
        {
            float t;
            int32_t curve;
            float shaped;
        };
        const Case cases[] = {
            {0.25f, Manager::kCurveLinear, 0.25f},   {0.0625f, Manager::kCurveFourthRoot, 0.5f},
            {0.5f, Manager::kCurveFourthPower, 0.0625f}, {0.0f, Manager::kCurveFourthRoot, 0.0f},
            {1.0f, Manager::kCurveFourthRoot, 1.0f}, {0.0f, Manager::kCurveFourthPower, 0.0f},
            {1.0f, Manager::kCurveFourthPower, 1.0f}, {0.3f, 7, 0.3f}, // an unknown curve stays linear
        };
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(Manager::applyCurve(c.t, c.curve), c.shaped) << c.t << " curve " << c.curve;
    }

    TEST(ScreenTransitionTest, ConstructionIsIdleWithNoTransition)
    {
        const Manager transitions;
        EXPECT_EQ(transitions.getState(), Manager::kIdle);
        EXPECT_FALSE(transitions.isInProgress());
        const Manager::Transition& t = transitions.getCurrentTransition();
        EXPECT_EQ(t.kind, -1);
        EXPECT_EQ(t.param, 0);
        EXPECT_EQ(t.duration, 0.0f);
        EXPECT_EQ(t.color, Color(1.0f, 0.0f, 0.0f, 0.0f)) << "opaque black";
        EXPECT_EQ(t.curve, Manager::kCurveLinear);
        EXPECT_EQ(transitions.getElapsed(), 0.0f);
    }

    // Each frame: the adapter's update, then its 2D pass, as the framework runs them.
    TEST(ScreenTransitionTest, CapturesOnTheNextTwoDPassThenDrawsEachFrameUntilItsDurationHasPassed)
    {
        ClockSystemAdapter clock;
        RecordingGFXAdapter adapter;
        Manager& transitions = adapter.getScreenTransitionManager();
        // The 2D pass draws only for a view holding Z-lists.
        View view;
        view.setZlistID(adapter.getZListManager().acquireZlistID());

        clock.m_now = 10.0;
        adapter.update(1.0f / 30.0f);
        adapter.draw2DPrimitives(&view);
        EXPECT_TRUE(transitionCalls(adapter).empty()) << "nothing requested, nothing drawn";

        transitions.request(transition(0.5f, Manager::kCurveLinear));
        EXPECT_EQ(transitions.getState(), Manager::kRequested);
        EXPECT_FALSE(transitions.isInProgress());

        struct Frame
        {
            double now;
            int32_t stateAfterUpdate;
            bool captured;
            std::optional<float> progress; // the drawing of this frame's 2D pass, if any
        };
        const Frame frames[] = {
            {10.25, Manager::kRequested, true, std::nullopt}, // captures; the start time is 10.25
            {10.375, Manager::kRunning, false, 0.25f},
            {10.5, Manager::kRunning, false, 0.5f},
            {10.75, Manager::kRunning, false, 1.0f},        // exactly the duration: not over yet
            {10.875, Manager::kEnded, false, std::nullopt}, // the end is never seen for a whole frame
            {11.0, Manager::kEnded, false, std::nullopt},
        };
        for (const Frame& f : frames)
        {
            adapter.forget();
            clock.m_now = f.now;
            adapter.update(1.0f / 30.0f);
            EXPECT_EQ(transitions.getState(), f.stateAfterUpdate) << f.now;
            EXPECT_EQ(transitions.isInProgress(), f.stateAfterUpdate == Manager::kRunning) << f.now;
            adapter.draw2DPrimitives(&view);
            EXPECT_EQ(adapter.callsNamed("captureScreenTransition").size(), f.captured ? 1u : 0u) << f.now;
            const std::vector<GFXCall> draws = adapter.callsNamed("drawScreenTransition");
            ASSERT_EQ(draws.size(), f.progress ? 1u : 0u) << f.now;
            if (f.progress)
            {
                EXPECT_NEAR(draws[0].args[0], *f.progress, 1e-4) << f.now;
            }
        }

        // A new request after the end starts over.
        transitions.request(transition(1.0f, Manager::kCurveFourthPower));
        adapter.forget();
        adapter.update(1.0f / 30.0f);
        adapter.draw2DPrimitives(&view);
        clock.m_now = 11.5;
        adapter.update(1.0f / 30.0f);
        adapter.draw2DPrimitives(&view);
        EXPECT_EQ(transitionCalls(adapter), (std::vector<std::string>{"captureScreenTransition", "drawScreenTransition"}));
        EXPECT_FLOAT_EQ(static_cast<float>(adapter.callsNamed("drawScreenTransition")[0].args[0]), 0.0625f);
    }

    TEST(ScreenTransitionTest, UpdateEndsOnceItsDurationHasPassedThenGoesIdleWithoutADrawing)
    {
        RecordingGFXAdapter adapter;
        Manager transitions;
        transitions.request(transition(0.5f, Manager::kCurveLinear));
        transitions.update(10.0);
        EXPECT_EQ(transitions.getState(), Manager::kRequested) << "only the 2D pass starts it";
        transitions.draw(adapter, 10.0);
        const struct
        {
            double now;
            int32_t state;
        } steps[] = {{10.2, Manager::kRunning}, {10.5, Manager::kRunning}, {10.6, Manager::kEnded}, {10.7, Manager::kEnded}};
        for (const auto& step : steps)
        {
            transitions.update(step.now);
            EXPECT_EQ(transitions.getState(), step.state) << step.now;
        }
        EXPECT_NEAR(transitions.getElapsed(), 0.6f, 1e-5f) << "an ended transition no longer advances";
    }

    TEST(ScreenTransitionTest, ProgressStaysWithinZeroAndOneWhateverTheClockAndDuration)
    {
        struct Case
        {
            const char* name;
            float duration;
            double drawAt; // the update's time, one frame after the capture at 10
            float progress;
        };
        const Case cases[] = {
            {"clock went back", 1.0f, 9.5, 0.0f},
            // Without a duration the transition is complete at once, never 0 / 0.
            {"zero duration", 0.0f, 10.0, 1.0f},
        };
        for (const Case& c : cases)
        {
            RecordingGFXAdapter adapter;
            Manager transitions;
            transitions.request(transition(c.duration, Manager::kCurveFourthRoot));
            transitions.draw(adapter, 10.0);
            transitions.update(c.drawAt);
            ASSERT_TRUE(transitions.isInProgress()) << c.name;
            transitions.draw(adapter, c.drawAt);
            const std::vector<GFXCall> draws = adapter.callsNamed("drawScreenTransition");
            ASSERT_EQ(draws.size(), 1u) << c.name;
            EXPECT_FALSE(std::isnan(draws[0].args[0])) << c.name;
            EXPECT_FLOAT_EQ(static_cast<float>(draws[0].args[0]), c.progress) << c.name;
        }
    }
}
