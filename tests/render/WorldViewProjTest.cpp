#include "core/math/Vec3d.h"
#include "render/WorldViewProj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace TYG::test::WorldViewProjTest
{
    using simd_tyg::Matrix44;
    using simd_tyg::Vector4;

    Vector4 transform(const Vector4& p, const Matrix44& m)
    {
        Vector4 out(0.0f, 0.0f, 0.0f, 0.0f);
        for (int j = 0; j < 4; ++j)
            out[j] = p.x * m.get(0, j) + p.y * m.get(1, j) + p.z * m.get(2, j) + p.w * m.get(3, j);
        return out;
    }

    Matrix44 translation(float x, float y, float z)
    {
        Matrix44 m;
        m.setRow(3, Vector4(x, y, z, 1.0f));
        return m;
    }

    void expectNear(const Matrix44& actual, const Matrix44& expected, const char* what)
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(actual.get(i, j), expected.get(i, j), 1e-5f) << what << " row " << i << " col " << j;
    }

    TEST(WorldViewProjTest, PerspectiveAndOrthographicMatricesHaveTheirNumbers)
    {
        Matrix44 perspective;
        WorldViewProj::buildPerspective(perspective, std::numbers::pi_v<float> / 2.0f, 2.0f, 1.0f, 11.0f);
        const Matrix44 expected(Vector4(0.5f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                Vector4(0.0f, 0.0f, -1.1f, -1.0f), Vector4(0.0f, 0.0f, -1.1f, 0.0f));
        expectNear(perspective, expected, "perspective");

        // The 2D screen: y grows downwards, depth 0 at the near plane.
        WorldViewProj wvp;
        wvp.setOrthoOffCenter(0.0f, 1280.0f, 720.0f, 0.0f, 0.0f, 1.0f);
        struct Case
        {
            Vector4 point;
            Vector4 clip;
        };
        const Case cases[] = {
            {Vector4(0.0f, 0.0f, 0.0f, 1.0f), Vector4(-1.0f, 1.0f, 0.0f, 1.0f)},
            {Vector4(1280.0f, 720.0f, -1.0f, 1.0f), Vector4(1.0f, -1.0f, 1.0f, 1.0f)},
            {Vector4(640.0f, 360.0f, -0.5f, 1.0f), Vector4(0.0f, 0.0f, 0.5f, 1.0f)},
        };
        for (const Case& c : cases)
        {
            const Vector4 clip = transform(c.point, wvp.getWorldViewProj());
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(clip[j], c.clip[j], 1e-6f) << "point " << c.point.x << "," << c.point.y << " lane " << j;
        }
    }

    TEST(WorldViewProjTest, LookAtMovesTheEyeToTheOriginLookingDownMinusZ)
    {
        Matrix44 view;
        const Vec3d eye(1.0f, 2.0f, 10.0f);
        WorldViewProj::buildLookAt(view, eye, Vec3d(1.0f, 2.0f, 0.0f), Vec3d(0.0f, 1.0f, 0.0f));
        const Vector4 eyeInView = transform(Vector4(1.0f, 2.0f, 10.0f, 1.0f), view);
        const Vector4 target = transform(Vector4(1.0f, 2.0f, 0.0f, 1.0f), view);
        const Vector4 above = transform(Vector4(1.0f, 3.0f, 10.0f, 1.0f), view);
        EXPECT_NEAR(eyeInView.x, 0.0f, 1e-6f);
        EXPECT_NEAR(eyeInView.y, 0.0f, 1e-6f);
        EXPECT_NEAR(eyeInView.z, 0.0f, 1e-6f);
        EXPECT_NEAR(target.z, -10.0f, 1e-5f) << "right-handed: what the eye sees lies along -z";
        EXPECT_NEAR(above.y, 1.0f, 1e-6f);
    }

    TEST(WorldViewProjTest, ProductsAndInversesFollowTheirMatricesLazily)
    {
        WorldViewProj wvp;
        Matrix44 proj;
        WorldViewProj::buildPerspective(proj, 1.0f, 1.5f, 0.5f, 100.0f);
        wvp.setProj(proj);
        wvp.setView(translation(0.0f, 0.0f, -5.0f));
        wvp.setWorld(translation(3.0f, 0.0f, 0.0f));

        Matrix44 viewProj;
        Matrix44::mul(viewProj, translation(0.0f, 0.0f, -5.0f), proj);
        expectNear(wvp.getViewProj(), viewProj, "view-projection");
        Matrix44 worldViewProj;
        Matrix44::mul(worldViewProj, translation(3.0f, 0.0f, 0.0f), viewProj);
        expectNear(wvp.getWorldViewProj(), worldViewProj, "world-view-projection");
        Matrix44 identity;
        Matrix44 product;
        Matrix44::mul(product, wvp.getInvViewProj(), wvp.getViewProj());
        expectNear(product, identity, "inverse view-projection");
        // Without its translation, the view is the identity here.
        Matrix44 invProj;
        Matrix44::inverse(invProj, proj);
        expectNear(wvp.getInvRotViewProj(), invProj, "inverse rotation-view-projection");

        // A new world leaves the view products and inverses as they are.
        wvp.setWorld(translation(0.0f, 7.0f, 0.0f));
        expectNear(wvp.getViewProj(), viewProj, "view-projection after setWorld");
        Matrix44::mul(worldViewProj, translation(0.0f, 7.0f, 0.0f), viewProj);
        expectNear(wvp.getWorldViewProj(), worldViewProj, "world-view-projection after setWorld");

        // A new view is seen by every cached product.
        wvp.setView(translation(1.0f, 0.0f, 0.0f));
        Matrix44::mul(viewProj, translation(1.0f, 0.0f, 0.0f), proj);
        expectNear(wvp.getViewProj(), viewProj, "view-projection after setView");
        Matrix44::mul(worldViewProj, translation(0.0f, 7.0f, 0.0f), viewProj);
        expectNear(wvp.getWorldViewProj(), worldViewProj, "world-view-projection after setView");
        Matrix44::mul(product, wvp.getInvViewProj(), viewProj);
        expectNear(product, identity, "inverse after setView");

        // multiplyProj appends to the projection.
        wvp.multiplyProj(translation(0.0f, 0.0f, 2.0f));
        Matrix44 multiplied;
        Matrix44::mul(multiplied, proj, translation(0.0f, 0.0f, 2.0f));
        expectNear(wvp.getProj(), multiplied, "multiplyProj");
        Matrix44::mul(viewProj, translation(1.0f, 0.0f, 0.0f), multiplied);
        expectNear(wvp.getViewProj(), viewProj, "view-projection after multiplyProj");
    }

    TEST(WorldViewProjTest, RestoreStateBringsBackTheSavedMatricesAndRecomputesTheCaches)
    {
        WorldViewProj wvp;
        Matrix44 proj;
        WorldViewProj::buildPerspective(proj, 1.0f, 1.0f, 1.0f, 50.0f);
        wvp.setProj(proj);
        wvp.setView(translation(0.0f, 1.0f, -3.0f));
        const Matrix44 viewProj = wvp.getViewProj();
        const Matrix44 worldViewProj = wvp.getWorldViewProj();
        const Matrix44 invViewProj = wvp.getInvViewProj();

        wvp.saveState();
        wvp.setOrthoOffCenter(0.0f, 1280.0f, 720.0f, 0.0f, 0.0f, 1.0f);
        wvp.setView(Matrix44());
        wvp.setWorld(translation(5.0f, 5.0f, 0.0f));
        // Read every cache while the 2D state is current, so that restoring must recompute them.
        wvp.getWorldViewProj();
        wvp.getInvViewProj();
        wvp.getInvRotViewProj();
        wvp.restoreState();

        EXPECT_EQ(wvp.getSavedStateCount(), 0u);
        expectNear(wvp.getProj(), proj, "projection");
        expectNear(wvp.getWorld(), Matrix44(), "world");
        expectNear(wvp.getViewProj(), viewProj, "view-projection");
        expectNear(wvp.getWorldViewProj(), worldViewProj, "world-view-projection");
        expectNear(wvp.getInvViewProj(), invViewProj, "inverse view-projection");
        // The saved view is a pure translation: without it only the projection is left.
        Matrix44 invProj;
        Matrix44::inverse(invProj, proj);
        expectNear(wvp.getInvRotViewProj(), invProj, "inverse rotation-view-projection");
    }

    TEST(WorldViewProjTest, ProjectingThenUnprojectingThroughTheInverseGivesThePointBack)
    {
        WorldViewProj wvp;
        Matrix44 proj;
        WorldViewProj::buildPerspective(proj, 0.8f, 16.0f / 9.0f, 1.0f, 1000.0f);
        wvp.setProj(proj);
        wvp.setLookAt(Vec3d(2.0f, 3.0f, 20.0f), Vec3d(0.0f, 0.0f, 0.0f), Vec3d(0.0f, 1.0f, 0.0f));
        const Vector4 points[] = {Vector4(0.0f, 0.0f, 0.0f, 1.0f), Vector4(-4.0f, 2.5f, 3.0f, 1.0f),
                                  Vector4(10.0f, -7.0f, -50.0f, 1.0f)};
        for (const Vector4& p : points)
        {
            const Vector4 clip = transform(p, wvp.getViewProj());
            ASSERT_NE(clip.w, 0.0f);
            const Vector4 ndc(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, 1.0f);
            const Vector4 back = transform(ndc, wvp.getInvViewProj());
            EXPECT_NEAR(back.x / back.w, p.x, 1e-3f);
            EXPECT_NEAR(back.y / back.w, p.y, 1e-3f);
            EXPECT_NEAR(back.z / back.w, p.z, 1e-3f);
        }
    }
}
