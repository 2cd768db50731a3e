#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Matrix44.h"

#include <cstdint>

namespace TYG
{
    class Vec3d;
    using simd_tyg::Matrix44;

    /// The current draw's world, view and projection, their products and inverses computed
    /// lazily (one stale flag each), and a stack of saved states. Row vectors: A times B
    /// applies A first; projections are right-handed with screen y downwards.
    class WorldViewProj
    {
    public:
        struct State
        {
            Matrix44 m_proj;
            Matrix44 m_view;
            Matrix44 m_world;
        };

        /// Every matrix the identity, nothing stale.
        WorldViewProj() = default;

        void setProj(const Matrix44& proj);
        /// projection = projection times matrix.
        void multiplyProj(const Matrix44& matrix);
        /// Right-handed off-centre orthographic projection; depth near..far maps to 0..1.
        void setOrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar);
        void setView(const Matrix44& view);
        void setLookAt(const Vec3d& eye, const Vec3d& at, const Vec3d& up);
        /// Per object: only the world-view-projection product goes stale.
        void setWorld(const Matrix44& world);

        void invalidateProj();
        void invalidateView();
        void invalidateWorld();
        void invalidateAll();
        /// Consistency hook around cached reads and setters; checks nothing.
        void checkDirtyStatesValidity() const {}

        const Matrix44& getProj() const { return m_state.m_proj; }
        const Matrix44& getView() const { return m_state.m_view; }
        const Matrix44& getWorld() const { return m_state.m_world; }
        /// view times projection.
        const Matrix44& getViewProj();
        /// world times view times projection.
        const Matrix44& getWorldViewProj();
        const Matrix44& getInvViewProj();
        /// The inverse of (view without its translation) times projection.
        const Matrix44& getInvRotViewProj();

        void saveState();
        /// Back to the last saved state; a saveState must come first.
        void restoreState();
        /// Saved states not restored yet.
        uint32_t getSavedStateCount() const { return static_cast<uint32_t>(m_savedStates.size()); }

        /// fovY in radians; aspect = width / height.
        static void buildPerspective(Matrix44& out, float fovY, float aspect, float zNear, float zFar);
        static void buildLookAt(Matrix44& out, const Vec3d& eye, const Vec3d& at, const Vec3d& up);
        static void buildOrthoOffCenter(Matrix44& out, float left, float right, float bottom, float top, float zNear,
                                        float zFar);

    private:
        State m_state;
        BaseSacVector<State, MemoryId::ID_VECTOR> m_savedStates;
        bool m_worldViewProjStale = false;
        bool m_viewProjStale = false;
        bool m_invViewProjStale = false;
        bool m_invRotViewProjStale = false;
        Matrix44 m_viewProj;
        Matrix44 m_worldViewProj;
        Matrix44 m_invViewProj;
        Matrix44 m_invRotViewProj;
    };
}
