#pragma once

#include "platform/sdk/UIKit/UITouch.h"
#include "platform/sdk/UIKit/UIView.h"

#include <cstdint>
#include <memory>

namespace TYG
{
    namespace Sdk
    {
        class CADisplayLink;
        class CAEAGLLayer;
        class EAGLContext;
    }

    /// The one view that shows the game: owns the OpenGL ES 2 context, its layer and the
    /// display link that clocks the frame, and receives every touch. Main thread only.
    class EAGLView : public Sdk::UIView
    {
    public:
        /// Landscape left and right.
        static constexpr uint32_t kSupportedInterfaceOrientations = 24;

        /// The decoding from the main interface file: device detection, the layer at the
        /// screen's size in points and scale, the ES 2 context made current.
        EAGLView();
        ~EAGLView() override;

        Sdk::CAEAGLLayer* getLayer() const { return m_layer.get(); }
        /// Null when the context could not be made.
        Sdk::EAGLContext* getContext() const { return m_context.get(); }
        bool shouldAutorotate() const { return true; }
        uint32_t supportedInterfaceOrientations() const { return kSupportedInterfaceOrientations; }

        /// Keeps the layer's bounds and scale with the view's.
        void setFrame(const Sdk::CGRect& frame) override;
        void setContentScaleFactor(double scale) override;
        /// Drops the frame buffer; the next active frame makes one at the new size.
        void layoutSubviews() override;

        int64_t getAnimationFrameInterval() const { return m_animationFrameInterval; }
        /// Values below 1 are ignored.
        void setAnimationFrameInterval(int64_t interval);
        void startAnimation();
        void stopAnimation();
        bool isAnimating() const { return m_animating; }
        /// The display link's target.
        void drawFrame();
        /// The view is redrawn only by the display link.
        void setNeedsDisplay() {}
        /// The display link while animating; null otherwise.
        Sdk::CADisplayLink* getDisplayLink() const { return m_displayLink.get(); }

        void touchesBegan(const Sdk::UITouchSet& touches);
        void touchesMoved(const Sdk::UITouchSet& touches);
        void touchesEnded(const Sdk::UITouchSet& touches);
        void touchesCancelled(const Sdk::UITouchSet& touches);

    private:
        int64_t m_animationFrameInterval = 0;
        std::unique_ptr<Sdk::CADisplayLink> m_displayLink;
        std::unique_ptr<Sdk::EAGLContext> m_context;
        bool m_animating = false;
        std::unique_ptr<Sdk::CAEAGLLayer> m_layer;
    };
}
