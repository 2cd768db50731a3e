#include "render/GFXAdapter_Common.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::GFXAdapter_CommonTest
{
    namespace
    {
        struct NoAdapter
        {
        };
        using Common = GFXAdapter_Common<NoAdapter>;

        // A camera at (2, 3, 10) looking down -z with a right-handed perspective (depth 0 near, 1 far).
        simd_tyg::Matrix44 worldToProj()
        {
            simd_tyg::Matrix44 view;
            view.setRow(3, simd_tyg::Vector4(-2.0f, -3.0f, -10.0f, 1.0f));
            const float nearZ = 1.0f;
            const float farZ = 100.0f;
            const float focal = 1.5f;
            const simd_tyg::Matrix44 proj(simd_tyg::Vector4(focal / 1.25f, 0.0f, 0.0f, 0.0f),
                                          simd_tyg::Vector4(0.0f, focal, 0.0f, 0.0f),
                                          simd_tyg::Vector4(0.0f, 0.0f, farZ / (nearZ - farZ), -1.0f),
                                          simd_tyg::Vector4(0.0f, 0.0f, nearZ * farZ / (nearZ - farZ), 0.0f));
            simd_tyg::Matrix44 out;
            simd_tyg::Matrix44::mul(out, view, proj);
            return out;
        }
    }

    TEST(GFXAdapter_CommonTest, UnprojectingAProjectedPointGivesThePointBack)
    {
        const simd_tyg::Matrix44 toProj = worldToProj();
        simd_tyg::Matrix44 toWorld;
        simd_tyg::Matrix44::inverse(toWorld, toProj);
        const Viewport viewports[] = {Viewport{0, 0, 1280, 720, 0.0f, 1.0f}, Viewport{100, 50, 640, 480, 0.25f, 0.75f}};
        const Vec3d points[] = {Vec3d(2.0f, 3.0f, 0.0f), Vec3d(-4.0f, 7.5f, -20.0f), Vec3d(6.0f, -1.0f, 5.0f)};
        for (const Viewport& viewport : viewports)
        {
            for (const Vec3d& point : points)
            {
                Vec3d screen;
                Common::compute3DTo2D(nullptr, screen, point, viewport, toProj);
                Vec3d back;
                Common::compute2DTo3D(nullptr, back, screen, viewport, toWorld);
                EXPECT_NEAR(back.x(), point.x(), 1e-3f) << viewport.m_x << " " << point.z();
                EXPECT_NEAR(back.y(), point.y(), 1e-3f) << viewport.m_x << " " << point.z();
                EXPECT_NEAR(back.z(), point.z(), 1e-2f) << viewport.m_x << " " << point.z();
            }
        }
    }

    TEST(GFXAdapter_CommonTest, ProjectionPutsTheLookedAtPointAtTheViewportCentreWithYDown)
    {
        const Viewport viewport{100, 50, 640, 480, 0.0f, 1.0f};
        Vec3d centre;
        Common::compute3DTo2D(nullptr, centre, Vec3d(2.0f, 3.0f, 0.0f), viewport, worldToProj());
        EXPECT_NEAR(centre.x(), 420.0f, 1e-3f);
        EXPECT_NEAR(centre.y(), 290.0f, 1e-3f);
        Vec3d above;
        Common::compute3DTo2D(nullptr, above, Vec3d(2.0f, 4.0f, 0.0f), viewport, worldToProj());
        EXPECT_LT(above.y(), centre.y()) << "world up is screen up: y grows downwards";
    }

    TEST(GFXAdapter_CommonTest, APointWithWZeroLandsOnTheViewportCentreAtMinZ)
    {
        simd_tyg::Matrix44 noW; // identity but for w: every point projects with w == 0
        noW.set(3, 3, 0.0f);
        const Viewport viewport{10, 20, 200, 100, 0.3f, 0.9f};
        Vec3d screen;
        Common::compute3DTo2D(nullptr, screen, Vec3d(5.0f, 7.0f, 9.0f), viewport, noW);
        EXPECT_EQ(screen.x(), 110.0f);
        EXPECT_EQ(screen.y(), 70.0f);
        EXPECT_FLOAT_EQ(screen.z(), 0.3f);

        Vec3d world(1.0f, 1.0f, 1.0f);
        Common::compute2DTo3D(nullptr, world, Vec3d(50.0f, 60.0f, 0.5f), viewport, noW);
        EXPECT_EQ(world.x(), 0.0f);
        EXPECT_EQ(world.y(), 0.0f);
        EXPECT_EQ(world.z(), 0.0f);
    }

    TEST(GFXAdapter_CommonTest, AZeroSizeViewportUnprojectsOntoTheViewAxis)
    {
        simd_tyg::Matrix44 toWorld;
        simd_tyg::Matrix44::inverse(toWorld, worldToProj());
        const Viewport flat[] = {Viewport{0, 0, 0, 480, 0.0f, 1.0f}, Viewport{0, 0, 640, 0, 0.0f, 1.0f}};
        for (const Viewport& viewport : flat)
        {
            Vec3d world;
            Common::compute2DTo3D(nullptr, world, Vec3d(123.0f, 456.0f, 0.5f), viewport, toWorld);
            ASSERT_TRUE(std::isfinite(world.x()) && std::isfinite(world.y()) && std::isfinite(world.z()));
            EXPECT_NEAR(world.x(), 2.0f, 1e-3f) << viewport.m_width << "x" << viewport.m_height;
            EXPECT_NEAR(world.y(), 3.0f, 1e-3f) << viewport.m_width << "x" << viewport.m_height;
            EXPECT_LT(world.z(), 10.0f) << "in front of the camera";
        }
    }
}
