#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "render/FrustumDesc.h"
#include "render/Viewport.h"

#include <cstdint>

namespace TYG
{
    class Camera;

    /// One rendering view. Least form: the main view's viewport, its place among the views and the
    /// screen-to-world pick.
    class View
    {
    public:
        View() = default;
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        ~View();

        /// Null when no main view exists.
        static View* getMainView() { return s_mainView; }
        /// Not owned; a destroyed main view clears itself.
        static void setMainView(View* view) { s_mainView = view; }

        /// A new view, listed; the list owns it until destroyAllViews(). Null when allocation fails.
        static View* createView(const char* name, uint32_t mask, uint32_t priority);
        /// Empties the list and deletes the views that createView made; others are only unlisted.
        static void destroyAllViews();
        /// The view being drawn or set up; null when none. Not owned.
        static View* getCurrentView() { return s_currentView; }
        void setCurrent() { s_currentView = this; }
        const String8& getName() const { return m_name; }
        uint32_t getPriority() const { return m_priority; }

        const Viewport& getViewport() const { return m_viewport; }
        void setViewport(const Viewport& viewport) { m_viewport = viewport; }

        /// The viewport as fractions of the screen (0..1, y downwards) and its depth range.
        struct NormalizedViewport
        {
            float m_left = 0.0f;
            float m_top = 0.0f;
            float m_right = 1.0f;
            float m_bottom = 1.0f;
            float m_minZ = 0.0f;
            float m_maxZ = 1.0f;
        };
        void setViewport(float left, float top, float right, float bottom, float minZ, float maxZ);
        const NormalizedViewport& getNormalizedViewport() const { return m_normalizedViewport; }
        /// Sets the pixel viewport from the normalised one and the graphics adapter's window size;
        /// nothing without an adapter.
        void forceScreenSizeToViewport();

        /// Drawing order among views.
        uint32_t getLayer() const { return m_layer; }
        void setLayer(uint32_t layer) { m_layer = layer; }
        /// Null for a top view. Not owned; a destroyed parent unlinks its listed children.
        View* getParentView() const { return m_parentView; }
        void setParentView(View* parent) { m_parentView = parent; }
        /// The view's id into the graphics adapter's Z-lists for this frame; 0xFFFFFFFF (-1) for none.
        uint32_t getZlistID() const { return m_zlistID; }
        void setZlistID(uint32_t id) { m_zlistID = id; }

        /// Objects whose visibility bits meet these are not drawn in this view.
        void setVisibilityRejectFlags(uint32_t flags) { m_visibilityRejectFlags = flags; }
        /// Objects must carry all of these to be drawn in this view.
        void setVisibilityRequiredFlags(uint32_t flags) { m_visibilityRequiredFlags = flags; }
        uint32_t getVisibilityRejectFlags() const { return m_visibilityRejectFlags; }
        uint32_t getVisibilityRequiredFlags() const { return m_visibilityRequiredFlags; }
        bool isObjectVisibleInViewport(uint32_t visibilityBits) const
        {
            return (visibilityBits & m_visibilityRejectFlags) == 0
                && (visibilityBits & m_visibilityRequiredFlags) == m_visibilityRequiredFlags;
        }

        /// The point on the plane at depth z under the screen point; false (out untouched)
        /// when the ray misses the plane. Without a camera nothing is seen: false.
        bool compute2DTo3D(const Vec2d& screenPoint, Vec3d& out, float z);

        using ViewList = vector<View*>;
        /// Every listed view, in the order it was added; the world update walks it each frame.
        static const ViewList& getViews() { return s_views; }
        /// Appends the view once; a destroyed view leaves the list by itself.
        static void addToViews(View* view);
        /// Order kept; nothing when the view is not listed.
        static void removeFromViews(View* view);

        bool isActive() const { return m_active; }
        /// What the view shows, numbered by the game (the visibility test of the AI looks for 2).
        /// Least form: a settable value, 0 by default.
        uint32_t getViewType() const { return m_viewType; }
        void setViewType(uint32_t type) { m_viewType = type; }
        /// The rectangle the view covers, as fractions of the screen.
        const NormalizedViewport& getViewportDefinition() const { return m_normalizedViewport; }
        /// The pixel size of the view's viewport.
        float getScreenSizeX() const { return static_cast<float>(m_viewport.m_width); }
        float getScreenSizeY() const { return static_cast<float>(m_viewport.m_height); }
        /// A change gives the view's Z-list id back to the graphics adapter at once.
        void setActive(bool active);
        /// Null for a view without a camera. Not owned.
        Camera* getCamera() const { return m_camera; }
        void setCamera(Camera* camera) { m_camera = camera; }
        /// Matched against the world-update elements' view masks.
        uint32_t getMaskId() const { return m_maskId; }
        void setMaskId(uint32_t maskId) { m_maskId = maskId; }
        /// The volume a camera-less view gathers with.
        const FrustumDesc& getTargetFrustum() const { return m_targetFrustum; }
        void setTargetFrustum(const FrustumDesc& frustum) { m_targetFrustum = frustum; }
        /// Set by the world update before it gathers; cleared when an object this view sees in
        /// its update range is not loaded yet.
        bool isPhysicalReady() const { return m_isPhysicalReady; }
        void setIsPhysicalReady(bool ready) { m_isPhysicalReady = ready; }

    private:
        static View* s_mainView;
        static View* s_currentView;
        String8 m_name;
        uint32_t m_priority = 0;
        bool m_ownedByList = false; // made by createView
        static ViewList s_views;
        Viewport m_viewport;
        NormalizedViewport m_normalizedViewport;
        View* m_parentView = nullptr; // not owned
        uint32_t m_layer = 0;
        uint32_t m_zlistID = 0xFFFFFFFFu;
        uint32_t m_visibilityRejectFlags = 0;
        uint32_t m_visibilityRequiredFlags = 0;
        Camera* m_camera = nullptr; // not owned
        FrustumDesc m_targetFrustum;
        uint32_t m_maskId = 0xFFFFFFFFu;
        uint32_t m_viewType = 0;
        bool m_active = false;
        bool m_isPhysicalReady = false;
    };
}
