#pragma once

#include "platform/sdk/UIKit/UITouch.h"

#include <cstdint>

namespace TYG
{
    namespace Sdk
    {
        class CAEAGLLayer;
        class EAGLContext;
        class UIView;
    }
    class EAGLView;

    // The GL surface shared by the GL view, the view controller and the glue: one context, one
    // layer, one frame buffer per process. None of the pointers kept here is owned: the GL
    // view owns its context and layer and forgets them here when it dies. Main thread only.

    /// Destroys the frame buffer when the context changes and makes the new one current.
    void setGLContext(Sdk::EAGLContext* context);
    void setGLLayer(Sdk::CAEAGLLayer* layer);
    /// Deletes the frame buffer and its render buffers; nothing without a context.
    void destroyFramebuffer();
    /// Makes the frame buffer and its RGBA8 colour render buffer at the layer's pixel size;
    /// nothing without a context or when one exists.
    void createFramebuffer();
    /// Binds the frame buffer, creating it (and publishing its size) when there is none.
    void bindFramebuffer();
    /// The context's present; false without a context.
    bool presentFramebuffer();
    void beginGLFrame();
    /// One display-link frame; nothing while the application is inactive or terminating.
    void renderFrame();
    /// The view controller's view load: the surface at the screen's scale, the frame buffer,
    /// the engine boot, then the engine-ready callback.
    void setupGLViewAndBoot(EAGLView* view);
    /// True once setupGLViewAndBoot has booted the engine.
    bool isEngineReady();
    /// Runs at the end of a successful setupGLViewAndBoot; null for none.
    void setEngineReadyCallback(void (*callback)());
    void setMovieParentView(Sdk::UIView* view);
    Sdk::UIView* getMovieParentView();

    // Each touch reaches the glue in points, truncated toward zero.
    void forwardTouchesBegan(const Sdk::UITouchSet& touches, Sdk::UIView* view);
    void forwardTouchesMoved(const Sdk::UITouchSet& touches, Sdk::UIView* view);
    void forwardTouchesEnded(const Sdk::UITouchSet& touches, Sdk::UIView* view);
    void forwardTouchesCancelled(const Sdk::UITouchSet& touches, Sdk::UIView* view);

    Sdk::EAGLContext* getGLContext();
    Sdk::EAGLContext* getGLContextHolder();
    Sdk::CAEAGLLayer* getGLLayer();
    Sdk::UIView* getGLView();
    /// GL names; 0 for none.
    uint32_t getDefaultFramebuffer();
    uint32_t getColorRenderbuffer();
    /// The GL view's destructor: drops every pointer into the view (frame buffer included).
    void forgetGLView(EAGLView* view);
    /// Tests: frame buffer destroyed, every pointer and flag back to its start.
    void resetGLSurface();
}
