// The atlas flip-book: which cell it shows as updates go by, where its quad sits on the actor,
// what it files for drawing, and its bytes through the serializer.

#include "AtlasWriter.h"
#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "MemoryFileManager.h"
#include "PrimitiveDrawAdapter.h"
#include "core/math/Scalar.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/AtlasAnimationComponent.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace TYG::test::AtlasAnimationComponentTest
{
    namespace
    {
        constexpr float kDt = 1.0f / 30.0f;
        constexpr uint32_t kCells = 8;

        class AtlasAnimationTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_animTemplate = new AtlasAnimationComponent_Template;
                m_animTemplate->getMaterial().setTexture(0, &m_texture);
                m_template.getComponents().push_back(m_animTemplate);
                // Eight cells side by side, cell i from u = i/8 to (i+1)/8.
                DataKit::AtlasDesc atlas;
                for (uint32_t i = 0; i < kCells; ++i)
                    atlas.entries.push_back({int32_t(i), {{float(i) / kCells, 0.0f}, {float(i + 1) / kCells, 1.0f}}});
                m_files.put("atlascontainer", DataKit::AtlasWriter::writeContainer({{m_texture.getPath().getStringID(), atlas}}));
                m_atlases.loadAtlasContainer();
                m_texture.setPhysicallyLoaded(true);
                m_view.setZlistID(m_adapter.getZListManager().acquireZlistID());
                m_views.push_back(&m_view);
            }

            // The actor at (4, 6), depth 3, loaded with its flip-book.
            AtlasAnimationComponent* make()
            {
                m_actor = new TemplateActor;
                load(m_actor, "flipbook", &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                return m_actor->GetComponent<AtlasAnimationComponent>();
            }

            /// The cells shown on each of count updates after the one that fetches the cell count.
            std::vector<uint32_t> play(AtlasAnimationComponent* anim, uint32_t count)
            {
                std::vector<uint32_t> cells;
                for (uint32_t i = 0; i < count; ++i)
                {
                    anim->Update(kDt);
                    cells.push_back(anim->getCurrentCell());
                }
                return cells;
            }

            uint32_t filed() { return m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry(); }

            const VertexPCT* uploaded(const AtlasAnimationComponent& anim) const
            {
                return reinterpret_cast<const VertexPCT*>(m_adapter.storage(anim.getQuads().getCurrentVB()->m_handle));
            }

            TYG::test::PrimitiveDrawAdapter m_adapter;
            TYG::Test::MemoryFileManager m_files;
            UVAtlasManager m_atlases;
            Texture m_texture{Path("world/textures/flipbook.tga")};
            View m_view;
            vector<View*> m_views;
            Actor_Template m_template;
            AtlasAnimationComponent_Template* m_animTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };
    }

    TEST_F(AtlasAnimationTest, CellsAdvanceAtThePlayRatePerUpdateAndWrapAtTheAtlasEnd)
    {
        struct Case
        {
            float playRate;
            std::vector<uint32_t> cells; // after the first update, which only fetches the count
        };
        const Case cases[] = {
            {1.0f, {1, 2, 3, 4, 5, 6, 7, 0, 1}},
            {0.5f, {0, 1, 1, 2, 2, 3, 3, 4}},
            {2.0f, {2, 4, 6, 0, 2}},
            {3.0f, {3, 6, 1, 4, 7, 2}},
            {0.0f, {0, 0, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.playRate);
            m_animTemplate->setPlayRate(c.playRate);
            AtlasAnimationComponent* anim = make();
            EXPECT_EQ(anim->getCellCount(), 0u) << "not fetched before the first update";
            anim->Update(kDt);
            EXPECT_EQ(anim->getCellCount(), kCells);
            EXPECT_EQ(anim->getCurrentCell(), 0u) << "the fetching update does not advance";
            EXPECT_EQ(play(anim, uint32_t(c.cells.size())), c.cells);
        }
    }

    TEST_F(AtlasAnimationTest, TheQuadIsSizedByTheActorScaleAndFollowsItsPlacementFlipAndTurn)
    {
        // An actor at (4, 6); the quad's unturned corners go top-left, bottom-left, bottom-right, top-right.
        struct Case
        {
            const char* name;
            Vec2d size, scale, posOffset;
            float angle, rotOffset;
            bool flipped;
            Vec2d corners[4];
        };
        const Case cases[] = {
            {"unit quad centred", {1, 1}, {1, 1}, {0, 0}, 0, 0, false, {{3.5f, 6.5f}, {3.5f, 5.5f}, {4.5f, 5.5f}, {4.5f, 6.5f}}},
            {"scale (2, 1) stretches the quad and its offset", {1, 1}, {2, 1}, {1, 1}, 0, 0, false,
             {{5, 7.5f}, {5, 6.5f}, {7, 6.5f}, {7, 7.5f}}},
            {"width and height of the template", {2, 4}, {1, 1}, {0, 0}, 0, 0, false, {{3, 8}, {3, 4}, {5, 4}, {5, 8}}},
            {"a flip mirrors the offset quad", {1, 1}, {1, 1}, {1, 0}, 0, 0, true,
             {{3.5f, 6.5f}, {3.5f, 5.5f}, {2.5f, 5.5f}, {2.5f, 6.5f}}},
            {"actor angle and rotation offset add up to a quarter turn", {1, 1}, {1, 1}, {0, 0}, kPi / 4.0f, kPi / 4.0f, false,
             {{3.5f, 5.5f}, {4.5f, 5.5f}, {4.5f, 6.5f}, {3.5f, 6.5f}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_animTemplate->setWidth(c.size.x());
            m_animTemplate->setHeight(c.size.y());
            m_animTemplate->setPosOffset(c.posOffset);
            m_animTemplate->setRotOffset(Angle(c.rotOffset));
            AtlasAnimationComponent* anim = make();
            anim->Update(kDt);
            // The placement changes after load: the corners follow it on the next update.
            m_actor->setScale(c.scale);
            m_actor->setIsFlipped(c.flipped);
            m_actor->setAngle(c.angle);
            m_actor->setAABB(AABB(Vec2d(4.0f, 6.0f)));
            anim->Update(kDt);
            Vec2d lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
            for (uint32_t i = 0; i < 4; ++i)
            {
                EXPECT_NEAR(anim->getCorner(i).x(), c.corners[i].x(), 1e-5f) << i;
                EXPECT_NEAR(anim->getCorner(i).y(), c.corners[i].y(), 1e-5f) << i;
                lo = Vec2d(std::fmin(lo.x(), c.corners[i].x()), std::fmin(lo.y(), c.corners[i].y()));
                hi = Vec2d(std::fmax(hi.x(), c.corners[i].x()), std::fmax(hi.y(), c.corners[i].y()));
            }
            // The actor's box, a point at its position, grows around the quad.
            lo = Vec2d(std::fmin(lo.x(), 4.0f), std::fmin(lo.y(), 6.0f));
            hi = Vec2d(std::fmax(hi.x(), 4.0f), std::fmax(hi.y(), 6.0f));
            EXPECT_NEAR(m_actor->getAABB().getMin().x(), lo.x(), 1e-5f);
            EXPECT_NEAR(m_actor->getAABB().getMin().y(), lo.y(), 1e-5f);
            EXPECT_NEAR(m_actor->getAABB().getMax().x(), hi.x(), 1e-5f);
            EXPECT_NEAR(m_actor->getAABB().getMax().y(), hi.y(), 1e-5f);
        }
    }

    TEST_F(AtlasAnimationTest, EachDrawFilesOneWhiteQuadOfTheCurrentCellWithTheAlphaInItsColourFactor)
    {
        m_animTemplate->setDepthOffset(0.25f);
        AtlasAnimationComponent* anim = make();
        anim->setDepthOffset(0.5f);
        anim->getGfxPrimitiveParam().m_colorFactor = Color(0.5f, 1.0f, 1.0f, 1.0f);
        anim->setAlpha(0.5f);
        play(anim, 4); // fetch, then cells 1, 2, 3

        anim->batchPrimitives(m_views);
        ASSERT_EQ(filed(), 1u);
        const auto& node = m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(0);
        EXPECT_EQ(node.getPrimitive(), &anim->getQuads().getMesh());
        EXPECT_FLOAT_EQ(node.getDepth(), 3.75f) << "actor depth plus template and instance offsets";
        EXPECT_FLOAT_EQ(anim->getQuads().getMesh().getMatrix().get(3, 2), 3.0f);
        EXPECT_FLOAT_EQ(anim->getQuads().getMesh().getCommonParam().m_colorFactor.a, 0.25f);
        EXPECT_FLOAT_EQ(anim->getGfxPrimitiveParam().m_colorFactor.a, 0.5f) << "the component keeps its own parameters";

        // Corners in the batch's order (top-left, top-right, bottom-right, bottom-left), cell 3's UVs.
        const VertexPCT* vertices = uploaded(*anim);
        ASSERT_NE(vertices, nullptr);
        const Vec2d pos[4] = {{3.5f, 6.5f}, {4.5f, 6.5f}, {4.5f, 5.5f}, {3.5f, 5.5f}};
        const float u[4] = {3.0f / 8.0f, 4.0f / 8.0f, 4.0f / 8.0f, 3.0f / 8.0f};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(vertices[i].m_pos, Vec3d(pos[i].x(), pos[i].y(), 0.0f)) << i;
            EXPECT_EQ(vertices[i].m_color, 0xFFFFFFFFu) << i;
            EXPECT_FLOAT_EQ(vertices[i].m_uv.x(), u[i]) << i;
        }
        EXPECT_EQ(anim->getQuads().getQuadCount(), 0u) << "the flush clears the batch";

        // The next frame files the next cell and nothing of the last one.
        anim->Update(kDt);
        anim->batchPrimitives(m_views);
        EXPECT_EQ(filed(), 2u);
        EXPECT_FLOAT_EQ(uploaded(*anim)[0].m_uv.x(), 4.0f / 8.0f);

        // While the texture is not loaded the quad is dropped: nothing is filed.
        m_texture.setPhysicallyLoaded(false);
        anim->batchPrimitives(m_views);
        EXPECT_EQ(filed(), 2u);
    }

    TEST_F(AtlasAnimationTest, AStepOfNoTimeNeitherAdvancesNorSpoilsThePlayTime)
    {
        // A paused game steps with dt 0. Half a cell is pending so that a division by the step
        // would jump the cell and leave the play time not a number.
        const float steps[] = {0.0f, -kDt, std::numeric_limits<float>::quiet_NaN()};
        for (float dt : steps)
        {
            SCOPED_TRACE(dt);
            m_animTemplate->setPlayRate(0.5f);
            AtlasAnimationComponent* anim = make();
            anim->Update(kDt);
            anim->Update(kDt);
            ASSERT_EQ(anim->getCurrentCell(), 0u);
            const float pending = anim->getFrameTime();
            ASSERT_GT(pending, 0.0f);
            for (int i = 0; i < 3; ++i)
                anim->Update(dt);
            EXPECT_EQ(anim->getCurrentCell(), 0u);
            EXPECT_EQ(anim->getFrameTime(), pending);
            anim->Update(kDt);
            EXPECT_EQ(anim->getCurrentCell(), 1u) << "play resumes where it stopped";
        }
    }

    TEST_F(AtlasAnimationTest, TheCellCountIsAskedAgainUntilTheTextureIsLoadedAndThenTheCellsWrap)
    {
        m_texture.setPhysicallyLoaded(false);
        AtlasAnimationComponent* anim = make();
        for (int i = 0; i < 3; ++i)
        {
            anim->Update(kDt);
            EXPECT_EQ(anim->getCellCount(), 0u) << "still unknown, not the texture's -1";
            EXPECT_EQ(anim->getCurrentCell(), 0u);
        }
        m_texture.setPhysicallyLoaded(true);
        anim->Update(kDt);
        EXPECT_EQ(anim->getCellCount(), kCells);
        EXPECT_EQ(play(anim, 9), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    }

    TEST_F(AtlasAnimationTest, TheTemplateLoadsItsMaterialIntoTheActorTemplateOnceAndGivesItBack)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        Actor_Template actorTemplate;
        auto* animTemplate = new AtlasAnimationComponent_Template;
        animTemplate->getMaterial().getTexturePathSet().setTexturePath(Path("world/textures/cells.tga"));
        actorTemplate.getComponents().push_back(animTemplate);

        // The actor template makes its container as it loads, before its components load.
        EXPECT_TRUE(actorTemplate.onTemplateLoaded(false));
        ASSERT_NE(actorTemplate.getResourceContainer(), nullptr);
        const ResourceContainer& container = *actorTemplate.getResourceContainer();
        EXPECT_TRUE(animTemplate->getMaterial().getTextureResID(0).isValid());
        EXPECT_EQ(container.getResources().size(), 1u);
        animTemplate->onTemplateLoaded(false);
        EXPECT_EQ(container.getResources().size(), 1u) << "loaded once";

        actorTemplate.onTemplateDelete(false);
        EXPECT_FALSE(animTemplate->getMaterial().getTextureResID(0).isValid());
        const ResourceContainer* left = actorTemplate.getResourceContainer();
        EXPECT_TRUE(left == nullptr || left->getResources().empty());
    }

    TEST_F(AtlasAnimationTest, ComponentAndTemplateKeepTheirBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        AtlasAnimationComponent anim;
        anim.setDepthOffset(0.5f);
        anim.setInitialAlpha(0.75f);
        const std::vector<unsigned char> animBytes = roundTrip<AtlasAnimationComponent>(writeBinary(anim, 0x80));
        AtlasAnimationComponent readAnim;
        ASSERT_TRUE(readBinary(animBytes, readAnim, 0x40));
        EXPECT_EQ(readAnim.getInitialAlpha(), 0.75f);

        AtlasAnimationComponent_Template animTemplate;
        animTemplate.getMaterial().getTexturePathSet().setTexturePath(Path("world/textures/cells.tga"));
        animTemplate.setWidth(2.5f);
        animTemplate.setHeight(0.75f);
        animTemplate.setPlayRate(0.5f);
        animTemplate.setDepthOffset(0.125f);
        const std::vector<unsigned char> templateBytes =
            roundTrip<AtlasAnimationComponent_Template>(writeBinary(animTemplate, 0x80));
        AtlasAnimationComponent_Template readTemplate;
        ASSERT_TRUE(readBinary(templateBytes, readTemplate, 0x40));
        EXPECT_EQ(readTemplate.getWidth(), 2.5f);
        EXPECT_EQ(readTemplate.getHeight(), 0.75f);
        EXPECT_EQ(readTemplate.getPlayRate(), 0.5f);
        EXPECT_EQ(readTemplate.getDepthOffset(), 0.125f);
        EXPECT_EQ(readTemplate.getMaterial().getTexturePathSet().getTexturePath(0), Path("world/textures/cells.tga"));

        // Defaults: a 1 x 1 quad at one cell per step.
        AtlasAnimationComponent_Template plain;
        AtlasAnimationComponent_Template readPlain;
        ASSERT_TRUE(readBinary(roundTrip<AtlasAnimationComponent_Template>(writeBinary(plain, 0x80)), readPlain, 0x40));
        EXPECT_EQ(readPlain.getWidth(), 1.0f);
        EXPECT_EQ(readPlain.getHeight(), 1.0f);
        EXPECT_EQ(readPlain.getPlayRate(), 1.0f);
    }
}
