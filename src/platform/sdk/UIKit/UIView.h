#pragma once

#include "platform/sdk/CoreGraphics/CGGeometry.h"

#include <vector>

namespace TYG::Sdk
{
    /// Stand-in for the platform's view: a frame in points, a few display flags and a tree of
    /// views. A view does not own its subviews: their owners keep them, and a view leaves its
    /// superview and drops its subviews when destroyed. Main thread only.
    class UIView
    {
    public:
        UIView();
        explicit UIView(const CGRect& frame);
        virtual ~UIView();
        UIView(const UIView&) = delete;
        UIView& operator=(const UIView&) = delete;

        const CGRect& getFrame() const { return m_frame; }
        /// A new size asks for a layout (setNeedsLayout).
        virtual void setFrame(const CGRect& frame);
        /// The frame's size at the origin.
        CGRect getBounds() const;

        bool isOpaque() const { return m_opaque; }
        void setOpaque(bool opaque) { m_opaque = opaque; }
        /// r, g, b, a in 0..1.
        const float* getBackgroundColor() const { return m_backgroundColor; }
        void setBackgroundColor(float r, float g, float b, float a);
        bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
        void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
        /// Pixels per point of the view's backing.
        double getContentScaleFactor() const { return m_contentScaleFactor; }
        virtual void setContentScaleFactor(double scale);

        /// Null for a view outside any tree.
        UIView* getSuperview() const { return m_superview; }
        /// Back to front.
        const std::vector<UIView*>& getSubviews() const { return m_subviews; }
        /// Moves the view to the front of this one's subviews, out of any former superview.
        /// Null, this view itself or one of its ancestors is refused.
        void addSubview(UIView* view);
        void removeFromSuperview();

        /// Lays out the subviews; the base does nothing.
        virtual void layoutSubviews() {}
        void setNeedsLayout() { m_needsLayout = true; }
        bool needsLayout() const { return m_needsLayout; }
        /// Runs layoutSubviews once when a layout was asked for.
        void layoutIfNeeded();

    private:
        CGRect m_frame;
        bool m_opaque = true;
        float m_backgroundColor[4] = {0, 0, 0, 0};
        bool m_multipleTouchEnabled = false;
        double m_contentScaleFactor = 1.0;
        bool m_needsLayout = false;
        UIView* m_superview = nullptr; // not owned
        std::vector<UIView*> m_subviews; // not owned
    };
}
