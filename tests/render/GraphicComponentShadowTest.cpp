// The ground shadow: the strip laid along the ground the downward ray finds, its ends, bends
// and texture coordinates, and the flat variant.

#include "core/math/Color.h"
#include "core/math/Scalar.h"
#include "files/path/Path.h"
#include "physics/GameMaterialManager.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PhysWorld.h"
#include "physics/PolyLine.h"
#include "events/EventEnableShadow.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/GraphicComponentShadowMesh.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include "BufferDeviceAdapter.h"

#include "GraphicComponentTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace TYG::test::GraphicComponentShadowTest
{
    namespace
    {
        // A unit direction at degrees from +x.
        Vec2d direction(float degrees)
        {
            const float radians = degrees / 57.29578f;
            return Vec2d(std::cos(radians), std::sin(radians));
        }

        // The actor stands at (10, 20), depth 2; its shadow is 2 wide and 0.4 high, and the ground
        // it finds gives it full size unless a test says otherwise.
        class ShadowTest : public GraphicComponentTest
        {
        protected:
            void SetUp() override
            {
                GraphicComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_singletons.setPhysWorld(&m_physics);
                m_graphicTemplate->setShadow(true, false);
                m_graphicTemplate->setShadowSize(Vec2d(2.0f, 0.4f));
                m_graphicTemplate->setSizeFactor(1.0f, 1.0f, 1.0f);
            }
            void TearDown() override
            {
                for (auto& poly : m_polylines)
                    m_physics.removePolyline(poly.get());
                m_singletons.setPhysWorld(nullptr);
                GameMaterialManager::destroy();
                GraphicComponentTest::TearDown();
            }

            PolyLine* ground(const std::vector<Vec2d>& points, float z = 2.0f)
            {
                m_polylines.push_back(std::make_unique<PolyLine>());
                PolyLine* poly = m_polylines.back().get();
                for (const Vec2d& point : points)
                    poly->addPoint(point);
                poly->forceRecomputeData();
                m_physics.addPolyline(poly, z);
                return poly;
            }
            void clearGround()
            {
                for (auto& poly : m_polylines)
                    m_physics.removePolyline(poly.get());
                m_polylines.clear();
            }

            // Builds this frame's strip; null when there is none.
            const GraphicComponent::ShadowMesh* strip(GraphicComponent* graphic, const Vec2d& offset = Vec2d())
            {
                graphic->updateShadow(offset, 1.0f / 30.0f, 0.0f);
                const GraphicComponent::ShadowMesh* shadow = graphic->getShadowMesh();
                return shadow != nullptr && shadow->valid ? shadow : nullptr;
            }

            PhysWorld m_physics;
            std::vector<std::unique_ptr<PolyLine>> m_polylines;
        };

        void expectPoint(const Vec3d& actual, const Vec2d& expected)
        {
            EXPECT_NEAR(actual.x(), expected.x(), 1e-4f);
            EXPECT_NEAR(actual.y(), expected.y(), 1e-4f);
            EXPECT_EQ(actual.z(), 2.0f);
        }
    }

    TEST_F(ShadowTest, StripEndsOverhangRunOnOrBendWithTheGround)
    {
        const Vec2d s(9.5f, 18.0f); // start of the hit edge where the corner cases bend
        struct Case
        {
            const char* what;
            std::vector<Vec2d> ground;
            float angleLimit;
            int32_t first, last;
            Vec2d points[5]; // those from first to last are checked
        };
        const Case cases[] = {
            {"flat ground", {{0.0f, 18.0f}, {20.0f, 18.0f}}, 0.0f, 1, 3,
             {{}, {9.0f, 18.0f}, {10.0f, 18.0f}, {11.0f, 18.0f}, {}}},
            {"a lone short edge: 0.2 past each end", {{9.5f, 18.0f}, {10.5f, 18.0f}}, 0.0f, 1, 3,
             {{}, {9.3f, 18.0f}, {10.0f, 18.0f}, {10.7f, 18.0f}, {}}},
            {"neighbours within 0.3: straight at full width",
             {{0.0f, 18.0f}, {9.2f, 18.0f}, {10.8f, 18.0f}, {20.0f, 18.0f}}, 0.0f, 1, 3,
             {{}, {9.0f, 18.0f}, {10.0f, 18.0f}, {11.0f, 18.0f}, {}}},
            {"bends on both sides", {{5.0f, 16.0f}, {9.5f, 18.0f}, {10.5f, 18.0f}, {15.0f, 16.0f}}, 0.0f, 0, 4,
             {{9.0431f, 17.7969f}, {9.5f, 18.0f}, {10.0f, 18.0f}, {10.5f, 18.0f}, {10.9569f, 17.7969f}}},
            {"87 degree corner bends", {s - direction(87.0f) * 2.0f, s, {20.0f, 18.0f}}, 0.0f, 0, 3,
             {{9.4738f, 17.5007f}, {9.5f, 18.0f}, {10.0f, 18.0f}, {11.0f, 18.0f}, {}}},
            {"89 degree corner stops", {s - direction(89.0f) * 2.0f, s, {20.0f, 18.0f}}, 0.0f, 1, 3,
             {{}, {9.3f, 18.0f}, {10.0f, 18.0f}, {11.0f, 18.0f}, {}}},
            {"60 degree neighbour over a 45 limit stops", {s - direction(60.0f) * 2.0f, s, {20.0f, 18.0f}}, 45.0f, 1,
             3, {{}, {9.3f, 18.0f}, {10.0f, 18.0f}, {11.0f, 18.0f}, {}}},
            {"60 degree neighbour without limit bends", {s - direction(60.0f) * 2.0f, s, {20.0f, 18.0f}}, 0.0f, 0, 3,
             {{9.25f, 17.567f}, {9.5f, 18.0f}, {10.0f, 18.0f}, {11.0f, 18.0f}, {}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            clearGround();
            ground(c.ground);
            m_graphicTemplate->setAngleLimit(c.angleLimit);
            const GraphicComponent::ShadowMesh* shadow = strip(make());
            ASSERT_NE(shadow, nullptr);
            EXPECT_EQ(shadow->firstPoint, c.first);
            EXPECT_EQ(shadow->lastPoint, c.last);
            for (int32_t i = c.first; i <= c.last; ++i)
                expectPoint(shadow->points[i], c.points[i]);

            // Pairs across the centre line, 0.2 each side; the last pair always ends the texture.
            const uint32_t pairs = shadow->getQuadCount() + 1;
            for (uint32_t k = 0; k < pairs; ++k)
            {
                const VertexPCT& below = shadow->vertices[2 * k];
                const VertexPCT& above = shadow->vertices[2 * k + 1];
                EXPECT_NEAR((above.m_pos - below.m_pos).norm(), 0.4f, 1e-4f) << k;
                EXPECT_EQ(below.m_uv.y(), 0.0f);
                EXPECT_EQ(above.m_uv.y(), 1.0f);
                EXPECT_EQ(below.m_uv.x(), above.m_uv.x());
            }
            EXPECT_EQ(shadow->vertices[0].m_uv.x(), 0.0f);
            EXPECT_EQ(shadow->vertices[2 * pairs - 1].m_uv.x(), 1.0f);
        }
    }

    TEST_F(ShadowTest, SteepGroundCastsNoShadow)
    {
        struct Case
        {
            float degrees;
            bool shadow;
        };
        for (const Case& c : {Case{0.0f, true}, Case{-79.9f, true}, Case{79.9f, true}, Case{80.1f, false},
                              Case{-80.1f, false}, Case{180.0f, false}})
        {
            SCOPED_TRACE(c.degrees);
            clearGround();
            const Vec2d d = direction(c.degrees);
            ground({Vec2d(10.0f, 18.0f) - d, Vec2d(10.0f, 18.0f) + d});
            EXPECT_EQ(strip(make()) != nullptr, c.shadow);
        }
        clearGround();
        EXPECT_EQ(strip(make()), nullptr) << "no ground";
    }

    TEST_F(ShadowTest, NearestGroundWinsSkippingTheActorsOwnAndNoShadowEdges)
    {
        GraphicComponent* graphic = make();
        GameMaterial_Template noShadow;
        noShadow.setNoShadow(true);
        noShadow.setFile(Path("world/materials/noshadow.gmt"));
        GameMaterialManager::get()->registerMaterial(&noShadow);
        ground({{0.0f, 19.0f}, {20.0f, 19.0f}})->setOwnerActor(m_actor->getRef());
        ground({{0.0f, 18.5f}, {20.0f, 18.5f}})->setGameMaterial(noShadow.getFile().getStringID());
        ground({{0.0f, 17.0f}, {20.0f, 17.0f}});
        ground({{0.0f, 17.5f}, {20.0f, 17.5f}}, 3.0f); // another depth
        ground({{0.0f, 16.5f}, {20.0f, 16.5f}});
        const GraphicComponent::ShadowMesh* shadow = strip(graphic);
        ASSERT_NE(shadow, nullptr);
        expectPoint(shadow->points[2], Vec2d(10.0f, 17.0f));

        // A filter the ground does not match finds nothing.
        graphic->setShadowFilter(0);
        EXPECT_EQ(strip(graphic), nullptr);
    }

    TEST_F(ShadowTest, DistanceShrinksAndFadesTheStripWhileUStaysTheSame)
    {
        m_graphicTemplate->setSizeFactor(0.0f, 1.0f, 1.0f);
        m_graphicTemplate->setShadowAttenuation(0.5f);
        ground({{0.0f, 18.0f}, {20.0f, 18.0f}}); // half the ray's 4 below
        GraphicComponent* graphic = make();
        graphic->setAlpha(0.5f);
        for (float widthMul : {1.0f, 2.0f})
        {
            SCOPED_TRACE(widthMul);
            graphic->setShadowMul(widthMul);
            const GraphicComponent::ShadowMesh* shadow = strip(graphic);
            ASSERT_NE(shadow, nullptr);
            EXPECT_FLOAT_EQ(shadow->factor, 0.5f);
            expectPoint(shadow->points[1], Vec2d(10.0f - 0.5f * widthMul, 18.0f));
            expectPoint(shadow->points[3], Vec2d(10.0f + 0.5f * widthMul, 18.0f));
            EXPECT_FLOAT_EQ(shadow->vertices[2].m_uv.x(), 0.25f); // factor / 2 at the hit point
            EXPECT_FLOAT_EQ(shadow->vertices[4].m_uv.x(), 1.0f);
            EXPECT_NEAR((shadow->vertices[1].m_pos - shadow->vertices[0].m_pos).norm(), 0.2f, 1e-5f);
            for (const VertexPCT& vertex : shadow->vertices)
                EXPECT_EQ(vertex.m_color, Color(1.0f, 1.0f, 1.0f, 0.125f).getAsU32());
        }

        // Ground at the very end of the ray: t = 1, a shadow of no size.
        clearGround();
        ground({{0.0f, 16.0f}, {20.0f, 16.0f}});
        const GraphicComponent::ShadowMesh* shadow = strip(graphic);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->factor, 0.0f);
        expectPoint(shadow->points[1], Vec2d(10.0f, 16.0f));
    }

    TEST_F(ShadowTest, OffsetsAreScaledMirroredWhenFlippedAndRaisedByTheInstance)
    {
        m_graphicTemplate->setShadowOffsetPos(Vec3d(1.0f, 0.0f, 0.0f));
        ground({{0.0f, 18.0f}, {20.0f, 18.0f}});
        GraphicComponent* graphic = make();
        expectPoint(strip(graphic, Vec2d(0.5f, 0.0f))->points[2], Vec2d(11.5f, 18.0f));
        m_actor->setIsFlipped(true);
        expectPoint(strip(graphic, Vec2d(0.5f, 0.0f))->points[2], Vec2d(8.5f, 18.0f));
        graphic->setShadowOffset(Vec3d(0.5f, 0.25f, 0.0f));
        const GraphicComponent::ShadowMesh* shadow = strip(graphic);
        expectPoint(shadow->points[1], Vec2d(7.5f, 18.25f));
        expectPoint(shadow->points[2], Vec2d(8.5f, 18.25f));
        expectPoint(shadow->points[3], Vec2d(9.5f, 18.25f));

        // A root bone turns the template offset: half a turn puts it on the other side.
        m_graphicTemplate->setUseRootBone(true, StringID("root"));
        GraphicComponent* boned = make();
        boned->updateShadow(Vec2d(), 0.0f, kPi);
        expectPoint(boned->getShadowMesh()->points[2], Vec2d(9.0f, 18.0f));
        m_graphicTemplate->setUseRootBone(false, StringID());

        // The flat shadow needs no ground, sizes with the alpha and keeps its side when flipped.
        clearGround();
        m_graphicTemplate->setShadow(true, true);
        m_graphicTemplate->setPosOffset(Vec2d(0.0f, -1.0f));
        GraphicComponent* flat = make(nullptr, Vec2d(2.0f, 2.0f));
        m_actor->setIsFlipped(true);
        flat->setAlpha(0.5f);
        shadow = strip(flat);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->factor, 0.5f);
        expectPoint(shadow->points[1], Vec2d(11.0f, 19.0f));
        expectPoint(shadow->points[2], Vec2d(12.0f, 19.0f));
        expectPoint(shadow->points[3], Vec2d(13.0f, 19.0f));
    }

    TEST_F(ShadowTest, BatchingCopiesTheStripAndFilesItJustInFrontOfTheActor)
    {
        BufferDeviceAdapter adapter;
        m_singletons.incrementFrameCounter();
        View* view = View::createView("shadow", 2, true, 0, nullptr);
        view->setActive(true);
        view->setZlistID(adapter.getZListManager().acquireZlistID());
        ViewVector views;
        views.push_back(view);
        auto filed = [&]() -> const GFX_Zlist<GFXPrimitive>& {
            return adapter.getZListManager().getNode(view->getZlistID())->getList<ZLIST_REGULAR>();
        };

        m_graphicTemplate->setShadowOffsetPos(Vec3d(0.0f, 0.0f, 0.5f));
        ground({{5.0f, 16.0f}, {9.5f, 18.0f}, {10.5f, 18.0f}, {15.0f, 16.0f}});
        GraphicComponent* graphic = make();
        const GraphicComponent::ShadowMesh* shadow = graphic->getShadowMesh();
        ASSERT_NE(shadow, nullptr);
        const TYG_IndexBuffer* indexBuffer = shadow->mesh.getMeshElement(0).m_indexBuffer;
        ASSERT_NE(indexBuffer, nullptr);
        const auto* indices = reinterpret_cast<const uint16_t*>(adapter.storage(indexBuffer->m_handle));
        const uint16_t quads[24] = {0, 1, 3, 3, 2, 0, 2, 3, 5, 5, 4, 2, 4, 5, 7, 7, 6, 4, 6, 7, 9, 9, 8, 6};
        EXPECT_EQ(std::memcmp(indices, quads, sizeof(quads)), 0);

        graphic->batchShadow(views);
        EXPECT_EQ(filed().getNumberEntry(), 0u) << "nothing built yet";

        struct Case
        {
            bool bends;
            uint32_t indexCount;
        };
        for (const Case& c : {Case{true, 24}, Case{false, 12}})
        {
            SCOPED_TRACE(c.indexCount);
            if (!c.bends)
            {
                clearGround();
                ground({{0.0f, 18.0f}, {20.0f, 18.0f}});
            }
            graphic->updateShadow(Vec2d(), 0.0f, 0.0f);
            const uint32_t before = filed().getNumberEntry();
            graphic->batchShadow(views);
            ASSERT_EQ(filed().getNumberEntry(), before + 1);
            EXPECT_EQ(filed().getNodeAt(before).getPrimitive(), &shadow->mesh);
            EXPECT_FLOAT_EQ(filed().getNodeAt(before).getDepth(), 2.0f - 0.01f + 0.5f);
            EXPECT_EQ(shadow->mesh.getMeshElement(0).m_count, c.indexCount);
            const uint8_t* copied = adapter.storage(shadow->mesh.getCurrentVB()->m_handle);
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(std::memcmp(copied, shadow->vertices, (c.indexCount / 3 + 2) * sizeof(VertexPCT)), 0);
        }

        // Switched off, nothing is filed; unloading gives the buffers back.
        EventEnableShadow off;
        send(off);
        const uint32_t before = filed().getNumberEntry();
        graphic->batchShadow(views);
        EXPECT_EQ(filed().getNumberEntry(), before);
        const uint64_t indexHandle = indexBuffer->m_handle;
        graphic->onUnloadResources(false);
        EXPECT_FALSE(graphic->useShadow());
        EXPECT_NE(std::find(adapter.m_releasedIndexHandles.begin(), adapter.m_releasedIndexHandles.end(), indexHandle),
                  adapter.m_releasedIndexHandles.end());
        View::deleteAllViews();
        View::setMainView(nullptr);
        View::setCurrentView(nullptr);
    }
}
