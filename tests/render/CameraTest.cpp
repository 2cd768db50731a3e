#include "RecordingGFXAdapter.h"
#include "render/Camera.h"
#include "render/FrustumDesc.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test
{
    namespace
    {
        void expectNear(const Vec3d& actual, const Vec3d& expected, float tolerance, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
            EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
            EXPECT_NEAR(actual.z(), expected.z(), tolerance) << what;
        }

        void expectNear(const Vec2d& actual, const Vec2d& expected, float tolerance, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
            EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
        }

        Vec3d unit(float x, float y, float z)
        {
            Vec3d v(x, y, z);
            v.normalize();
            return v;
        }
    }

    TEST(CameraTest, ANewCameraLooksDownTheDepthAxisFromInFront)
    {
        Camera camera;
        EXPECT_EQ(camera.getPos(), Vec3d(0.0f, 0.0f, 150.0f));
        EXPECT_EQ(camera.getLookAtDir(), Vec3d(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(camera.getUpDir(), Vec3d(0.0f, 1.0f, 0.0f));
        EXPECT_FLOAT_EQ(camera.getFocale(), 0.7853982f);
        EXPECT_EQ(camera.getNearPlaneDist(), 1.0f);
        EXPECT_EQ(camera.getFarPlaneDist(), 1000.0f);
        EXPECT_EQ(camera.getFixedPoint(), Vec2d(0.5f, 0.5f));
        EXPECT_EQ(camera.getOffsetHVS(), Vec2d(0.0f, 0.0f));
        EXPECT_EQ(camera.getHorizontalVersusVertical(), 0.0f);
        EXPECT_EQ(camera.getFlag(), 0u);
        EXPECT_EQ(camera.getDeltaFogZ(), 0.0f);
        EXPECT_EQ(camera.getNearFadeRange(), 0.0f);
        EXPECT_EQ(camera.getNearFadeInvertRange(), 0.0f);
        EXPECT_EQ(camera.getUpdateFrustumEnlargeRange(), 9.0f);
        EXPECT_EQ(camera.getLoadingFrustumEnlargeRange(), 20.0f);
        EXPECT_EQ(camera.getValidityCount(), 1u);
        EXPECT_EQ(camera.getScreenRectMin(), Vec2d(0.0f, 0.0f));
        EXPECT_EQ(camera.getScreenRectMax(), Vec2d(1.0f, 1.0f));
    }

    TEST(CameraTest, SettersOfTheFramingRaiseTheValidityCountAndOthersDoNot)
    {
        struct Case
        {
            const char* what;
            void (*apply)(Camera&);
            uint32_t raise;
        };
        const Case cases[] = {
            {"three positions", [](Camera& c) { for (int i = 0; i < 3; ++i) c.setPos(Vec3d(float(i), 0.0f, 10.0f)); }, 3},
            {"look direction", [](Camera& c) { c.setLookAtDir(Vec3d(1.0f, 0.0f, -1.0f)); }, 1},
            {"up direction", [](Camera& c) { c.setUpDir(Vec3d(0.0f, 2.0f, 0.0f)); }, 1},
            {"focale", [](Camera& c) { c.setFocale(1.0f); }, 1},
            {"flag", [](Camera& c) { c.setFlag(2); }, 1},
            {"blend", [](Camera& c) { c.setHorizontalVersusVertical(0.5f); }, 1},
            {"fixed point", [](Camera& c) { c.setFixedPoint(Vec2d(0.2f, 0.8f)); }, 1},
            {"offset", [](Camera& c) { c.setOffsetHVS(Vec2d(1.0f, 0.0f)); }, 1},
            {"near and far", [](Camera& c) { c.setNearPlaneDist(2.0f); c.setFarPlaneDist(50.0f); }, 2},
            {"delta fog", [](Camera& c) { c.setDeltaFogZ(4.0f); }, 0},
            {"near fade", [](Camera& c) { c.setNearFadeRange(4.0f); }, 0},
            {"enlarge ranges", [](Camera& c) { c.setUpdateFrustumEnlargeRange(1.0f); c.setLoadingFrustumEnlargeRange(2.0f); }, 0},
            {"near plane already reset", [](Camera& c) { c.resetNearPlane(); }, 0},
        };
        for (const Case& c : cases)
        {
            Camera camera;
            c.apply(camera);
            EXPECT_EQ(camera.getValidityCount(), 1u + c.raise) << c.what;
        }
    }

    TEST(CameraTest, NearFadeAndDirectionsAreStoredAsTheRulesSay)
    {
        Camera camera;
        camera.setNearFadeRange(4.0f);
        EXPECT_EQ(camera.getNearFadeRange(), 4.0f);
        EXPECT_EQ(camera.getNearFadeInvertRange(), 0.25f);
        camera.setNearFadeRange(0.0f);
        EXPECT_EQ(camera.getNearFadeInvertRange(), 0.0f);

        camera.setNearPlaneDist(3.0f);
        camera.setNearFadeRange(2.0f);
        camera.resetNearPlane();
        EXPECT_EQ(camera.getNearPlaneDist(), 1.0f);
        EXPECT_EQ(camera.getNearFadeRange(), 0.0f);
        EXPECT_EQ(camera.getNearFadeInvertRange(), 0.0f);

        camera.setLookAtDir(Vec3d(3.0f, 0.0f, -4.0f));
        EXPECT_EQ(camera.getLookAtDir(), Vec3d(0.6f, 0.0f, -0.8f));
        camera.setLookAtDir(Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(camera.getLookAtDir(), Vec3d(0.0f, 0.0f, 0.0f));
        camera.setUpDir(Vec3d(0.0f, 2.0f, 0.0f));
        EXPECT_EQ(camera.getUpDir(), Vec3d(0.0f, 2.0f, 0.0f)) << "not normalised";
    }

    TEST(CameraTest, FrustumRaysThroughTheScreenMeetTheWorldPlane)
    {
        // A 4:3 screen and a camera 10 in front of z = 0 that sees 8 x 6 of it.
        TYG::Test::RecordingGFXAdapter adapter;
        adapter.setResolution(400, 300, false);
        View view;
        view.createCamera();
        view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        Camera& camera = *view.getCamera();
        camera.setPos(Vec3d(0.0f, 0.0f, 10.0f));
        camera.setFocale(2.0f * std::atan(0.3f));

        camera.computeFrustumRays();
        EXPECT_EQ(camera.getFrustumOrigin(), Vec3d(0.0f, 0.0f, 0.0f)) << "not the current view's camera: untouched";
        View::setCurrentView(&view);
        camera.computeFrustumRays();

        EXPECT_EQ(camera.getFrustumOrigin(), Vec3d(0.0f, 0.0f, 10.0f));
        expectNear(camera.getEdgePoint(Camera::kEdgeLeft), Vec2d(-4.0f, 0.0f), 1e-3f, "left edge");
        expectNear(camera.getEdgePoint(Camera::kEdgeRight), Vec2d(4.0f, 0.0f), 1e-3f, "right edge");
        expectNear(camera.getEdgePoint(Camera::kEdgeTop), Vec2d(0.0f, 3.0f), 1e-3f, "top edge");
        expectNear(camera.getEdgePoint(Camera::kEdgeBottom), Vec2d(0.0f, -3.0f), 1e-3f, "bottom edge");
        const Vec3d leftRay = unit(-4.0f, 0.0f, -10.0f);
        expectNear(Vec3d(camera.getSideSlope(Camera::kEdgeLeft).x(), camera.getSideSlope(Camera::kEdgeLeft).y(), 0.0f),
                   Vec3d(leftRay.x(), 1.0f / leftRay.z(), 0.0f), 1e-4f, "left slope");
        expectNear(camera.getCornerRay(Camera::kLeftTop), unit(-4.0f, 3.0f, -10.0f), 1e-5f, "left top");
        expectNear(camera.getCornerRay(Camera::kRightTop), unit(4.0f, 3.0f, -10.0f), 1e-5f, "right top");
        expectNear(camera.getCornerRay(Camera::kLeftBottom), unit(-4.0f, -3.0f, -10.0f), 1e-5f, "left bottom");
        expectNear(camera.getCornerRay(Camera::kRightBottom), unit(4.0f, -3.0f, -10.0f), 1e-5f, "right bottom");

        Vec2d corners[4];
        camera.getFrustumCornersAtZ(corners, 0.0f);
        expectNear(corners[Camera::kLeftTop], Vec2d(-4.0f, 3.0f), 1e-3f, "left top at 0");
        expectNear(corners[Camera::kRightBottom], Vec2d(4.0f, -3.0f), 1e-3f, "right bottom at 0");
        camera.getFrustumCornersAtZ(corners, 5.0f);
        expectNear(corners[Camera::kLeftTop], Vec2d(-2.0f, 1.5f), 1e-3f, "left top at 5");

        EXPECT_NEAR(camera.getTanFocale(), std::fabs(std::tan(2.0f * std::atan(0.3f))), 1e-6f);
        EXPECT_NEAR(camera.getTanFocaleScreenRatio(), std::fabs(std::tan(2.0f * std::atan(0.3f) * 0.75f)), 1e-6f);
        View::setCurrentView(nullptr);
    }

    TEST(CameraTest, UpdateFrustumsBuildsTheViewFrustumAndPushesTheOthersOut)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        adapter.setResolution(1600, 900, false);
        View view;
        view.createCamera();
        view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        Camera& camera = *view.getCamera();
        camera.setPos(Vec3d(10.0f, 20.0f, 100.0f));
        camera.setLookAtDir(Vec3d(0.3f, 0.0f, -1.0f)); // the frustum still looks straight down
        camera.updateFrustums(view);

        const FrustumDesc expected = FrustumDesc::build(Vec3d(10.0f, 20.0f, 100.0f), Vec3d(0.0f, 0.0f, -1.0f),
                                                        Vec3d(0.0f, 1.0f, 0.0f), camera.getFocale(), 16.0f / 9.0f,
                                                        1.0f, 1000.0f);
        for (uint32_t i = 0; i < FrustumDesc::kPlaneCount; ++i)
        {
            const FrustumDesc::Plane& got = camera.getViewFrustum().getPlane(i);
            EXPECT_EQ(got.m_normal, expected.getPlane(i).m_normal) << i;
            EXPECT_EQ(got.m_distance, expected.getPlane(i).m_distance) << i;
            const float side = i < FrustumDesc::kNear ? 1.0f : 0.0f;
            EXPECT_NEAR(camera.getUpdateFrustum().getPlane(i).m_distance, got.m_distance + 9.0f * side, 1e-4f) << i;
            EXPECT_NEAR(camera.getLoadingFrustum().getPlane(i).m_distance, got.m_distance + 20.0f * side, 1e-4f) << i;
        }

        // What the volume holds: the camera's sight line at z = 0, not a point past the side or
        // between the camera and the near plane.
        const FrustumDesc& frustum = camera.getViewFrustum();
        EXPECT_TRUE(frustum.isInFrustum(Vec3d(10.0f, 20.0f, 0.0f), Vec3d(10.0f, 20.0f, 0.0f)));
        const float halfWidth = 100.0f * std::tan(camera.getFocale() * 0.5f) * 16.0f / 9.0f;
        EXPECT_TRUE(frustum.isInFrustum(Vec3d(10.0f + halfWidth - 1.0f, 20.0f, 0.0f), Vec3d(10.0f + halfWidth - 1.0f, 20.0f, 0.0f)));
        EXPECT_FALSE(frustum.isInFrustum(Vec3d(10.0f + halfWidth + 1.0f, 20.0f, 0.0f), Vec3d(10.0f + halfWidth + 1.0f, 20.0f, 0.0f)));
        EXPECT_TRUE(camera.getUpdateFrustum().isInFrustum(Vec3d(10.0f + halfWidth + 1.0f, 20.0f, 0.0f),
                                                          Vec3d(10.0f + halfWidth + 1.0f, 20.0f, 0.0f)));
        EXPECT_FALSE(frustum.isInFrustum(Vec3d(10.0f, 20.0f, 99.5f), Vec3d(10.0f, 20.0f, 99.5f)));
    }
}
