#include "world/Pickable.h"

#include "WorldTestEnv.h"
#include "render/View.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::pickable_placement_test
{
    namespace
    {
        constexpr float kPi = 3.14159265f;

        class ProbePickable : public Pickable
        {
        public:
            void onPosChanged(const Vec3d&) override { ++m_posChanges; }
            void onDepthChanged(float) override { ++m_depthChanges; }
            void onAngleChanged(float) override { ++m_angleChanges; }
            int m_posChanges = 0;
            int m_depthChanges = 0;
            int m_angleChanges = 0;
        };

        void expectNear(const Vec3d& a, const Vec3d& b)
        {
            EXPECT_NEAR(a.x(), b.x(), 1e-3f);
            EXPECT_NEAR(a.y(), b.y(), 1e-3f);
            EXPECT_NEAR(a.z(), b.z(), 1e-3f);
        }
    }

    class PickablePlacementTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            setViewport(1280, 720);
            View::setMainView(&m_view);
        }
        void TearDown() override
        {
            View::setMainView(nullptr);
            WorldTest::TearDown();
        }
        void setViewport(int32_t w, int32_t h) { m_view.setViewport({0, 0, w, h}); }

        View m_view;
    };

    TEST_F(PickablePlacementTest, ScreenRatioFactors)
    {
        struct Case
        {
            int32_t w, h;
            float ratio, inverseAspectFixed, inverseNoFix;
        };
        const Case cases[] = {
            {1280, 720, 1.0f, 1.0f, 1.0f},
            {2048, 1536, 1.6f, 0.625f, 0.625f},
            {1920, 1080, 1.5f, 0.6666667f, 0.6666667f},
            {2436, 1125, 1.903125f, 0.4314f, 0.5255f}, // aspect 2.1653: the 16:9 correction applies
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.w);
            setViewport(c.w, c.h);
            EXPECT_NEAR(Pickable::getScreenRatioFactor().x(), c.ratio, 1e-4f);
            EXPECT_NEAR(Pickable::getInverseScreenRatioFactor(false).x(), c.inverseAspectFixed, 1e-4f);
            EXPECT_NEAR(Pickable::getInverseScreenRatioFactor(false).y(), c.inverseAspectFixed, 1e-4f);
            EXPECT_NEAR(Pickable::getInverseScreenRatioFactor(true).x(), c.inverseNoFix, 1e-4f);
        }
    }

    TEST_F(PickablePlacementTest, MissingOrEmptyViewportFallsBackToTheReference)
    {
        setViewport(0, 0);
        EXPECT_EQ(Pickable::getInverseScreenRatioFactor(false), Vec2d(1.0f, 1.0f));
        View::setMainView(nullptr);
        EXPECT_EQ(Pickable::getScreenRatioFactor(), Vec2d(1.0f, 1.0f));
    }

    TEST_F(PickablePlacementTest, TwoDObjectKeepsReferenceUnits)
    {
        Pickable p;
        p.setIs2D(true);
        p.set2DPos(Vec2d(640.0f, 360.0f));
        p.setScale(Vec2d(2.0f, 2.0f));
        setViewport(2048, 1536);
        EXPECT_EQ(p.get2DPos(), Vec2d(1024.0f, 576.0f));
        EXPECT_EQ(p.getScale(), Vec2d(3.2f, 3.2f));

        // Set in screen units, read back the same.
        EXPECT_EQ(p.set2DPos(Vec2d(512.0f, 256.0f)) & 0x2u, 0x2u);
        EXPECT_EQ(p.get2DPos(), Vec2d(512.0f, 256.0f));

        // The aspect fix squeezes y on a wide screen.
        setViewport(2436, 1125);
        Pickable fixed;
        fixed.setIs2D(true);
        fixed.setNeedsAspectRatioFix(true);
        fixed.set2DPos(Vec2d(0.0f, 1125.0f));
        EXPECT_NEAR(fixed.get2DPos().y(), 1125.0f * 1.7777778f / (2436.0f / 1125.0f), 1e-2f);
    }

    TEST_F(PickablePlacementTest, ChangeFlags)
    {
        struct Case
        {
            const char* what;
            bool sceneActive;
            Vec3d to;
            uint32_t flags;
            int posChanges, depthChanges;
        };
        const Case cases[] = {
            {"same position", true, Vec3d(1.0f, 2.0f, 3.0f), 0x1, 0, 0},
            {"xy move", false, Vec3d(5.0f, 2.0f, 3.0f), 0x3, 1, 0},
            {"xy move, scene-active", true, Vec3d(5.0f, 2.0f, 3.0f), 0x13, 1, 0},
            {"xyz move, scene-active", true, Vec3d(5.0f, 2.0f, 4.0f), 0x17, 1, 1},
            {"depth only, scene-active", true, Vec3d(1.0f, 2.0f, 9.0f), 0x15, 0, 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            ProbePickable p;
            p.setPos(Vec3d(1.0f, 2.0f, 3.0f));
            if (c.sceneActive)
                p.onSceneActive();
            p.m_posChanges = p.m_depthChanges = 0;
            EXPECT_EQ(p.setPos(c.to), c.flags);
            EXPECT_EQ(p.m_posChanges, c.posChanges);
            EXPECT_EQ(p.m_depthChanges, c.depthChanges);
        }

        ProbePickable p;
        EXPECT_EQ(p.setAngle(0.0f), 0x1u);
        EXPECT_EQ(p.setAngle(1.0f), 0x9u);
        p.onSceneActive();
        EXPECT_EQ(p.setAngle(2.0f), 0x19u);
        p.onBecomeActive(); // active objects need no cell refresh
        EXPECT_EQ(p.setPos(Vec3d(1.0f, 0.0f, 0.0f)), 0x3u);
        EXPECT_EQ(p.m_angleChanges, 2);
    }

    TEST_F(PickablePlacementTest, BoundsFollowMovesAndScales)
    {
        Pickable p;
        p.setPos(Vec3d(10.0f, 10.0f, 2.0f));
        p.setAABB(AABB(Vec2d(8.0f, 9.0f), Vec2d(12.0f, 11.0f)));
        EXPECT_EQ(p.getAABB3d(), AABB3d(Vec3d(8.0f, 9.0f, 2.0f), Vec3d(12.0f, 11.0f, 2.0f)));

        p.setPos(Vec3d(20.0f, 10.0f, 5.0f));
        EXPECT_EQ(p.getAABB(), AABB(Vec2d(18.0f, 9.0f), Vec2d(22.0f, 11.0f)));
        EXPECT_EQ(p.getAABB3d(), AABB3d(Vec3d(18.0f, 9.0f, 5.0f), Vec3d(22.0f, 11.0f, 5.0f)));

        p.setScale(Vec2d(2.0f, 1.0f));
        EXPECT_EQ(p.getAABB(), AABB(Vec2d(16.0f, 9.0f), Vec2d(24.0f, 11.0f)));

        // A zero scale component counts as 1 when the next ratio is taken.
        p.setScale(Vec2d(2.0f, 0.0f));
        p.setScale(Vec2d(2.0f, 3.0f));
        EXPECT_EQ(p.getAABB(), AABB(Vec2d(16.0f, 10.0f), Vec2d(24.0f, 10.0f)));

        // Growing in 2D keeps the 3D box's depth extent.
        p.setAABB3d(AABB3d(Vec3d(0.0f, 0.0f, -1.0f), Vec3d(1.0f, 1.0f, 1.0f)));
        p.growAABB(AABB(Vec2d(-2.0f, 0.5f), Vec2d(0.5f, 4.0f)));
        EXPECT_EQ(p.getAABB3d(), AABB3d(Vec3d(-2.0f, 0.0f, -1.0f), Vec3d(1.0f, 4.0f, 1.0f)));
        p.growAABB3d(AABB3d(Vec3d(0.0f, 0.0f, -3.0f), Vec3d(6.0f, 1.0f, 0.0f)));
        EXPECT_EQ(p.getAABB(), AABB(Vec2d(-2.0f, 0.0f), Vec2d(6.0f, 4.0f)));
        EXPECT_EQ(p.getAABB3d().getMin().z(), -3.0f);
    }

    class HolderPlacementTest : public PickablePlacementTest
    {
    protected:
        void SetUp() override
        {
            PickablePlacementTest::SetUp();
            m_holder.setSubScene(&m_subScene);
            m_subScene.registerPickable(&m_object);
        }
        void TearDown() override
        {
            m_subScene.unregisterPickable(&m_object);
            m_holder.setSubScene(nullptr);
            PickablePlacementTest::TearDown();
        }

        SubSceneActor m_holder;
        Scene m_subScene;
        Pickable m_object;
    };

    TEST_F(HolderPlacementTest, LocalPositionUndoesTheHolder)
    {
        m_holder.setPos(Vec3d(100.0f, 50.0f, 1.0f));
        m_holder.setAngle(kPi / 2.0f);
        m_holder.setScale(Vec2d(2.0f, 2.0f));
        m_object.setLocalPos(Vec3d(3.0f, 4.0f, 2.0f));
        expectNear(m_object.getPos(), Vec3d(100.0f - 8.0f, 50.0f + 6.0f, 3.0f));
        expectNear(m_object.getLocalPos(), Vec3d(3.0f, 4.0f, 2.0f));
        EXPECT_NEAR(m_object.getLocalAngle(), 0.0f, 1e-6f); // it turned with its holder

        m_holder.setScale(Vec2d(0.0f, 2.0f));
        EXPECT_EQ(m_object.getLocalPos().x(), 0.0f);
    }

    TEST_F(HolderPlacementTest, FlippedHolderMirrorsTheInitialTransform)
    {
        m_holder.setLocalInitialFlip(true);
        m_holder.setLocalInitialRot(0.25f);
        m_holder.setLocalInitialPos(Vec3d(10.0f, 0.0f, 0.0f));
        m_object.setLocalInitialFlip(false);
        m_object.setLocalInitialRot(0.5f);
        m_object.setLocalInitialPos(Vec3d(1.0f, 0.0f, 0.0f));

        EXPECT_TRUE(m_object.getWorldInitialFlip());
        EXPECT_NEAR(m_object.getWorldInitialRot(), -0.5f + 0.25f, 1e-6f);
        Vec3d pos;
        float angle = 0.0f;
        bool flip = false;
        Vec2d scale;
        m_object.getWorldInitialTransform(pos, angle, flip, scale);
        EXPECT_TRUE(flip);
        EXPECT_NEAR(angle, -0.25f, 1e-6f);
        expectNear(pos, Vec3d(10.0f - std::cos(0.25f), -std::sin(0.25f), 0.0f));
    }

    TEST_F(HolderPlacementTest, WorldInitialPositionRoundTrips)
    {
        m_holder.setLocalInitialPos(Vec3d(-30.0f, 12.0f, 4.0f));
        m_holder.setLocalInitialRot(1.1f);
        m_holder.setLocalInitialScale(Vec2d(2.0f, 0.5f));
        m_holder.setLocalInitialFlip(true);
        const Vec3d target(7.0f, -3.0f, 9.0f);
        m_object.setWorldInitialPos(target, false, nullptr, false);
        expectNear(m_object.getWorldInitialPos(), target);

        // A whole placement stored in local terms reads back as given.
        m_object.setWorldInitialTransform(Vec3d(1.0f, 2.0f, 3.0f), 0.3f, false, false, &m_subScene);
        expectNear(m_object.getWorldInitialPos(), Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_NEAR(m_object.getWorldInitialRot(), 0.3f, 1e-5f);
        EXPECT_FALSE(m_object.getWorldInitialFlip());

        // Scale: 0 components of the parent give 0, never a division by zero.
        m_holder.setLocalInitialScale(Vec2d(0.0f, 4.0f));
        m_object.setWorldInitialScale(Vec2d(3.0f, 8.0f), false, nullptr);
        EXPECT_EQ(m_object.getLocalInitialScale(), Vec2d(0.0f, 2.0f));
    }

    TEST_F(PickablePlacementTest, WorldFrameAppliesToPositionsOfNon2DObjectsOnly)
    {
        World world;
        world.setPos(Vec3d(100.0f, 0.0f, 5.0f));
        world.setAngle(0.5f);
        Scene scene;
        scene.setWorld(&world);
        Pickable flat, overlay;
        overlay.setIs2D(true);
        for (Pickable* p : {&flat, &overlay})
        {
            scene.registerPickable(p);
            p->setLocalInitialPos(Vec3d(0.0f, 0.0f, 1.0f));
            p->setLocalInitialRot(0.25f);
        }
        expectNear(flat.getWorldInitialPos(), Vec3d(100.0f, 0.0f, 6.0f));
        expectNear(overlay.getWorldInitialPos(), Vec3d(0.0f, 0.0f, 1.0f));
        // Angle alone takes the world for 2D objects too.
        EXPECT_NEAR(overlay.getWorldInitialRot(), 0.75f, 1e-6f);
        EXPECT_NEAR(flat.getWorldInitialRot(), 0.75f, 1e-6f);

        // storeTransformAsInitial then resetTransformToInitial brings a moved object back.
        flat.setPos(Vec3d(120.0f, 10.0f, 7.0f));
        flat.setAngle(1.0f);
        flat.storeTransformAsInitial();
        flat.setPos(Vec3d());
        flat.resetTransformToInitial();
        expectNear(flat.getPos(), Vec3d(120.0f, 10.0f, 7.0f));
        EXPECT_NEAR(flat.getAngle(), 1.0f, 1e-5f);
        scene.unregisterPickable(&overlay);
        scene.unregisterPickable(&flat);
    }

    TEST_F(PickablePlacementTest, TransformHelpersInvertEachOther)
    {
        Pickable p;
        p.setPos(Vec3d(5.0f, -2.0f, 1.0f));
        p.setAngle(0.7f);
        p.setScale(Vec2d(2.0f, 3.0f));
        p.setIsFlipped(true);
        Vec2d v(1.5f, -4.0f);
        p.transformPoint2D(v);
        p.inverseTransformPoint2D(v);
        EXPECT_NEAR(v.x(), 1.5f, 1e-4f);
        EXPECT_NEAR(v.y(), -4.0f, 1e-4f);
        Vec2d unit(1.0f, 0.0f);
        p.transformVector2D(unit); // flip, scale, rotate
        EXPECT_NEAR(unit.x(), -2.0f * std::cos(0.7f), 1e-5f);
        EXPECT_NEAR(unit.y(), -2.0f * std::sin(0.7f), 1e-5f);
    }
}
