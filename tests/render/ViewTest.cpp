#include "RecordingGFXAdapter.h"
#include "render/View.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    TEST(ViewTest, ForceScreenSizeToViewportScalesTheNormalisedRectangleByTheWindow)
    {
        struct Case
        {
            float left, top, right, bottom;
            int32_t x, y, width, height;
        };
        const Case cases[] = {
            {0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 1000, 500},
            {0.25f, 0.0f, 0.75f, 0.5f, 250, 0, 500, 250},
            {0.5f, 0.5f, 1.0f, 1.0f, 500, 250, 500, 250},
            // Edges round to the nearest pixel: 1/3 and 2/3 of 1000 are 333 and 667.
            {1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f, 333, 0, 334, 500},
        };
        TYG::Test::RecordingGFXAdapter adapter;
        adapter.setResolution(1000, 500, false);
        for (const Case& c : cases)
        {
            View view;
            view.setViewport(c.left, c.top, c.right, c.bottom, 0.0f, 1.0f);
            view.forceScreenSizeToViewport();
            const Viewport& viewport = view.getViewport();
            EXPECT_EQ(viewport.m_x, c.x) << c.left;
            EXPECT_EQ(viewport.m_y, c.y) << c.top;
            EXPECT_EQ(viewport.m_width, c.width) << c.left << ".." << c.right;
            EXPECT_EQ(viewport.m_height, c.height) << c.top << ".." << c.bottom;
            // The adapter draws at the view's size from then on.
            EXPECT_EQ(adapter.getScreenWidth(), uint32_t(c.width));
            EXPECT_EQ(adapter.getScreenHeight(), uint32_t(c.height));
        }
    }

    TEST(ViewTest, ForceScreenSizeToViewportWithoutAnAdapterKeepsThePixelViewport)
    {
        ASSERT_EQ(GFXAdapter::getptr(), nullptr);
        View view;
        Viewport pixels;
        pixels.m_x = 1;
        pixels.m_y = 2;
        pixels.m_width = 30;
        pixels.m_height = 40;
        view.setViewport(pixels);
        view.setViewport(0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f);
        view.forceScreenSizeToViewport();
        EXPECT_EQ(view.getViewport().m_x, 1);
        EXPECT_EQ(view.getViewport().m_width, 30);
        EXPECT_EQ(view.getViewport().m_height, 40);
        EXPECT_EQ(view.getNormalizedViewport().m_left, 0.5f);
    }

    TEST(ViewTest, DestroyingAParentUnlinksItsListedChildren)
    {
        View* parent = View::createView("parent", 1, 0);
        View* child = View::createView("child", 1, 0);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(child, nullptr);
        child->setParentView(parent);
        delete parent;
        EXPECT_EQ(child->getParentView(), nullptr);
        View::destroyAllViews();
    }
}
