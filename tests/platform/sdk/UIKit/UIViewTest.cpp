#include "platform/sdk/UIKit/UIView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    using TYG::Sdk::CGRect;
    using TYG::Sdk::UIView;

    class CountingView : public UIView
    {
    public:
        void layoutSubviews() override { ++layouts; }
        int layouts = 0;
    };

    TEST(UIViewTest, SubviewsKeepOrderMoveBetweenParentsAndRefuseCycles)
    {
        UIView root;
        UIView a;
        UIView b;
        root.addSubview(&a);
        root.addSubview(&b);
        EXPECT_EQ(root.getSubviews(), (std::vector<UIView*>{&a, &b}));
        root.addSubview(&a); // back to the front
        EXPECT_EQ(root.getSubviews(), (std::vector<UIView*>{&b, &a}));

        b.addSubview(&a);
        EXPECT_EQ(a.getSuperview(), &b);
        EXPECT_EQ(root.getSubviews(), (std::vector<UIView*>{&b}));

        a.addSubview(&root); // root is a's ancestor
        a.addSubview(&a);
        a.addSubview(nullptr);
        EXPECT_EQ(root.getSuperview(), nullptr);
        EXPECT_TRUE(a.getSubviews().empty());

        a.removeFromSuperview();
        EXPECT_EQ(a.getSuperview(), nullptr);
        EXPECT_TRUE(b.getSubviews().empty());
    }

    TEST(UIViewTest, DestroyedViewsLeaveTheTree)
    {
        UIView root;
        UIView grandChild;
        {
            UIView child;
            root.addSubview(&child);
            child.addSubview(&grandChild);
        }
        EXPECT_TRUE(root.getSubviews().empty());
        EXPECT_EQ(grandChild.getSuperview(), nullptr);
        auto orphanParent = std::make_unique<UIView>();
        UIView orphan;
        orphanParent->addSubview(&orphan);
        orphanParent.reset();
        orphan.removeFromSuperview(); // must not touch the dead parent
        EXPECT_EQ(orphan.getSuperview(), nullptr);
    }

    TEST(UIViewTest, OnlyANewSizeAsksForOneLayout)
    {
        CountingView view;
        CGRect frame;
        frame.size = {667, 375};
        view.setFrame(frame);
        view.layoutIfNeeded();
        view.layoutIfNeeded();
        EXPECT_EQ(view.layouts, 1);
        frame.origin = {5, 5};
        view.setFrame(frame); // moved, same size
        view.layoutIfNeeded();
        EXPECT_EQ(view.layouts, 1);
        view.setContentScaleFactor(0.0); // refused
        EXPECT_EQ(view.getContentScaleFactor(), 1.0);
    }
}
