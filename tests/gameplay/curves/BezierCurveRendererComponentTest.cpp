// The curve renderer component: the ribbon it files each frame from its actor's curve, in world
// space through the actor's current transform and flip; its resource hooks; its template's
// material load; and the bytes of the pair.

#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "PrimitiveDrawAdapter.h"
#include "core/math/Transform3d.h"
#include "files/resource/ResourceManager.h"
#include "gameplay/curves/BezierCurveComponent.h"
#include "gameplay/curves/BezierCurveRendererComponent.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::BezierCurveRendererComponentTest
{
    namespace
    {
        using Point = BezierCurve::Point;

        /// Floats per patch in a shader buffer's first array: x, y, u, width of four control
        /// points, then v centre and v height.
        constexpr uint32_t kPatchFloats = 20;

        class BezierCurveRendererFixture : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_template.getComponents().push_back(new BezierCurveComponent_Template);
                m_rendererTemplate = new BezierCurveRendererComponent_Template;
                m_rendererTemplate->getBezierRenderer().setTileLength(2.0f);
                m_template.getComponents().push_back(m_rendererTemplate);
                m_rendererOnlyTemplate.getComponents().push_back(new BezierCurveRendererComponent_Template);
                m_view.setZlistID(m_adapter.getZListManager().acquireZlistID());
                m_views.push_back(&m_view);
            }

            /// An actor at pos (depth 3) with a renderer and, when withCurve, a curve of two
            /// edges from (0, 0) over (4, 2) to (10, 0) in its own frame.
            BezierCurveRendererComponent* make(bool withCurve, bool flip, const Vec3d& pos = Vec3d(4, 6, 3))
            {
                m_actor = new TemplateActor;
                if (withCurve)
                {
                    auto* curve = new BezierCurveComponent;
                    curve->getBezierCurve().addPoint(Point(Vec3d(0, 0, 0), Vec3d(-1, 0, 0), Vec3d(1, 1, 0)));
                    curve->getBezierCurve().addPoint(Point(Vec3d(4, 2, 0), Vec3d(3, 2, 0), Vec3d(5, 2, 0)));
                    curve->getBezierCurve().addPoint(Point(Vec3d(10, 0, 0), Vec3d(9, 1, 0), Vec3d(11, 0, 0)));
                    m_actor->addComponent(curve);
                }
                m_actor->addComponent(new BezierCurveRendererComponent);
                m_actor->setLocalInitialFlip(flip);
                load(m_actor, "ribbon", withCurve ? &m_template : &m_rendererOnlyTemplate, pos);
                return m_actor->GetComponent<BezierCurveRendererComponent>();
            }

            uint32_t filed()
            {
                return m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry();
            }

            /// Patch i's float k in its shader buffer.
            static float patchFloat(const BezierPatchContainer& container, uint32_t i, uint32_t k)
            {
                const GFXAdapter_shaderBuffer& buffer = container.getShaderBuffer(i / BezierPatchContainer::kPatchesPerBuffer);
                return buffer.getBufferFloat(0)[(i % BezierPatchContainer::kPatchesPerBuffer) * kPatchFloats + k];
            }

            TYG::test::PrimitiveDrawAdapter m_adapter;
            View m_view;
            vector<View*> m_views;
            Actor_Template m_template;
            Actor_Template m_rendererOnlyTemplate; // lists no curve, so the actor gets none
            BezierCurveRendererComponent_Template* m_rendererTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };
    }

    TEST_F(BezierCurveRendererFixture, TheRibbonFollowsTheCurveThroughTheActorsCurrentTransformAtItsDepth)
    {
        struct Case
        {
            const char* what;
            bool flip;
            Vec2d movedTo; // after load; (0, 0): stays
            Vec2d start, end; // the ribbon's ends in world space
            float vHeight;
        };
        const Case cases[] = {
            {"as authored", false, {0, 0}, {4, 6}, {14, 6}, 1.0f},
            // x mirrored about the actor's position, and the texture band turned over.
            {"flipped", true, {0, 0}, {4, 6}, {-6, 6}, -1.0f},
            // Unlike the box, the ribbon is drawn where the actor is now.
            {"moved", false, {-20, 1}, {-20, 1}, {-10, 1}, 1.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierCurveRendererComponent* renderer = make(true, c.flip);
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->getCurveComponent(), nullptr);
            if (c.movedTo != Vec2d(0, 0))
                m_actor->set2DPos(c.movedTo);
            const float length = renderer->getCurveComponent()->getTotalLength();
            ASSERT_GT(length, 10.0f);

            const uint32_t before = filed();
            const BezierPatchContainer& container = renderer->getRenderer().getContainer();
            renderer->batchPrimitives(m_views);
            const uint32_t patches = container.getPatchCount();
            // Two edges, cut again where the 2-long fades meet the middle.
            EXPECT_EQ(patches, 4u);
            renderer->batchPrimitives(m_views);
            ASSERT_EQ(container.getPatchCount(), patches) << "rebuilt, not added to, each frame";
            ASSERT_EQ(filed(), before + 2u);
            const auto& node =
                m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(before);
            EXPECT_EQ(node.getPrimitive(), &container);
            EXPECT_FLOAT_EQ(node.getDepth(), 3.0f);

            const uint32_t last = patches - 1;
            EXPECT_NEAR(patchFloat(container, 0, 0), c.start.x(), 1e-4f);
            EXPECT_NEAR(patchFloat(container, 0, 1), c.start.y(), 1e-4f);
            EXPECT_NEAR(patchFloat(container, last, 12), c.end.x(), 1e-4f);
            EXPECT_NEAR(patchFloat(container, last, 13), c.end.y(), 1e-4f);
            // u runs from 0 over the length in tiles of 2; v is one band across.
            EXPECT_FLOAT_EQ(patchFloat(container, 0, 2), 0.0f);
            EXPECT_NEAR(patchFloat(container, last, 14), length / 2.0f, 1e-4f);
            EXPECT_FLOAT_EQ(patchFloat(container, 0, 16), 0.5f);
            EXPECT_FLOAT_EQ(patchFloat(container, 0, 17), c.vHeight);
        }
    }

    TEST_F(BezierCurveRendererFixture, WithoutACurveComponentNothingIsDrawn)
    {
        BezierCurveRendererComponent* renderer = make(false, false);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->getCurveComponent(), nullptr);
        renderer->batchPrimitives(m_views);
        renderer->Update(1.0f / 30.0f);
        EXPECT_EQ(filed(), 0u);
        EXPECT_EQ(renderer->getRenderer().getContainer().getPatchCount(), 0u);
    }

    TEST_F(BezierCurveRendererFixture, UnloadedResourcesDropThePatchesAndTheirBuffers)
    {
        BezierCurveRendererComponent* renderer = make(true, false);
        ASSERT_NE(renderer, nullptr);
        const BezierPatchContainer& container = renderer->getRenderer().getContainer();
        renderer->batchPrimitives(m_views);
        ASSERT_GT(container.getShaderBufferCount(), 0u);
        m_actor->onResourceUnloaded();
        EXPECT_EQ(container.getPatchCount(), 0u);
        EXPECT_EQ(container.getShaderBufferCount(), 0u);
        m_actor->onResourceLoaded();
        renderer->batchPrimitives(m_views);
        EXPECT_EQ(container.getPatchCount(), 4u) << "the next frame builds again";
    }

    TEST_F(BezierCurveRendererFixture, TheTemplateLoadsItsMaterialOnceAndAnswersForItsTessellationMode)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        struct Case
        {
            const char* what;
            uint32_t mode;
            bool answer;
        };
        const Case cases[] = {{"a known mode", 7, true}, {"an unknown mode", 3, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Actor_Template actorTemplate;
            auto* rendererTemplate = new BezierCurveRendererComponent_Template;
            BezierCurveRenderer_Template& look = rendererTemplate->getBezierRenderer();
            look.getMaterial().getTexturePathSet().setTexturePath(Path("world/textures/ribbon.tga"));
            look.setTessellationMode(c.mode);
            actorTemplate.getComponents().push_back(rendererTemplate);
            actorTemplate.onTemplateLoaded(false);
            EXPECT_EQ(rendererTemplate->onTemplateLoaded(false), c.answer);
            ASSERT_NE(actorTemplate.getResourceContainer(), nullptr);
            EXPECT_EQ(actorTemplate.getResourceContainer()->getResources().size(), 1u) << "the texture, once";
            EXPECT_TRUE(look.getMaterial().getTextureResID(0).isValid());
            actorTemplate.onTemplateDelete(false);
            EXPECT_FALSE(look.getMaterial().getTextureResID(0).isValid());
            const ResourceContainer* left = actorTemplate.getResourceContainer();
            EXPECT_TRUE(left == nullptr || left->getResources().empty());
            rendererTemplate->onTemplateDelete(false); // a second delete gives nothing back twice
        }
    }

    TEST_F(BezierCurveRendererFixture, ComponentAndTemplateKeepTheirBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        BezierCurveRendererComponent renderer;
        roundTrip<BezierCurveRendererComponent>(writeBinary(renderer, 0x80));

        BezierCurveRendererComponent_Template rendererTemplate;
        BezierCurveRenderer_Template& look = rendererTemplate.getBezierRenderer();
        look.setWidths(0.5f, 1.5f, 0.25f);
        look.setFadeLengths(1.0f, 3.0f);
        look.setColors(Color(1, 1, 0, 0), Color(1, 0, 1, 0), Color(0.5f, 0, 0, 1));
        look.setTileLength(4.0f);
        look.setTessellationMode(4);
        look.getMaterial().getTexturePathSet().setTexturePath(Path("world/textures/ribbon.tga"));
        const std::vector<unsigned char> bytes =
            roundTrip<BezierCurveRendererComponent_Template>(writeBinary(rendererTemplate, 0x80));
        BezierCurveRendererComponent_Template read;
        ASSERT_TRUE(readBinary(bytes, read, 0x40));
        const BezierCurveRenderer_Template& readLook = read.getBezierRenderer();
        EXPECT_EQ(readLook.getMidWidth(), 1.5f);
        EXPECT_EQ(readLook.getEndFadeLength(), 3.0f);
        EXPECT_EQ(readLook.getTileLength(), 4.0f);
        EXPECT_EQ(readLook.getTessellationMode(), 4u);
        EXPECT_EQ(readLook.getEndColor(), Color(0.5f, 0, 0, 1));
        EXPECT_EQ(read.getComponentClassCRC(), BezierCurveRendererComponent::GetClassCRCStatic());
    }
}
