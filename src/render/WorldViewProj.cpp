#include "render/WorldViewProj.h"

#include "core/math/Vec3d.h"

#include <cmath>

namespace TYG
{
    void WorldViewProj::setProj(const Matrix44& proj)
    {
        m_state.m_proj = proj;
        invalidateProj();
        checkDirtyStatesValidity();
    }

    void WorldViewProj::multiplyProj(const Matrix44& matrix)
    {
        Matrix44::mul(m_state.m_proj, m_state.m_proj, matrix);
        invalidateProj();
        checkDirtyStatesValidity();
    }

    void WorldViewProj::setOrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar)
    {
        buildOrthoOffCenter(m_state.m_proj, left, right, bottom, top, zNear, zFar);
        invalidateProj();
        checkDirtyStatesValidity();
    }

    void WorldViewProj::setView(const Matrix44& view)
    {
        m_state.m_view = view;
        invalidateView();
        checkDirtyStatesValidity();
    }

    void WorldViewProj::setLookAt(const Vec3d& eye, const Vec3d& at, const Vec3d& up)
    {
        buildLookAt(m_state.m_view, eye, at, up);
        invalidateView();
        checkDirtyStatesValidity();
    }

    void WorldViewProj::setWorld(const Matrix44& world)
    {
        m_state.m_world = world;
        invalidateWorld();
        checkDirtyStatesValidity();
    }

    void WorldViewProj::invalidateProj()
    {
        m_worldViewProjStale = true;
        m_viewProjStale = true;
        m_invViewProjStale = true;
        m_invRotViewProjStale = true;
    }

    void WorldViewProj::invalidateView()
    {
        invalidateProj();
    }

    void WorldViewProj::invalidateWorld()
    {
        m_worldViewProjStale = true;
    }

    void WorldViewProj::invalidateAll()
    {
        invalidateWorld();
        invalidateView();
        invalidateProj();
    }

    const Matrix44& WorldViewProj::getViewProj()
    {
        checkDirtyStatesValidity();
        if (m_viewProjStale)
        {
            Matrix44::mul(m_viewProj, m_state.m_view, m_state.m_proj);
            m_viewProjStale = false;
        }
        checkDirtyStatesValidity();
        return m_viewProj;
    }

    const Matrix44& WorldViewProj::getWorldViewProj()
    {
        checkDirtyStatesValidity();
        if (m_worldViewProjStale)
        {
            Matrix44::mul(m_worldViewProj, m_state.m_world, getViewProj());
            m_worldViewProjStale = false;
        }
        checkDirtyStatesValidity();
        return m_worldViewProj;
    }

    const Matrix44& WorldViewProj::getInvViewProj()
    {
        checkDirtyStatesValidity();
        if (m_invViewProjStale)
        {
            Matrix44::inverse(m_invViewProj, getViewProj());
            m_invViewProjStale = false;
        }
        checkDirtyStatesValidity();
        return m_invViewProj;
    }

    const Matrix44& WorldViewProj::getInvRotViewProj()
    {
        checkDirtyStatesValidity();
        if (m_invRotViewProjStale)
        {
            Matrix44 rotView = m_state.m_view;
            rotView.setRow(3, simd_tyg::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
            Matrix44 rotViewProj;
            Matrix44::mul(rotViewProj, rotView, m_state.m_proj);
            Matrix44::inverse(m_invRotViewProj, rotViewProj);
            m_invRotViewProjStale = false;
        }
        checkDirtyStatesValidity();
        return m_invRotViewProj;
    }

    void WorldViewProj::saveState()
    {
        m_savedStates.push_back(m_state);
    }

    void WorldViewProj::restoreState()
    {
        if (m_savedStates.empty())
            return;
        m_state = m_savedStates.back();
        invalidateAll();
        m_savedStates.pop_back();
    }

    void WorldViewProj::buildPerspective(Matrix44& out, float fovY, float aspect, float zNear, float zFar)
    {
        const float ys = 1.0f / std::tan(fovY * 0.5f);
        const float xs = ys / aspect;
        const float q = zFar / (zNear - zFar);
        out.setRow(0, simd_tyg::Vector4(xs, 0.0f, 0.0f, 0.0f));
        out.setRow(1, simd_tyg::Vector4(0.0f, ys, 0.0f, 0.0f));
        out.setRow(2, simd_tyg::Vector4(0.0f, 0.0f, q, -1.0f));
        out.setRow(3, simd_tyg::Vector4(0.0f, 0.0f, q * zNear, 0.0f));
    }

    void WorldViewProj::buildLookAt(Matrix44& out, const Vec3d& eye, const Vec3d& at, const Vec3d& up)
    {
        Vec3d z = eye - at;
        z.normalize();
        Vec3d x = up ^ z;
        x.normalize();
        const Vec3d y = z ^ x;
        out.setRow(0, simd_tyg::Vector4(x.x(), y.x(), z.x(), 0.0f));
        out.setRow(1, simd_tyg::Vector4(x.y(), y.y(), z.y(), 0.0f));
        out.setRow(2, simd_tyg::Vector4(x.z(), y.z(), z.z(), 0.0f));
        out.setRow(3, simd_tyg::Vector4(-x.dot(eye), -y.dot(eye), -z.dot(eye), 1.0f));
    }

    void WorldViewProj::buildOrthoOffCenter(Matrix44& out, float left, float right, float bottom, float top, float zNear,
                                            float zFar)
    {
        out.setRow(0, simd_tyg::Vector4(2.0f / (right - left), 0.0f, 0.0f, 0.0f));
        out.setRow(1, simd_tyg::Vector4(0.0f, 2.0f / (top - bottom), 0.0f, 0.0f));
        out.setRow(2, simd_tyg::Vector4(0.0f, 0.0f, -1.0f / (zFar - zNear), 0.0f));
        out.setRow(3, simd_tyg::Vector4((left + right) / (left - right), (top + bottom) / (bottom - top),
                                        -zNear / (zFar - zNear), 1.0f));
    }
}
