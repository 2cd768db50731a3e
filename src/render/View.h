#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "files/resource/ResourceID.h"
#include "render/FrustumDesc.h"
#include "render/GFX_ViewportDefinition.h"
#include "render/Viewport.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class Camera;
    class Resource;

    /// The reflecting plane a view was last given: seven words copied as a whole.
    struct reflectionViewParam
    {
        float m_planeHeight = 0.0f; // the y of the reflecting actor
        float m_planeDepth = 0.0f;  // the z of the reflecting actor
        uint32_t m_reserved[4] = {};
        uint32_t m_frameStamp = 0; // the engine's frame counter when it was set
    };

    /// How a view overrides the Z pre-pass; 0 is no override.
    enum GFXViewZPassOverride : uint32_t
    {
        GFX_VIEW_ZPASS_DEFAULT = 0,
    };

    /// One rendering of the world into a rectangle of the screen: its camera, viewport, matrices
    /// and drawing options. Every view is in one global list in priority order; one is the main
    /// view and one the current view.
    class View
    {
    public:
        enum ViewType : uint32_t
        {
            kCameraView = 0,        // has its own camera; the only type passes gather cameras from
            kTargetFrustumView = 1, // carries a target frustum only, no camera
            kViewportView = 2,      // an on-screen viewport of the UI
            kUnsetView = 3,         // not yet given a role
        };
        using ViewList = vector<View*>;

        View();
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        /// Destroys the camera and leaves the global list; a main or current view hands its role on
        /// as deleteView says, and listed children lose their parent.
        ~View();

        // ---- the global list

        /// A new view inserted after every view of lower or equal priority (compared unsigned, so
        /// -1 is last); the main view when makeMain is set and none exists; its parent is the first
        /// listed view named parentName (null matches nothing). Null when allocation fails.
        static View* createView(const char* name, uint32_t maskId, bool makeMain, int32_t priority,
                                const char* parentName);
        /// On the main thread: destroys the view (a view not made by createView is only unlisted);
        /// a deleted main view passes the role to the first listed view, a deleted current view
        /// makes the main view current. On any other thread: deactivates the view and queues it for
        /// deletePendingViews.
        static void deleteView(View* view);
        /// Deletes every listed view and forgets the queued ones. Main thread, at shut-down.
        static void deleteAllViews();
        /// Deletes the views queued from other threads, in order. Main thread, once per frame.
        static void deletePendingViews();
        /// Views queued from other threads and not yet deleted.
        static uint32_t getPendingViewCount();

        /// Every listed view, in priority order.
        static const ViewList& getViews() { return s_views; }
        /// Lists a view not made by createView (at its priority, once); it leaves the list when
        /// destroyed.
        static void addToViews(View* view);
        /// Order kept; nothing when the view is not listed.
        static void removeFromViews(View* view);

        /// Null when no main view exists.
        static View* getMainView() { return s_mainView; }
        /// Stores the view (null allowed) and activates it.
        static void setMainView(View* view);
        static bool isMainView(const View* view) { return view == s_mainView; }
        /// The view being drawn, or the one made current last; null when none.
        static View* getCurrentView() { return s_currentView; }
        /// Stores the view (null allowed) and activates it.
        static void setCurrentView(View* view);
        /// setCurrentView(this).
        void makeCurrent() { setCurrentView(this); }
        /// The first listed view; the list must not be empty.
        static View* getGameplayView();
        /// 1 shifted left by the view's index in the list (modulo 64); 0 when it is not listed.
        static uint64_t getViewMaskBit(const View* view);
        /// The visibility mask of a viewport UI component's type; 0xFFFFFFFF for an unknown type.
        static uint32_t viewportTypeToMask(uint32_t type);

        // ---- identity and options

        const String8& getName() const { return m_name; }
        /// Drawing order in the global list.
        uint32_t getPriority() const { return m_priority; }
        /// Matched against the world-update elements' view masks; the main view's is 2.
        uint32_t getMaskId() const { return m_maskId; }
        void setMaskId(uint32_t maskId) { m_maskId = maskId; }
        ViewType getViewType() const { return m_viewType; }
        void setViewType(ViewType type) { m_viewType = type; }
        /// Null for a top view. Not owned; a destroyed parent unlinks its listed children.
        View* getParentView() const { return m_parentView; }
        void setParentView(View* parent) { m_parentView = parent; }
        /// Which group of views draws this one (0 and 2 are drawn, in that order).
        uint32_t getLayer() const { return m_layer; }
        void setLayer(uint32_t layer) { m_layer = layer; }

        bool isActive() const { return m_active.load(std::memory_order_relaxed); }
        /// A change gives the view's Z-list id back (the lists emptied) and empties the
        /// grid-fluid list; the same value does nothing.
        void setActive(bool active);
        bool isDisabledForRendering() const { return false; }
        /// The view's id into the graphics adapter's Z-lists for this frame; 0xFFFFFFFF for none.
        uint32_t getZlistID() const { return m_zlistID; }
        void setZlistID(uint32_t id) { m_zlistID = id; }

        bool getClearViewport() const { return m_clearViewport; }
        void setClearViewport(bool clear) { m_clearViewport = clear; }
        GFXViewZPassOverride getZPassOverride() const { return m_zPassOverride; }
        void setZPassOverride(GFXViewZPassOverride value) { m_zPassOverride = value; }
        bool getWaitForPrefetchBeforeDisplay() const { return m_waitForPrefetchBeforeDisplay; }
        void setWaitForPrefetchBeforeDisplay(bool wait) { m_waitForPrefetchBeforeDisplay = wait; }
        /// Set by the world update before it gathers; cleared when an object this view sees in
        /// its update range is not loaded yet.
        bool isPhysicalReady() const { return m_isPhysicalReady; }
        void setIsPhysicalReady(bool ready) { m_isPhysicalReady = ready; }

        const reflectionViewParam& getReflectionPlaneReference() const { return m_reflectionPlaneReference; }
        void setReflectionPlaneReference(const reflectionViewParam& param) { m_reflectionPlaneReference = param; }
        /// The plane counts from the frame it was set in on (unsigned comparison).
        bool getUseReflectionPlane(uint32_t frame) const { return m_reflectionPlaneReference.m_frameStamp >= frame; }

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

        // ---- frame decoration

        void setFrame(const ResourceID& frame, int32_t shiftOutLeft, int32_t shiftOutTop, int32_t shiftOutRight,
                      int32_t shiftOutBottom, int32_t sizeLeft, int32_t sizeTop, int32_t sizeRight, int32_t sizeBottom);
        /// The frame texture when its id is valid and the resource is physically loaded; else null.
        Resource* getLoadedFrameResource() const;
        int32_t getFrameShiftOutLeft() const { return m_frameShiftOutLeft; }
        int32_t getFrameShiftOutTop() const { return m_frameShiftOutTop; }
        int32_t getFrameShiftOutRight() const { return m_frameShiftOutRight; }
        int32_t getFrameShiftOutBottom() const { return m_frameShiftOutBottom; }
        int32_t getFrameSizeLeft() const { return m_frameSizeLeft; }
        int32_t getFrameSizeTop() const { return m_frameSizeTop; }
        int32_t getFrameSizeRight() const { return m_frameSizeRight; }
        int32_t getFrameSizeBottom() const { return m_frameSizeBottom; }

        // ---- camera and target frustum

        /// Null until createCamera, and for a target-frustum view. Owned by the view.
        Camera* getCamera() const { return m_camera; }
        /// Replaces any camera with a fresh one at its defaults; the view becomes a camera view.
        void createCamera();
        void destroyCamera();
        /// The volume a camera-less view gathers with.
        const FrustumDesc& getTargetFrustum() const { return m_targetFrustum; }
        /// Copies the frustum; the view becomes a target-frustum view.
        void setFrustumDesc(const FrustumDesc& frustum);

        // ---- viewport

        /// The on-screen rectangle in pixels, clamped to the screen.
        const Viewport& getViewport() const { return m_viewport; }
        /// Sets the pixel rectangle directly, for a view that is never laid out on an adapter's
        /// screen; the next updateViewport replaces it.
        void setViewport(const Viewport& viewport) { m_viewport = viewport; }
        const GFX_ViewportDefinition& getViewportDefinition() const { return m_viewportDefinition; }
        /// Stores the definition and lays the view out (updateViewport).
        void setViewportDefinition(float left, float top, float right, float bottom, float minZ, float maxZ);
        /// Lays the definition, turned by the rotation, on the adapter's window: the clamped
        /// viewport, the unclamped wanted viewport and its corners, and the pre-viewport matrix
        /// that keeps the wanted rectangle's geometry in the clamped one. Nothing without an adapter.
        void updateViewport();
        /// updateViewport, then the adapter draws at the viewport's size and the camera is applied.
        void forceScreenSizeToViewport();
        /// Degrees, about the wanted rectangle's centre.
        float getViewportRotation() const { return m_viewportRotation; }
        void setViewportRotation(float degrees) { m_viewportRotation = degrees; }
        /// The wanted corners in pixels after rotation: (left, top), (right, top), (right, bottom),
        /// (left, bottom) of the definition.
        const Vec3d* getWantedViewportPoints() const { return m_wantedViewportPoints; }
        /// Bounding rectangle of the wanted corners, not clamped to the screen.
        const Viewport& getWantedViewport() const { return m_wantedViewport; }
        /// Wanted width over height; 1 when the height is 0.
        float getWantedViewportAspect() const;
        /// Viewport width over height; 1 when the height is 0.
        float getScreenRatio() const;
        /// Applied after the projection; the identity unless the wanted rectangle leaves the screen.
        const simd_tyg::Matrix44& getPreViewportMatrix() const { return m_preViewportMatrix; }
        /// The reference aspect ratio of the horizontal-vertical blend (16:9).
        float getWantedRatio() const { return m_wantedRatio; }
        /// The adapter's window size at the last updateViewport.
        float getScreenSizeX() const { return m_screenSizeX; }
        float getScreenSizeY() const { return m_screenSizeY; }

        // ---- matrices and projections (camera views only)

        /// Recomputes the matrices when the view was marked dirty or the camera changed since.
        void updateInternalMatrix();
        void computeInternalMatrix();
        /// How many times the matrices were built: shows whether the lazy update recomputed.
        uint32_t getMatrixComputeCount() const { return m_matrixComputeCount; }
        /// The camera's framing after the horizontal-vertical blend, the fixed point and the offset.
        void computeCameraFrame(Vec3d& pos, Vec3d& dir, float& fov, float& aspect) const;
        /// Stored matrices; no update.
        const simd_tyg::Matrix44& getWorldToView() const { return m_worldToView; }
        const simd_tyg::Matrix44& getViewToProj() const { return m_viewToProj; }
        const simd_tyg::Matrix44& getWorldToProj() const { return m_worldToProj; }
        const simd_tyg::Matrix44& getProjToWorld() const { return m_projToWorld; }
        /// The camera position the matrices were built from.
        const Vec3d& getCameraPos() const { return m_cameraPos; }
        /// Screen pixels with the depth in z.
        void compute3DTo2D(const Vec3d& world, Vec3d& screen);
        /// (x, y in pixels, z depth 0..1) back to the world.
        void unprojectScreenPoint(const Vec3d& screen, Vec3d& world);
        /// Where the ray through the screen point crosses the plane z = planeZ; false (result
        /// untouched) when the ray runs parallel to it or the view has no camera.
        bool compute2DTo3D(const Vec2d& screen, float planeZ, Vec3d& result);

    private:
        // Leaves the lists and hands the main, current and parent roles on.
        void unlink();

        static View* s_mainView;
        static View* s_currentView;
        static ViewList s_views;
        static ViewList s_pendingViews; // guarded by a lock: worker threads append

        Camera* m_camera = nullptr; // owned
        std::atomic<bool> m_active{false}; // a worker thread clears it when it queues the view
        bool m_clearViewport = false;
        bool m_ownedByList = false; // made by createView
        FrustumDesc m_targetFrustum;
        ViewType m_viewType = kUnsetView;
        String8 m_name;
        View* m_parentView = nullptr; // not owned
        uint32_t m_maskId = 0xFFFFFFFFu;
        uint32_t m_zlistID = 0xFFFFFFFFu;
        uint32_t m_layer = 0;
        reflectionViewParam m_reflectionPlaneReference;
        ResourceID m_frame;
        int32_t m_frameShiftOutLeft = 0;
        int32_t m_frameShiftOutTop = 0;
        int32_t m_frameShiftOutRight = 0;
        int32_t m_frameShiftOutBottom = 0;
        int32_t m_frameSizeLeft = 50;
        int32_t m_frameSizeTop = 50;
        int32_t m_frameSizeRight = 50;
        int32_t m_frameSizeBottom = 50;
        uint32_t m_visibilityRequiredFlags = 0;
        uint32_t m_visibilityRejectFlags = 0;
        uint32_t m_priority = 0xFFFFFFFFu;
        GFXViewZPassOverride m_zPassOverride = GFX_VIEW_ZPASS_DEFAULT;
        bool m_waitForPrefetchBeforeDisplay = true;
        bool m_isPhysicalReady = false;
        Viewport m_viewport;
        Vec3d m_wantedViewportPoints[4];
        Viewport m_wantedViewport;
        GFX_ViewportDefinition m_viewportDefinition;
        simd_tyg::Matrix44 m_preViewportMatrix;
        float m_wantedRatio = 16.0f / 9.0f;
        float m_viewportRotation = 0.0f; // degrees
        float m_screenSizeX = 0.0f;
        float m_screenSizeY = 0.0f;
        bool m_matrixDirty = true;
        uint32_t m_cameraValidityCount = 0;
        uint32_t m_matrixComputeCount = 0;
        Vec3d m_cameraPos;
        simd_tyg::Matrix44 m_worldToView;
        simd_tyg::Matrix44 m_viewToProj;
        simd_tyg::Matrix44 m_worldToProj;
        simd_tyg::Matrix44 m_projToWorld;
    };
}
