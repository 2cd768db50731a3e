#include "RecordingGFXAdapter.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"
#include "render/Camera.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace TYG::test
{
    namespace
    {
        // The views' global state is shared: each test starts and ends with no view, no main and
        // no current view, and with this thread as the main (first registered) thread.
        class ViewListTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                ASSERT_TRUE(View::getViews().empty());
                ASSERT_EQ(View::getMainView(), nullptr);
                m_savedMainThread = getThreadSettingsTable()[0].getOsThreadId();
                getThreadSettingsTable()[0].setOsThreadId(getCurrentThreadId());
            }

            void TearDown() override
            {
                View::deleteAllViews();
                View::setMainView(nullptr);
                View::setCurrentView(nullptr);
                getThreadSettingsTable()[0].setOsThreadId(m_savedMainThread);
            }

            static std::string names()
            {
                std::string out;
                for (const View* view : View::getViews())
                    out += (out.empty() ? "" : " ") + std::string(view->getName().cStr());
                return out;
            }

            uint32_t m_savedMainThread = 0;
        };

        void expectMatrix(const simd_tyg::Matrix44& m, const float (&rows)[4][4], const char* what)
        {
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_FLOAT_EQ(m.get(r, c), rows[r][c]) << what << " row " << r << " column " << c;
        }
    }

    TEST_F(ViewListTest, ViewsAreListedByUnsignedPriorityAfterTheirEquals)
    {
        View::createView("5a", 0, false, 5, nullptr);
        View::createView("1", 0, false, 1, nullptr);
        View::createView("5b", 0, false, 5, nullptr);
        View* last = View::createView("-1", 0, false, -1, nullptr);
        EXPECT_EQ(names(), "1 5a 5b -1") << "-1 compares as the largest priority";
        EXPECT_EQ(last->getPriority(), 0xFFFFFFFFu);
        EXPECT_EQ(View::getGameplayView()->getName(), String8("1"));

        // The parent is the first listed view of that name; the new view can name itself.
        View* child = View::createView("child", 0, false, 7, "5b");
        EXPECT_EQ(child->getParentView(), View::getViews()[2]);
        EXPECT_EQ(View::createView("self", 0, false, 0, "self")->getParentView(), View::getViews()[0]);
        EXPECT_EQ(View::createView("orphan", 0, false, 0, nullptr)->getParentView(), nullptr);
        EXPECT_EQ(View::createView("none", 0, false, 0, "missing")->getParentView(), nullptr);
    }

    TEST_F(ViewListTest, TheFirstViewAskedToBeMainStaysMainUntilDeleted)
    {
        View* first = View::createView("first", 2, true, 0, nullptr);
        View* second = View::createView("second", 1, true, 0, nullptr);
        EXPECT_EQ(View::getMainView(), first);
        EXPECT_TRUE(View::isMainView(first));
        EXPECT_FALSE(View::isMainView(second));
        EXPECT_FALSE(first->isActive()) << "createView does not activate";

        View::setMainView(second);
        EXPECT_EQ(View::getMainView(), second);
        EXPECT_TRUE(second->isActive());
        View::setCurrentView(first);
        EXPECT_EQ(View::getCurrentView(), first);
        EXPECT_TRUE(first->isActive());
    }

    TEST_F(ViewListTest, DeletingTheMainOrCurrentViewHandsTheRoleOn)
    {
        View* a = View::createView("a", 0, true, 0, nullptr);
        View* b = View::createView("b", 0, false, 1, nullptr);
        View* c = View::createView("c", 0, false, 2, nullptr);
        View::setCurrentView(c);

        View::deleteView(a);
        EXPECT_EQ(View::getMainView(), b) << "the first remaining view";
        EXPECT_EQ(names(), "b c");

        // The current view must not be left pointing at a freed view: the main view takes over.
        View::deleteView(c);
        EXPECT_EQ(View::getCurrentView(), b);

        View::deleteView(b);
        EXPECT_EQ(View::getMainView(), nullptr);
        EXPECT_EQ(View::getCurrentView(), nullptr);
        EXPECT_TRUE(View::getViews().empty());
    }

    TEST_F(ViewListTest, AViewDeletedFromAWorkerWaitsListedAndInactiveForTheMainThread)
    {
        View* kept = View::createView("kept", 0, false, 0, nullptr);
        View* gone = View::createView("gone", 0, false, 1, nullptr);
        View::setCurrentView(gone);
        gone->createCamera();

        std::thread worker([gone] { View::deleteView(gone); });
        worker.join();
        EXPECT_EQ(names(), "kept gone");
        EXPECT_FALSE(gone->isActive());
        EXPECT_EQ(View::getPendingViewCount(), 1u);

        View::deletePendingViews();
        EXPECT_EQ(names(), "kept");
        EXPECT_EQ(View::getPendingViewCount(), 0u);
        EXPECT_EQ(View::getCurrentView(), nullptr) << "no main view to take over";
        EXPECT_TRUE(kept != nullptr);
    }

    TEST_F(ViewListTest, AQueuedViewIsFreedOnceWhateverDeletesItFirst)
    {
        // Deleted on the main thread while queued, then drained: no second delete.
        View* twice = View::createView("twice", 0, false, 0, nullptr);
        std::thread([twice] {
            View::deleteView(twice);
            View::deleteView(twice); // queued once
        }).join();
        EXPECT_EQ(View::getPendingViewCount(), 1u);
        View::deleteView(twice);
        EXPECT_EQ(View::getPendingViewCount(), 0u);
        View::deletePendingViews();

        // Deleted with every view at shut-down while queued.
        View* queued = View::createView("queued", 0, false, 0, nullptr);
        std::thread([queued] { View::deleteView(queued); }).join();
        View::deleteAllViews();
        EXPECT_EQ(View::getPendingViewCount(), 0u);
        View::deletePendingViews();
        EXPECT_TRUE(View::getViews().empty());
    }

    TEST_F(ViewListTest, WorkersQueueWhileTheMainThreadDrains)
    {
        constexpr int kThreads = 4;
        constexpr int kPerThread = 25;
        std::vector<View*> views;
        for (int i = 0; i < kThreads * kPerThread; ++i)
            views.push_back(View::createView("v", 0, false, 0, nullptr));

        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&views, t] {
                for (int i = 0; i < kPerThread; ++i)
                    View::deleteView(views[t * kPerThread + i]);
            });
        while (!View::getViews().empty())
            View::deletePendingViews();
        for (std::thread& worker : workers)
            worker.join();
        EXPECT_EQ(View::getPendingViewCount(), 0u);
    }

    TEST_F(ViewListTest, ActivationChangesOnlyGiveTheZlistIdBack)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        View* view = View::createView("v", 0, false, 0, nullptr);
        view->setActive(true);
        view->setZlistID(adapter.getZListManager().acquireZlistID());
        view->setActive(true);
        EXPECT_EQ(view->getZlistID(), 0u) << "the same value does nothing";
        view->setActive(false);
        EXPECT_EQ(view->getZlistID(), GFX_ZlistManager::kInvalidId);
    }

    TEST_F(ViewListTest, MaskBitsFollowTheListIndex)
    {
        View* a = View::createView("a", 0, false, 0, nullptr);
        View* b = View::createView("b", 0, false, 1, nullptr);
        View loose;
        EXPECT_EQ(View::getViewMaskBit(a), 1u);
        EXPECT_EQ(View::getViewMaskBit(b), 2u);
        EXPECT_EQ(View::getViewMaskBit(&loose), 0u);
        View::createView("front", 0, false, 0, nullptr); // goes between a and b
        EXPECT_EQ(View::getViewMaskBit(b), 4u);

        struct Case
        {
            uint32_t type;
            uint32_t mask;
        };
        const Case cases[] = {{0, 0}, {1, 3}, {2, 5}, {3, 7}, {4, 2}, {5, 4}, {6, 0xFFFFFFFFu}, {100, 0xFFFFFFFFu}};
        for (const Case& c : cases)
            EXPECT_EQ(View::viewportTypeToMask(c.type), c.mask) << c.type;
    }

    TEST(ViewTest, ANewViewHasNoRoleUntilItGetsACameraOrATargetFrustum)
    {
        View view;
        EXPECT_EQ(view.getViewType(), View::kUnsetView);
        EXPECT_EQ(view.getPriority(), 0xFFFFFFFFu);
        EXPECT_TRUE(view.getWaitForPrefetchBeforeDisplay());
        EXPECT_EQ(view.getFrameSizeLeft(), 50);
        EXPECT_FLOAT_EQ(view.getWantedRatio(), 16.0f / 9.0f);
        EXPECT_FLOAT_EQ(view.getWantedViewportAspect(), 1.0f) << "a wanted height of 0";

        view.createCamera();
        Camera* first = view.getCamera();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(view.getViewType(), View::kCameraView);
        view.createCamera();
        EXPECT_NE(view.getCamera(), nullptr);

        view.setFrustumDesc(FrustumDesc());
        EXPECT_EQ(view.getViewType(), View::kTargetFrustumView);
        view.destroyCamera();
        EXPECT_EQ(view.getCamera(), nullptr);
    }

    TEST(ViewTest, ViewportDefinitionsAreLaidOnTheWindowAndClampedToIt)
    {
        struct Case
        {
            const char* what;
            uint32_t screenW, screenH;
            float left, top, right, bottom;
            Viewport viewport;
            Viewport wanted;
            float pre[4][4];
        };
        const Case cases[] = {
            {"whole screen", 1000, 500, 0.0f, 0.0f, 1.0f, 1.0f, {0, 0, 1000, 500}, {0, 0, 1000, 500},
             {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
            {"right half", 1024, 768, 0.5f, 0.0f, 1.0f, 1.0f, {512, 0, 512, 768}, {512, 0, 512, 768},
             {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
            // Pixels truncate: 333.33 to 666.67 gives x 333 and width 333.
            {"middle third", 1000, 500, 1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f, {333, 0, 333, 500}, {333, 0, 333, 500},
             {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
            // Half off the left edge: the visible half keeps the whole rectangle's geometry.
            {"off the left", 1000, 500, -0.5f, 0.0f, 0.5f, 1.0f, {0, 0, 500, 500}, {0, 0, 1000, 500},
             {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, 0, 0, 1}}},
            {"off the bottom", 800, 400, 0.0f, 0.5f, 1.0f, 1.5f, {0, 200, 800, 200}, {0, 200, 800, 400},
             {{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 1}}},
        };
        TYG::Test::RecordingGFXAdapter adapter;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            adapter.setResolution(c.screenW, c.screenH, false);
            View view;
            view.setViewportDefinition(c.left, c.top, c.right, c.bottom, 0.25f, 0.75f);
            const Viewport expected{c.viewport.m_x, c.viewport.m_y, c.viewport.m_width, c.viewport.m_height, 0.25f, 0.75f};
            const Viewport wanted{c.wanted.m_x, c.wanted.m_y, c.wanted.m_width, c.wanted.m_height, 0.25f, 0.75f};
            EXPECT_EQ(view.getViewport(), expected);
            EXPECT_EQ(view.getWantedViewport(), wanted);
            expectMatrix(view.getPreViewportMatrix(), c.pre, "pre-viewport");
            EXPECT_EQ(view.getScreenSizeX(), static_cast<float>(c.screenW));
            EXPECT_EQ(view.getScreenSizeY(), static_cast<float>(c.screenH));

            // The adapter then draws at the view's size.
            view.forceScreenSizeToViewport();
            EXPECT_EQ(adapter.getScreenWidth(), static_cast<uint32_t>(c.viewport.m_width));
            EXPECT_EQ(adapter.getScreenHeight(), static_cast<uint32_t>(c.viewport.m_height));
            adapter.forceScreenSize(c.screenW, c.screenH);
        }
    }

    TEST(ViewTest, AQuarterTurnSwapsTheWantedExtentsAroundTheCentre)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        adapter.setResolution(1000, 1000, false);
        View view;
        view.setViewportRotation(90.0f);
        // 500 x 250 centred on (500, 375).
        view.setViewportDefinition(0.25f, 0.25f, 0.75f, 0.5f, 0.0f, 1.0f);
        const Viewport& wanted = view.getWantedViewport();
        EXPECT_EQ(wanted.m_x, 375);
        EXPECT_EQ(wanted.m_y, 125);
        EXPECT_EQ(wanted.m_width, 250);
        EXPECT_EQ(wanted.m_height, 500);
        // The first corner (left, top) turns to the right top of the turned rectangle.
        const Vec3d& first = view.getWantedViewportPoints()[0];
        EXPECT_NEAR(first.x(), 625.0f, 1e-3f);
        EXPECT_NEAR(first.y(), 125.0f, 1e-3f);
        EXPECT_FLOAT_EQ(view.getWantedViewportAspect(), 0.5f);
    }

    TEST(ViewTest, WithoutAnAdapterTheLayoutKeepsThePixelViewport)
    {
        ASSERT_EQ(GFXAdapter::getptr(), nullptr);
        View view;
        const Viewport pixels{1, 2, 30, 40};
        view.setViewport(pixels);
        view.setViewportDefinition(0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f);
        view.forceScreenSizeToViewport();
        EXPECT_EQ(view.getViewport(), pixels);
        EXPECT_EQ(view.getViewportDefinition().m_left, 0.5f);
        EXPECT_FLOAT_EQ(view.getViewportDefinition().getWidth(), 0.5f);
    }

    TEST(ViewTest, DestroyingAParentUnlinksItsListedChildren)
    {
        View* parent = View::createView("parent", 1, false, 0, nullptr);
        View* child = View::createView("child", 1, false, 0, "parent");
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(child->getParentView(), parent);
        delete parent;
        EXPECT_EQ(child->getParentView(), nullptr);
        View::deleteAllViews();
    }
}
