#include "platform/sdk/UIKit/UIView.h"

#include <algorithm>

namespace TYG::Sdk
{
    UIView::UIView() = default;

    UIView::UIView(const CGRect& frame) : m_frame(frame) {}

    UIView::~UIView()
    {
        removeFromSuperview();
        for (UIView* child : m_subviews)
            child->m_superview = nullptr;
    }

    void UIView::setFrame(const CGRect& frame)
    {
        const bool resized = !(frame.size == m_frame.size);
        m_frame = frame;
        if (resized)
            setNeedsLayout();
    }

    CGRect UIView::getBounds() const
    {
        CGRect bounds;
        bounds.size = m_frame.size;
        return bounds;
    }

    void UIView::setBackgroundColor(float r, float g, float b, float a)
    {
        m_backgroundColor[0] = r;
        m_backgroundColor[1] = g;
        m_backgroundColor[2] = b;
        m_backgroundColor[3] = a;
    }

    void UIView::setContentScaleFactor(double scale)
    {
        if (scale > 0.0)
            m_contentScaleFactor = scale;
    }

    void UIView::addSubview(UIView* view)
    {
        if (view == nullptr)
            return;
        // A cycle would make the tree unwalkable.
        for (const UIView* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_superview)
            if (ancestor == view)
                return;
        view->removeFromSuperview();
        view->m_superview = this;
        m_subviews.push_back(view);
    }

    void UIView::removeFromSuperview()
    {
        if (m_superview == nullptr)
            return;
        std::vector<UIView*>& siblings = m_superview->m_subviews;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_superview = nullptr;
    }

    void UIView::layoutIfNeeded()
    {
        if (!m_needsLayout)
            return;
        m_needsLayout = false;
        layoutSubviews();
    }
}
