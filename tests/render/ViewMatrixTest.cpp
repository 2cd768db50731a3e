#include "RecordingGFXAdapter.h"
#include "render/Camera.h"
#include "render/FrustumDesc.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace TYG::test
{
    namespace
    {
        constexpr float kPi = 3.14159265358979f;

        // A camera view laid out on a screen of the given size.
        class ViewMatrixTest : public ::testing::Test
        {
        protected:
            void layOut(uint32_t width, uint32_t height)
            {
                m_adapter.setResolution(width, height, false);
                m_view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
            }

            Camera& camera() { return *m_view.getCamera(); }

            // The vertical field of view the projection was built with.
            float projectedFov() const { return 2.0f * std::atan(1.0f / m_view.getViewToProj().get(1, 1)); }

            Vec3d toScreen(const Vec3d& world)
            {
                Vec3d screen;
                m_view.compute3DTo2D(world, screen);
                return screen;
            }

            TYG::Test::RecordingGFXAdapter m_adapter;
            View m_view;

            void SetUp() override { m_view.createCamera(); }
        };
    }

    TEST_F(ViewMatrixTest, WithoutTheBlendTheFocaleIsTheFieldOfViewAndNothingMoves)
    {
        layOut(1024, 768);
        camera().setFixedPoint(Vec2d(0.0f, 0.0f));
        camera().setOffsetHVS(Vec2d(1.0f, 1.0f));
        m_view.updateInternalMatrix();
        EXPECT_NEAR(projectedFov(), kPi / 4.0f, 1e-5f);
        EXPECT_EQ(m_view.getCameraPos(), Vec3d(0.0f, 0.0f, 150.0f));
        // The screen centre still looks straight down -z.
        const Vec3d centre = toScreen(Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_NEAR(centre.x(), 512.0f, 1e-3f);
        EXPECT_NEAR(centre.y(), 384.0f, 1e-3f);
    }

    TEST_F(ViewMatrixTest, TheFullBlendKeepsTheReferenceHorizontalExtent)
    {
        struct Case
        {
            const char* what;
            uint32_t width, height;
            float blend;
            float fov;
        };
        const float t = std::tan(kPi / 8.0f);
        const Case cases[] = {
            {"4:3, full blend", 1024, 768, 1.0f, 2.0f * std::atan(t * (16.0f / 9.0f) / (4.0f / 3.0f))},
            {"4:3, half blend", 1024, 768, 0.5f, 2.0f * std::atan(t + (t * (16.0f / 9.0f) / (4.0f / 3.0f) - t) * 0.5f)},
            {"16:9 changes nothing", 1600, 900, 1.0f, kPi / 4.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            layOut(c.width, c.height);
            camera().setHorizontalVersusVertical(c.blend);
            m_view.updateInternalMatrix();
            EXPECT_NEAR(projectedFov(), c.fov, 1e-5f);
        }
    }

    TEST_F(ViewMatrixTest, TheFixedPointStaysNearlyInPlaceWhileTheBlendReframes)
    {
        layOut(1024, 768);
        // The world point on the middle of the right edge before the blend.
        const float halfWidth = 150.0f * std::tan(kPi / 8.0f) * (4.0f / 3.0f);
        const Vec3d rightEdge(halfWidth, 0.0f, 0.0f);
        ASSERT_NEAR(toScreen(rightEdge).x(), 1024.0f, 1e-2f);

        camera().setHorizontalVersusVertical(1.0f);
        const float plainX = toScreen(rightEdge).x(); // the blend alone pulls it inwards, to 7/8
        EXPECT_NEAR(plainX, 1024.0f * 0.875f, 0.5f);
        camera().setFixedPoint(Vec2d(1.0f, 0.5f));
        const float keptX = toScreen(rightEdge).x();
        EXPECT_GT(keptX, plainX + 50.0f);
        EXPECT_GT(keptX, 1024.0f * 0.95f);

        // Exactly the centre skips the turn; a hair off it turns by next to nothing.
        camera().setFixedPoint(Vec2d(0.5f, 0.5f));
        m_view.updateInternalMatrix();
        const simd_tyg::Matrix44 centred = m_view.getWorldToView();
        camera().setFixedPoint(Vec2d(0.5f, 0.5000001f));
        m_view.updateInternalMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(m_view.getWorldToView().get(r, c), centred.get(r, c), 1e-4f) << r << c;
    }

    TEST_F(ViewMatrixTest, OffsetsBelowTheThresholdCountAsNone)
    {
        layOut(1024, 768);
        camera().setHorizontalVersusVertical(1.0f);
        const float t = std::tan(kPi / 8.0f);
        const float halfXGrowth = t * (16.0f / 9.0f) - t * (4.0f / 3.0f);
        struct Case
        {
            float offsetX;
            float expectedX;
        };
        const Case cases[] = {
            {0.00001f, 0.0f},
            {0.00002f, halfXGrowth * 0.00002f * 5.0f},
            {1.0f, halfXGrowth * 5.0f},
            {-1.0f, -halfXGrowth * 5.0f},
        };
        for (const Case& c : cases)
        {
            camera().setOffsetHVS(Vec2d(c.offsetX, 0.0f));
            m_view.updateInternalMatrix();
            EXPECT_NEAR(m_view.getCameraPos().x(), c.expectedX, std::fabs(c.expectedX) * 1e-4f) << c.offsetX;
            EXPECT_EQ(m_view.getCameraPos().y(), 0.0f) << "no vertical offset";
        }
    }

    TEST_F(ViewMatrixTest, FlagBitsMirrorThePicture)
    {
        layOut(1024, 768);
        const Vec3d plainLeft = toScreen(Vec3d(-10.0f, 0.0f, 0.0f));
        const Vec3d plainDown = toScreen(Vec3d(0.0f, -10.0f, 0.0f));
        camera().setFlag(1);
        const Vec3d mirroredRight = toScreen(Vec3d(10.0f, 0.0f, 0.0f));
        EXPECT_NEAR(mirroredRight.x(), plainLeft.x(), 1e-3f);
        EXPECT_NEAR(mirroredRight.y(), plainLeft.y(), 1e-3f);
        camera().setFlag(2);
        const Vec3d mirroredUp = toScreen(Vec3d(0.0f, 10.0f, 0.0f));
        EXPECT_NEAR(mirroredUp.x(), plainDown.x(), 1e-3f);
        EXPECT_NEAR(mirroredUp.y(), plainDown.y(), 1e-3f);
    }

    TEST_F(ViewMatrixTest, MatricesAreRebuiltOnlyWhenSomethingChanged)
    {
        layOut(1024, 768);
        m_view.updateInternalMatrix();
        m_view.updateInternalMatrix();
        EXPECT_EQ(m_view.getMatrixComputeCount(), 1u);

        // Every change of what the matrices are built from reaches the next update.
        struct Change
        {
            const char* what;
            void (*apply)(View&, Camera&);
        };
        const Change changes[] = {
            {"position", [](View&, Camera& c) { c.setPos(Vec3d(1.0f, 2.0f, 100.0f)); }},
            {"focale", [](View&, Camera& c) { c.setFocale(0.5f); }},
            {"flag", [](View&, Camera& c) { c.setFlag(1); }},
            {"blend", [](View&, Camera& c) { c.setHorizontalVersusVertical(0.5f); }},
            {"fixed point", [](View&, Camera& c) { c.setFixedPoint(Vec2d(0.2f, 0.2f)); }},
            {"far plane", [](View&, Camera& c) { c.setFarPlaneDist(500.0f); }},
            {"viewport", [](View& v, Camera&) { v.setViewportDefinition(0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 1.0f); }},
            {"new camera", [](View& v, Camera&) { v.createCamera(); }},
        };
        uint32_t expected = 1;
        for (const Change& change : changes)
        {
            const simd_tyg::Matrix44 before = m_view.getWorldToProj();
            change.apply(m_view, camera());
            m_view.updateInternalMatrix();
            m_view.updateInternalMatrix();
            EXPECT_EQ(m_view.getMatrixComputeCount(), ++expected) << change.what;
            if (std::string(change.what) != "new camera")
            {
                EXPECT_NE(m_view.getWorldToProj(), before) << change.what;
            }
        }
        // Fog depth is not a matrix input.
        camera().setDeltaFogZ(3.0f);
        m_view.updateInternalMatrix();
        EXPECT_EQ(m_view.getMatrixComputeCount(), expected);
    }

    TEST_F(ViewMatrixTest, ScreenPointsMeetADepthPlaneUnlessTheRayRunsAlongIt)
    {
        layOut(1024, 768);
        struct Case
        {
            Vec3d world;
        };
        const Case cases[] = {{Vec3d(0.0f, 0.0f, 0.0f)}, {Vec3d(-40.0f, 25.0f, 0.0f)}, {Vec3d(12.0f, -7.0f, -30.0f)}};
        for (const Case& c : cases)
        {
            const Vec3d screen = toScreen(c.world);
            Vec3d back;
            ASSERT_TRUE(m_view.compute2DTo3D(Vec2d(screen.x(), screen.y()), c.world.z(), back));
            EXPECT_NEAR(back.x(), c.world.x(), 1e-2f);
            EXPECT_NEAR(back.y(), c.world.y(), 1e-2f);
            EXPECT_EQ(back.z(), c.world.z());
            Vec3d unprojected;
            m_view.unprojectScreenPoint(screen, unprojected);
            EXPECT_NEAR(unprojected.x(), c.world.x(), 0.05f);
            EXPECT_NEAR(unprojected.y(), c.world.y(), 0.05f);
        }

        // Looking along +x from z = 0, the ray through the centre never leaves z = 0.
        camera().setPos(Vec3d(0.0f, 0.0f, 0.0f));
        camera().setLookAtDir(Vec3d(1.0f, 0.0f, 0.0f));
        camera().setUpDir(Vec3d(0.0f, 0.0f, 1.0f));
        Vec3d untouched(7.0f, 8.0f, 9.0f);
        EXPECT_FALSE(m_view.compute2DTo3D(Vec2d(512.0f, 384.0f), 5.0f, untouched));
        EXPECT_EQ(untouched, Vec3d(7.0f, 8.0f, 9.0f));

        View blind; // no camera
        EXPECT_FALSE(blind.compute2DTo3D(Vec2d(0.0f, 0.0f), 0.0f, untouched));
    }

    TEST_F(ViewMatrixTest, TheFrustumFromTheMatricesHasTheSidePlanesOfTheCameraSettings)
    {
        struct Case
        {
            const char* what;
            uint32_t width, height;
            Vec3d pos;
            float focale;
            float roll; // radians about the look direction
        };
        const Case cases[] = {
            {"default camera, 16:9", 1600, 900, Vec3d(0.0f, 0.0f, 150.0f), kPi / 4.0f, 0.0f},
            {"narrow and off centre, 4:3", 1024, 768, Vec3d(30.0f, -20.0f, 80.0f), 0.6f, 0.0f},
            {"wide and rolled, tall", 600, 1000, Vec3d(-5.0f, 12.0f, 40.0f), 1.1f, 0.3f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            layOut(c.width, c.height);
            Camera& cam = camera();
            cam.setPos(c.pos);
            cam.setFocale(c.focale);
            const Vec3d up(-std::sin(c.roll), std::cos(c.roll), 0.0f);
            cam.setUpDir(up);
            m_view.updateInternalMatrix();
            GFXAdapter::computeCameraFrustums(m_view.getWorldToProj(), cam);

            const FrustumDesc built = FrustumDesc::build(c.pos, cam.getLookAtDir(), up, c.focale,
                                                         m_view.getWantedViewportAspect(), cam.getNearPlaneDist(),
                                                         cam.getFarPlaneDist());
            const FrustumDesc& fromMatrix = cam.getViewFrustum();
            for (uint32_t i = FrustumDesc::kLeft; i <= FrustumDesc::kBottom; ++i)
            {
                const FrustumDesc::Plane& a = fromMatrix.getPlane(i);
                const FrustumDesc::Plane& b = built.getPlane(i);
                EXPECT_NEAR(a.m_normal.x(), b.m_normal.x(), 1e-4f) << "plane " << i;
                EXPECT_NEAR(a.m_normal.y(), b.m_normal.y(), 1e-4f) << "plane " << i;
                EXPECT_NEAR(a.m_normal.z(), b.m_normal.z(), 1e-4f) << "plane " << i;
                EXPECT_NEAR(a.m_distance, b.m_distance, 1e-2f) << "plane " << i;
            }
            // The matrix's near plane passes through the camera.
            const FrustumDesc::Plane& nearPlane = fromMatrix.getPlane(FrustumDesc::kNear);
            EXPECT_NEAR(nearPlane.m_normal.dot(c.pos), nearPlane.m_distance, 1e-3f);

            // Update and loading frustums: the side planes pushed out by their ranges.
            for (uint32_t i = 0; i < FrustumDesc::kPlaneCount; ++i)
            {
                const float view = fromMatrix.getPlane(i).m_distance;
                const float update = i < FrustumDesc::kNear ? 9.0f : 0.0f;
                const float loading = i < FrustumDesc::kNear ? 20.0f : 0.0f;
                EXPECT_NEAR(cam.getUpdateFrustum().getPlane(i).m_distance, view + update, 1e-4f) << "plane " << i;
                EXPECT_NEAR(cam.getLoadingFrustum().getPlane(i).m_distance, view + loading, 1e-4f) << "plane " << i;
            }
            EXPECT_TRUE(cam.getLoadingFrustum().hasSameNormals(fromMatrix));
        }
    }
}
