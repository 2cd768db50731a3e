// The textured quad of an actor: where it sits, what it draws with, how its UVs move and when
// it is filed; and the screen-size component of a 2D texture.

#include "AtlasWriter.h"
#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "MemoryFileManager.h"
#include "PrimitiveDrawAdapter.h"
#include "QuietSystemAdapter.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "core/math/Scalar.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventShow.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "render/ZListViewNode.h"

#include <gtest/gtest.h>

namespace TYG::test::TextureGraphicComponentTest
{
    namespace
    {
        constexpr float kDt = 1.0f / 30.0f;

        class TextureTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_quadTemplate = new TextureGraphicComponent_Template;
                m_quadTemplate->setSize(Vec2d(2.0f, 4.0f));
                m_quadTemplate->getMaterial().setTexture(0, &m_texture);
                m_template.getComponents().push_back(m_quadTemplate);
                m_texture.setPhysicallyLoaded(true);
                m_view.setZlistID(m_adapter.getZListManager().acquireZlistID());
                m_views.push_back(&m_view);
            }

            // The actor at (4, 6), depth 3, loaded with its quad.
            TextureGraphicComponent* make(bool flipped = false, bool is2D = false, float angle = 0.0f)
            {
                m_actor = new TemplateActor;
                m_actor->setLocalInitialFlip(flipped);
                if (is2D)
                    m_actor->setIs2D(true);
                load(m_actor, "quad", &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                if (angle != 0.0f)
                    m_actor->setAngle(angle);
                return m_actor->GetComponent<TextureGraphicComponent>();
            }

            uint32_t filed3D() { return m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry(); }
            uint32_t filed2D(uint32_t layer) { return m_adapter.getZListManager().get2DZlistAt(m_view.getZlistID(), layer).getNumberEntry(); }

            TYG::test::PrimitiveDrawAdapter m_adapter;
            TYG::Test::MemoryFileManager m_files;
            UVAtlasManager m_atlases;
            Texture m_texture{Path("world/textures/quad.tga")};
            View m_view;
            vector<View*> m_views;
            Actor_Template m_template;
            TextureGraphicComponent_Template* m_quadTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };
    }

    TEST_F(TextureTest, TheQuadCentreFollowsAlignmentOffsetAndPivotWithYFlippedInTheWorld)
    {
        // Quad 2 x 4 on an actor at (4, 6): h = (1, 2).
        struct Case
        {
            const char* name;
            int32_t alignment;
            bool draw2D;
            Vec2d posOffset, pivot, centre;
        };
        const Case cases[] = {
            {"centred", 1, false, {0, 0}, {0, 0}, {4, 6}},
            {"top-left in the world hangs below the anchor", 0, false, {0, 0}, {0, 0}, {5, 4}},
            {"top-left on screen hangs below too (y down)", 0, true, {0, 0}, {0, 0}, {5, 8}},
            {"bottom-right in the world", 8, false, {0, 0}, {0, 0}, {3, 8}},
            {"right", 3, false, {0, 0}, {0, 0}, {3, 6}},
            {"unknown value is centred", 12, false, {0, 0}, {0, 0}, {4, 6}},
            {"a position offset moves the quad the other way", 1, false, {1, 0}, {0, 0}, {3, 6}},
            {"the pivot is subtracted too", 1, false, {0, 0}, {0.5f, -1}, {3.5f, 7}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_quadTemplate->setDraw2D(c.draw2D);
            m_quadTemplate->setPosOffset(c.posOffset);
            TextureGraphicComponent* quad = make();
            quad->setAlignment(c.alignment);
            quad->setPivot(c.pivot);
            quad->Update(kDt);
            EXPECT_EQ(quad->needsDraw2D(), c.draw2D);
            EXPECT_EQ(quad->needsDraw(), !c.draw2D);
            EXPECT_FLOAT_EQ(quad->getQuad3D().m_pos.x(), c.centre.x());
            EXPECT_FLOAT_EQ(quad->getQuad3D().m_pos.y(), c.centre.y());
            EXPECT_EQ(quad->getQuad3D().m_pos.z(), 3.0f) << "updates keep the actor depth";
            EXPECT_EQ(quad->getQuad3D().m_size, Vec2d(2.0f, 4.0f));
        }
    }

    TEST_F(TextureTest, OnlyALoadedTextureIsFiledInTheListItsDrawModeNames)
    {
        m_quadTemplate->setZOffset(0.5f);
        TextureGraphicComponent* quad = make();
        quad->Update(kDt);
        quad->batchPrimitives(m_views);
        ASSERT_EQ(filed3D(), 1u);
        EXPECT_EQ(m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(0).getDepth(), 3.5f);

        quad->setIsDrawEnabled(false);
        quad->batchPrimitives(m_views);
        quad->setIsDrawEnabled(true);
        m_texture.setPhysicallyLoaded(false);
        quad->batchPrimitives(m_views);
        EXPECT_EQ(filed3D(), 1u) << "disabled or not yet loaded: nothing filed";

        // Without texture 0 the quad has no size and is never filed.
        m_texture.setPhysicallyLoaded(true);
        quad->setTexture(nullptr);
        quad->Update(kDt);
        EXPECT_EQ(quad->getQuad3D().m_size, Vec2d(0.0f, 0.0f));
        quad->batchPrimitives(m_views);
        EXPECT_EQ(filed3D(), 1u);

        // On screen: the record gives the top-left corner, the rotation pivot and the texture.
        m_quadTemplate->setDraw2D(true);
        quad = make();
        quad->Update(kDt);
        quad->batchPrimitives2D(m_views);
        ASSERT_EQ(filed2D(3), 1u) << "the depth picks the layer";
        const Quad2DPrim::QuadInfo& info = quad->getQuad2D().getQuadInfo();
        EXPECT_EQ(info.m_texture, &m_texture);
        EXPECT_EQ(info.m_position, Vec3d(3.0f, 4.0f, 0.0f));
        EXPECT_EQ(info.m_width, 2.0f);
        EXPECT_EQ(info.m_height, 4.0f);
        EXPECT_EQ(info.m_pivot, Vec2d(4.0f, 6.0f));
        EXPECT_EQ(info.m_color, 0xFFFFFFFFu);
    }

    TEST_F(TextureTest, ColourIsTheTemplateTintTimesTheAlpha)
    {
        m_quadTemplate->setDefaultColor(Color(1.0f, 1.0f, 0.0f, 0.0f)); // opaque red
        TextureGraphicComponent* quad = make();
        quad->setAlpha(0.5f);
        quad->Update(kDt);
        EXPECT_EQ(quad->getQuad3D().m_color, Color(0.5f, 1.0f, 0.0f, 0.0f).getAsU32());
    }

    TEST_F(TextureTest, AShowEventFadesTheQuadColourOverItsTime)
    {
        TextureGraphicComponent* quad = make();
        EventShow show(0.0f, 1.0f);
        show.setIsOverrideAlpha(true);
        show.setIsAlphaRatio(true);
        m_actor->onEvent(&show);
        const float steps[] = {0.25f, 0.25f, 0.25f, 0.5f};
        const float alphas[] = {0.75f, 0.5f, 0.25f, 0.0f};
        for (size_t i = 0; i < std::size(steps); ++i)
        {
            quad->Update(steps[i]);
            EXPECT_EQ(quad->getQuad3D().m_color, Color(alphas[i], 1.0f, 1.0f, 1.0f).getAsU32()) << i;
        }
    }

    TEST_F(TextureTest, AScrollingWindowIsMovedBackByEightWhenItsCentrePassesEight)
    {
        TextureGraphicComponent* quad = make();
        GFX_MATERIAL material = quad->getMaterial();
        material.getUVAnim(0).scrollSpeed = Vec2d(0.5f, 0.0f);
        material.getUVAnim(1).scrollSpeed = Vec2d(0.5f, 0.0f);
        quad->setMaterial(material);
        for (int second = 1; second <= 16; ++second)
        {
            quad->Update(1.0f);
            // The centre reaches 8.5 at the sixteenth second.
            const float expected = second < 16 ? 0.5f * float(second) : 0.0f;
            EXPECT_FLOAT_EQ(quad->getQuad3D().getUV0().x(), expected) << second;
            EXPECT_FLOAT_EQ(quad->getQuad3D().getUV1().x(), expected + 1.0f) << second;
            EXPECT_EQ(quad->getQuad3D().getUV0().y(), 0.0f);
        }
    }

    TEST_F(TextureTest, AFlippedWorldQuadTurnsByPiWhileAFlipped2DQuadSwapsItsUCorners)
    {
        m_quadTemplate->setAngles(Angle(0.25f), Angle(0.0f), Angle(0.5f));
        m_quadTemplate->setSpeedRot(0.0f, 0.0f, 1.0f);
        TextureGraphicComponent* quad = make(true, false, 0.125f);
        quad->Update(kDt);
        EXPECT_FLOAT_EQ(quad->getQuad3D().m_rotation.x(), 0.25f + kPi);
        EXPECT_FLOAT_EQ(quad->getQuad3D().m_rotation.z(), 0.125f + 0.5f + kPi);
        quad->Update(kDt);
        EXPECT_FLOAT_EQ(quad->getQuad3D().m_rotation.z(), 0.125f + 0.5f + kDt + kPi) << "the speed counts from the next frame";

        quad = make(true, true);
        quad->Update(kDt);
        EXPECT_FLOAT_EQ(quad->getQuad3D().m_rotation.x(), 0.25f);
        quad->batchPrimitives2D(m_views);
        const Quad2DPrim::QuadInfo& info = quad->getQuad2D().getQuadInfo();
        EXPECT_EQ(info.m_uvMin, Vec2d(1.0f, 0.0f));
        EXPECT_EQ(info.m_uvMax, Vec2d(0.0f, 1.0f));
    }

    TEST_F(TextureTest, AMissingAtlasEntryKeepsTheUVsAndIsTriedAgainOnRefresh)
    {
        m_atlases.loadAtlasContainer();
        TextureGraphicComponent* quad = make();
        EXPECT_FALSE(quad->setAtlasIndex(1));
        EXPECT_EQ(quad->getCurrentAtlasIndex(), 1);
        EXPECT_EQ(quad->getQuad3D().getUV1(), Vec2d(1.0f, 1.0f));

        DataKit::AtlasDesc entries;
        entries.entries = {{0, {{0.0f, 0.0f}, {0.5f, 0.5f}}}, {1, {{0.5f, 0.0f}, {1.0f, 0.5f}}}};
        m_files.put("atlascontainer", DataKit::AtlasWriter::writeContainer({{m_texture.getPath().getStringID(), entries}}));
        m_atlases.loadAtlasContainer();
        quad->onResourceLoaded();
        EXPECT_EQ(quad->getQuad3D().getUV0(), Vec2d(0.5f, 0.0f));
        EXPECT_EQ(quad->getQuad3D().getUV1(), Vec2d(1.0f, 0.5f));
        EXPECT_FALSE(quad->setAtlasIndex(7));
        EXPECT_EQ(quad->getQuad3D().getUV0(), Vec2d(0.5f, 0.0f));
    }

    TEST_F(TextureTest, TheBoundingBoxHoldsTheTurnedQuad)
    {
        TextureGraphicComponent* quad = make(false, false, kPi / 2.0f);
        m_actor->setAABB(AABB(Vec2d(4.0f, 6.0f)));
        quad->Update(kDt);
        // 2 x 4 turned a quarter: 4 wide, 2 high around the actor.
        EXPECT_NEAR(m_actor->getAABB().getMin().x(), 2.0f, 1e-5f);
        EXPECT_NEAR(m_actor->getAABB().getMax().y(), 7.0f, 1e-5f);
        EXPECT_EQ(quad->getQuad3D().m_aabb.getMax(), m_actor->getAABB().getMax());
    }

    TEST_F(TextureTest, ATurnBetweenFramesReachesTheQuadAndTheBaseParametersKeepTheirBox)
    {
        TextureGraphicComponent* quad = make();
        quad->setAlignment(TextureGraphicComponent::Align_Left);
        const AABB baseBox(Vec2d(-9.0f, -9.0f), Vec2d(-8.0f, -8.0f));
        quad->getGfxPrimitiveParam().m_boundingBox = baseBox;
        struct Step
        {
            float angle;
            Vec2d centre; // Align_Left puts the centre h.x = 1 along the actor's turned x axis
            Vec2d boxHalf;
        };
        const Step steps[] = {
            {0.0f, {5, 6}, {1, 2}},
            {kPi / 2.0f, {4, 7}, {2, 1}},
            {kPi / 2.0f, {4, 7}, {2, 1}},
            {0.0f, {5, 6}, {1, 2}},
        };
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.angle);
            m_actor->setAngle(step.angle);
            m_actor->setAABB(AABB(Vec2d(4.0f, 6.0f)));
            quad->Update(kDt);
            EXPECT_NEAR(quad->getQuad3D().m_pos.x(), step.centre.x(), 1e-5f);
            EXPECT_NEAR(quad->getQuad3D().m_pos.y(), step.centre.y(), 1e-5f);
            const AABB& box = m_actor->getAABB();
            EXPECT_NEAR(box.getMax().x() - box.getMin().x(), 2.0f * step.boxHalf.x(), 1e-5f);
            EXPECT_NEAR(box.getMax().y() - box.getMin().y(), 2.0f * step.boxHalf.y(), 1e-5f);
            // The quad's parameters carry the actor's box from before this frame's growth.
            EXPECT_EQ(quad->getQuad3D().getCommonParam().m_boundingBox.getMin(), Vec2d(4.0f, 6.0f));
            EXPECT_EQ(quad->getGfxPrimitiveParam().m_boundingBox.getMin(), baseBox.getMin());
            EXPECT_EQ(quad->getGfxPrimitiveParam().m_boundingBox.getMax(), baseBox.getMax());
        }
    }

    TEST_F(TextureTest, AnInstanceTextureIsLoadedOncePerPathAndGivenBackWithTheActor)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        // Only textures of the manager here: a user it sees released is its to delete.
        m_quadTemplate->getMaterial().setTexture(0, nullptr);
        ResourceManager manager;
        TextureGraphicComponent* quad = make();
        const ResourceContainer& container = m_actor->getResourceContainer();
        const size_t before = container.getResources().size();

        quad->setTexturePath(Path("world/textures/a.tga"));
        const ResourceID first = quad->getMaterial().getTextureResID(0);
        ASSERT_TRUE(first.isValid());
        EXPECT_EQ(container.getResources().size(), before + 1);
        quad->setTexturePath(Path("world/textures/a.tga"));
        EXPECT_EQ(quad->getMaterial().getTextureResID(0), first) << "an equal path does not reload";
        EXPECT_EQ(container.getResources().size(), before + 1);

        quad->setTexturePath(Path("world/textures/b.tga"));
        EXPECT_NE(quad->getMaterial().getTextureResID(0), first);
        EXPECT_EQ(container.getResources().size(), before + 1) << "the old texture was given back";
        Path path;
        quad->getTexturePath(path);
        EXPECT_EQ(path, Path("world/textures/b.tga"));

        quad->onActorClearComponents();
        EXPECT_EQ(container.getResources().size(), before);
        quad->onActorClearComponents();
        EXPECT_EQ(container.getResources().size(), before) << "given back once only";
        m_scene.reset();
    }

    namespace
    {
        class ScreenAdapter : public TYG::Test::QuietSystemAdapter
        {
        public:
            bool getScreenSize(uint32_t* width, uint32_t* height) override
            {
                *width = m_width;
                *height = m_height;
                return true;
            }
            uint32_t m_width = 0;
            uint32_t m_height = 0;
        };
    }

    TEST_F(TextureTest, AFullReferenceSizeCoversTheScreenAtAnyResolution)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        ScreenAdapter screen;
        m_singletons.setSystemAdapter(&screen);
        Actor_Template actorTemplate;
        actorTemplate.getComponents().push_back(new TextureGraphicComponent2D_Template);
        auto* actor = new TemplateActor;
        auto* read = new TextureGraphicComponent2D;
        read->setSize(Vec2d(1280.0f, 720.0f));
        read->setTexturePath(Path("world/textures/logo.tga"));
        actor->addComponent(read);
        load(actor, "logo", &actorTemplate, Vec3d(100.0f, 50.0f, 0.0f));
        ASSERT_TRUE(read->getTextureID().isValid());
        read->getTextureID().getResource()->setPhysicallyLoaded(true);

        struct Case
        {
            uint32_t width, height;
        };
        for (const Case& c : {Case{1280, 720}, Case{1920, 1080}, Case{800, 600}})
        {
            screen.m_width = c.width;
            screen.m_height = c.height;
            read->Update(kDt);
            EXPECT_FLOAT_EQ(read->getWidthPercent(), 100.0f);
            EXPECT_FLOAT_EQ(read->getHeightPercent(), 100.0f);
            EXPECT_FLOAT_EQ(read->getPixelWidth(), float(c.width));
            EXPECT_FLOAT_EQ(read->getPixelHeight(), float(c.height));
        }
        EXPECT_GE(actor->getAABB().getMax().x(), 100.0f + 960.0f);
        read->onActorClearComponents();
        EXPECT_FALSE(read->getTextureID().isValid()) << "the instance's own texture goes with it";
        m_scene.reset();
        m_singletons.setSystemAdapter(nullptr);
    }

    TEST_F(TextureTest, EveryClassKeepsItsBytesThroughAReadAndAWrite)
    {
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        TextureGraphicComponent quad;
        quad.setAlignment(0);
        quad.setAtlasIndexInData(3);
        quad.getInstanceMaterial().setBlendMode(5);
        const std::vector<unsigned char> quadBytes = roundTrip<TextureGraphicComponent>(writeBinary(quad, 0x80));
        TextureGraphicComponent readQuad;
        ASSERT_TRUE(TYG::Test::readBinary(quadBytes, readQuad, 0x40));
        EXPECT_EQ(readQuad.getAlignment(), 0);
        EXPECT_EQ(readQuad.getAtlasIndexInData(), 3);
        // The default -1 travels as a u32 and comes back as -1.
        TextureGraphicComponent plain;
        TextureGraphicComponent readPlain;
        ASSERT_TRUE(TYG::Test::readBinary(roundTrip<TextureGraphicComponent>(writeBinary(plain, 0x80)), readPlain, 0x40));
        EXPECT_EQ(readPlain.getAtlasIndexInData(), -1);

        TextureGraphicComponent_Template quadTemplate;
        quadTemplate.setSize(Vec2d(3.0f, 5.0f));
        quadTemplate.setDraw2DNoScreenRatio(true);
        quadTemplate.setSpeedRot(0.0f, 1.0f, 2.0f);
        roundTrip<TextureGraphicComponent_Template>(writeBinary(quadTemplate, 0x80));

        TextureGraphicComponent2D screen;
        screen.setSize(Vec2d(64.0f, 32.0f));
        screen.setTexturePath(Path("world/textures/logo.tga"));
        roundTrip<TextureGraphicComponent2D>(writeBinary(screen, 0x80));

        TextureGraphicComponent2D_Template screenTemplate;
        screenTemplate.setTextureFile(Path("world/textures/logo.tga"));
        screenTemplate.setDepthRank(4);
        const std::vector<unsigned char> templateBytes =
            roundTrip<TextureGraphicComponent2D_Template>(writeBinary(screenTemplate, 0x80));
        TextureGraphicComponent2D_Template readTemplate;
        ASSERT_TRUE(TYG::Test::readBinary(templateBytes, readTemplate, 0x40));
        EXPECT_EQ(readTemplate.getTextureFile(), Path("world/textures/logo.tga"));
        EXPECT_EQ(readTemplate.getDepthRank(), 4u);
    }
}
