// The single-entry atlas mesh: the vertices and indices built from an entry's outline, its
// placement and depth when drawn, the bounds it gives its actor, and its bytes.

#include "AtlasWriter.h"
#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "MemoryFileManager.h"
#include "PrimitiveDrawAdapter.h"
#include "core/math/Scalar.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/AtlasGraphicComponent.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "world/AABB3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TYG::test::AtlasGraphicComponentTest
{
    namespace
    {
        using Points = std::vector<std::pair<float, float>>;

        struct Vertex
        {
            float x, y, z, u, v;
        };

        class AtlasGraphicTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_graphicTemplate = new AtlasGraphicComponent_Template;
                m_graphicTemplate->getMaterial().setTexture(0, &m_texture);
                m_template.getComponents().push_back(m_graphicTemplate);
                m_texture.setPhysicallyLoaded(true);
                m_view.setZlistID(m_adapter.getZListManager().acquireZlistID());
                m_views.push_back(&m_view);
            }

            /// The texture's atlas becomes the given one.
            void useAtlas(const DataKit::AtlasDesc& atlas)
            {
                m_files.put("atlascontainer", DataKit::AtlasWriter::writeContainer({{m_texture.getPath().getStringID(), atlas}}));
                m_atlases.loadAtlasContainer();
            }

            /// An atlas of one entry, with parameters when the pairs or the triangles are given.
            void useEntry(const Points& points, const Points& pairs = {},
                          const std::vector<std::array<int32_t, 3>>& triangles = {})
            {
                DataKit::AtlasDesc atlas;
                atlas.entries.push_back({0, points});
                if (!pairs.empty() || !triangles.empty())
                    atlas.parameters.push_back({0, 0.0f, "entry", pairs, triangles});
                useAtlas(atlas);
            }

            // The actor at (4, 6), depth 3, loaded with its atlas mesh, its resources ready.
            AtlasGraphicComponent* make(uint32_t atlasIndex = 0)
            {
                m_actor = new TemplateActor;
                auto* graphic = new AtlasGraphicComponent;
                graphic->setAtlasIndex(atlasIndex);
                m_actor->addComponent(graphic);
                load(m_actor, "atlas", &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                graphic = m_actor->GetComponent<AtlasGraphicComponent>();
                if (graphic != nullptr)
                    graphic->onResourceLoaded();
                return graphic;
            }

            std::vector<Vertex> vertices(const AtlasGraphicComponent& graphic) const
            {
                std::vector<Vertex> out;
                const TYG_VertexBuffer* buffer = graphic.getMesh().getCurrentVB();
                if (buffer == nullptr)
                    return out;
                const auto* pct = reinterpret_cast<const VertexPCT*>(m_adapter.storage(buffer->m_handle));
                for (uint32_t i = 0; pct != nullptr && i < buffer->m_vertexCount; ++i)
                {
                    EXPECT_EQ(pct[i].m_color, 0xFFFFFFFFu) << i;
                    out.push_back({pct[i].m_pos.x(), pct[i].m_pos.y(), pct[i].m_pos.z(), pct[i].m_uv.x(), pct[i].m_uv.y()});
                }
                return out;
            }

            std::vector<uint16_t> indices(const AtlasGraphicComponent& graphic) const
            {
                const TYG_IndexBuffer* buffer = graphic.getIndexBuffer();
                if (buffer == nullptr)
                    return {};
                const auto* data = reinterpret_cast<const uint16_t*>(m_adapter.storage(buffer->m_handle));
                EXPECT_EQ(graphic.getMesh().getMeshElement(0).m_count, buffer->m_count);
                return data != nullptr ? std::vector<uint16_t>(data, data + buffer->m_count) : std::vector<uint16_t>{};
            }

            static void expectVertices(const std::vector<Vertex>& actual, const std::vector<Vertex>& expected)
            {
                ASSERT_EQ(actual.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i)
                {
                    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << i;
                    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << i;
                    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4f) << i;
                    EXPECT_FLOAT_EQ(actual[i].u, expected[i].u) << i;
                    EXPECT_FLOAT_EQ(actual[i].v, expected[i].v) << i;
                }
            }

            uint32_t filed() { return m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry(); }

            TYG::test::PrimitiveDrawAdapter m_adapter;
            TYG::Test::MemoryFileManager m_files;
            UVAtlasManager m_atlases;
            Texture m_texture{Path("world/textures/atlas.tga")};
            View m_view;
            vector<View*> m_views;
            Actor_Template m_template;
            AtlasGraphicComponent_Template* m_graphicTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };
    }

    TEST_F(AtlasGraphicTest, ARectangleEntryIsAQuadCentredOnItsMiddleWithDepthsOnlyWhenEveryPointHasOne)
    {
        struct Case
        {
            const char* name;
            Points pairs; // the entry's parameters; none when empty
            float z0, zm, z1;
        };
        const Case cases[] = {
            {"no parameters: flat", {}, 0, 0, 0},
            {"depths 2 and 4 at the corners, their mean at the other two", {{0, 2}, {0, 4}}, 2, 3, 4},
            {"a parameter count other than the point count: flat", {{0, 2}, {0, 4}, {0, 8}}, 0, 0, 0},
        };
        m_graphicTemplate->setTexelRatio(Vec2d(512.0f, 512.0f));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            useEntry({{0.0f, 0.0f}, {0.5f, 0.25f}}, c.pairs);
            AtlasGraphicComponent* graphic = make();
            ASSERT_NE(graphic, nullptr);
            expectVertices(vertices(*graphic), {{-128, -64, c.z0, 0, 0},
                                                {-128, 64, c.zm, 0, 0.25f},
                                                {128, -64, c.zm, 0.5f, 0},
                                                {128, 64, c.z1, 0.5f, 0.25f}});
            EXPECT_EQ(indices(*graphic), (std::vector<uint16_t>{0, 1, 2, 3, 2, 1}));
            EXPECT_EQ(graphic->getLocalBounds().getMin(), Vec2d(-128, -64));
            EXPECT_EQ(graphic->getLocalBounds().getMax(), Vec2d(128, 64));
            EXPECT_EQ(graphic->getZRange(), Vec2d(c.z0, c.z1));
            ASSERT_EQ(graphic->getMesh().getNbMeshElement(), 1u);
            EXPECT_EQ(graphic->getMesh().getMeshElement(0).m_indexBuffer, graphic->getIndexBuffer());
            EXPECT_EQ(graphic->getMesh().getCurrentVB()->m_vertexFormat, 7u);
        }
    }

    TEST_F(AtlasGraphicTest, APolygonEntryIsCentredOnItsMeanPointAndUsesTheAtlasTrianglesOrClipsItsOwn)
    {
        // A house of five points, doubled by the texel ratio: its mean point is (1, 1.4).
        const Points house = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1.5f}, {0, 1}};
        struct Case
        {
            const char* name;
            Points pairs;
            std::vector<std::array<int32_t, 3>> triangles;
            std::vector<float> depths;      // of the built vertices
            std::vector<uint16_t> indices;  // empty: clipped from the outline
        };
        const Case cases[] = {
            {"no parameters: flat and clipped", {}, {}, {0, 0, 0, 0, 0}, {}},
            {"a depth per point, centred on their mean 2", {{0, 0}, {0, 0}, {0, 5}, {0, 5}, {0, 0}}, {{0, 1, 2}},
             {-2, -2, 3, 3, -2}, {0, 1, 2}},
            {"too few depths: flat, the atlas triangles still used", {{0, 5}, {0, 5}}, {{0, 2, 4}, {2, 3, 4}},
             {0, 0, 0, 0, 0}, {0, 2, 4, 2, 3, 4}},
        };
        m_graphicTemplate->setTexelRatio(Vec2d(2.0f, 2.0f));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            useEntry(house, c.pairs, c.triangles);
            AtlasGraphicComponent* graphic = make();
            ASSERT_NE(graphic, nullptr);
            const std::vector<Vertex> built = vertices(*graphic);
            ASSERT_EQ(built.size(), house.size());
            for (size_t i = 0; i < house.size(); ++i)
            {
                EXPECT_NEAR(built[i].x, house[i].first * 2.0f - 1.0f, 1e-5f) << i;
                EXPECT_NEAR(built[i].y, house[i].second * 2.0f - 1.4f, 1e-5f) << i;
                EXPECT_NEAR(built[i].z, c.depths[i], 1e-5f) << i;
                EXPECT_EQ(built[i].u, house[i].first) << i;
                EXPECT_EQ(built[i].v, house[i].second) << i;
            }
            const std::vector<uint16_t> drawn = indices(*graphic);
            if (!c.indices.empty())
            {
                EXPECT_EQ(drawn, c.indices);
            }
            else
            {
                // Three triangles over the five points, each point used.
                ASSERT_EQ(drawn.size(), 9u);
                std::vector<bool> used(5, false);
                for (uint16_t index : drawn)
                    used[index < 5 ? index : 0] = index < 5;
                EXPECT_EQ(used, std::vector<bool>(5, true));
            }
            EXPECT_NEAR(graphic->getLocalBounds().getMin().x(), -1.0f, 1e-5f);
            EXPECT_NEAR(graphic->getLocalBounds().getMax().y(), 1.6f, 1e-5f);
            EXPECT_NEAR(graphic->getZRange().x(), *std::min_element(c.depths.begin(), c.depths.end()), 1e-5f);
            EXPECT_NEAR(graphic->getZRange().y(), *std::max_element(c.depths.begin(), c.depths.end()), 1e-5f);
        }
    }

    TEST_F(AtlasGraphicTest, AnIndexBeyondTheAtlasDrawsTheLastEntryAndIsStoredClamped)
    {
        DataKit::AtlasDesc atlas;
        for (int32_t i = 0; i < 4; ++i)
            atlas.entries.push_back({i, {{0.25f * float(i), 0.0f}, {0.25f * float(i + 1), 1.0f}}});
        useAtlas(atlas);
        AtlasGraphicComponent* graphic = make(10);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->getAtlasIndex(), 3u);
        const std::vector<Vertex> built = vertices(*graphic);
        ASSERT_EQ(built.size(), 4u);
        EXPECT_FLOAT_EQ(built[0].u, 0.75f);
        EXPECT_FLOAT_EQ(built[3].u, 1.0f);
    }

    TEST_F(AtlasGraphicTest, WithoutAnAtlasOrAnyIndexNothingIsDrawnAndTheBoundsStayAtTheActor)
    {
        // A circle of 1,025 points: more than the clipping takes.
        Points circle;
        for (int i = 0; i < 1025; ++i)
            circle.push_back({0.5f + 0.5f * std::cos(float(i) * 2.0f * kPi / 1025.0f),
                              0.5f + 0.5f * std::sin(float(i) * 2.0f * kPi / 1025.0f)});
        struct Case
        {
            const char* name;
            bool textured;
            bool atlas;
            bool vertexBuffer;
            float halfSize; // of the bounds grown around the actor
        };
        const Case cases[] = {
            {"no texture in the slot", false, true, false, 0.0f},
            {"a texture without atlas", true, false, false, 0.0f},
            {"a polygon the clipping refuses keeps its vertices' bounds", true, true, true, 0.5f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            if (c.atlas)
                useEntry(circle);
            else
                useAtlas(DataKit::AtlasDesc{}); // an atlas of no entry
            m_graphicTemplate->getMaterial().setTexture(0, c.textured ? &m_texture : nullptr);
            const size_t live = m_adapter.m_storage.size();
            AtlasGraphicComponent* graphic = make();
            ASSERT_NE(graphic, nullptr);
            EXPECT_EQ(graphic->getIndexBuffer(), nullptr);
            EXPECT_EQ(graphic->getMesh().getCurrentVB() != nullptr, c.vertexBuffer);
            graphic->batchPrimitives(m_views);
            EXPECT_EQ(filed(), 0u);
            m_actor->setAABB3d(AABB3d(Vec3d(4.0f, 6.0f, 3.0f)));
            graphic->Update(1.0f / 30.0f);
            // Without vertices the zero box at the actor's place and depth leaves its point box as it was.
            const AABB3d& box = m_actor->getAABB3d();
            EXPECT_NEAR(box.getMin().x(), 4.0f - c.halfSize, 1e-4f);
            EXPECT_NEAR(box.getMax().y(), 6.0f + c.halfSize, 1e-4f);
            EXPECT_EQ(box.getMin().z(), 3.0f);
            EXPECT_EQ(box.getMax().z(), 3.0f);
            graphic->onResourceUnloaded();
            EXPECT_EQ(m_adapter.m_storage.size(), live) << "every buffer it made is given back";
        }
    }

    TEST_F(AtlasGraphicTest, TheMeshIsScaledTurnedAndPlacedAtTheOffsetPositionAndFiledAtTheActorDepth)
    {
        useEntry({{0.0f, 0.0f}, {1.0f, 1.0f}}, {{0, -1}, {0, 1}});
        m_graphicTemplate->setTexelRatio(Vec2d(2.0f, 2.0f)); // a 2 x 2 square, depths -1 to 1
        AtlasGraphicComponent* graphic = make();
        ASSERT_NE(graphic, nullptr);
        graphic->setZScale(2.0f);
        graphic->setOffset3d(Vec3d(1.0f, -1.0f, 0.5f));
        graphic->setDepthOffset(0.25f);
        m_actor->setScale(Vec2d(3.0f, 2.0f));
        m_actor->setAngle(kPi / 2.0f);
        m_actor->setIsFlipped(true);
        EXPECT_EQ(graphic->getFinalPos(), Vec3d(5.0f, 5.0f, 3.5f));

        graphic->batchPrimitives(m_views);
        ASSERT_EQ(filed(), 1u);
        const auto& node = m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(0);
        EXPECT_EQ(node.getPrimitive(), &graphic->getMesh());
        EXPECT_FLOAT_EQ(node.getDepth(), 3.25f) << "the actor's depth and the depth offset, not the 3D offset";
        // Rows: x scaled then turned a quarter, y likewise, z scaled, then the translation; no flip.
        const simd_tyg::Matrix44& m = graphic->getMesh().getMatrix();
        const float expected[4][4] = {{0, 3, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {5, 5, 3.5f, 1}};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(m.get(r, k), expected[r][k], 1e-5f) << r << "," << k;

        // The actor's 3D box grows around the scaled, turned square and its scaled depths.
        m_actor->setAABB3d(AABB3d(Vec3d(5.0f, 5.0f, 3.5f)));
        graphic->Update(1.0f / 30.0f);
        const AABB3d& box = m_actor->getAABB3d();
        EXPECT_NEAR(box.getMin().x(), 3.0f, 1e-5f); // y half-size 2 turned onto x
        EXPECT_NEAR(box.getMax().x(), 7.0f, 1e-5f);
        EXPECT_NEAR(box.getMin().y(), 2.0f, 1e-5f); // x half-size 3 turned onto y
        EXPECT_NEAR(box.getMax().y(), 8.0f, 1e-5f);
        EXPECT_NEAR(box.getMin().z(), 1.5f, 1e-5f); // -1 x 2 + 3 + 0.5
        EXPECT_NEAR(box.getMax().z(), 5.5f, 1e-5f);
    }

    TEST_F(AtlasGraphicTest, EachResourceLoadRebuildsOneMeshAndAnUnloadGivesItsBuffersBack)
    {
        useEntry({{0.0f, 0.0f}, {1.0f, 1.0f}});
        const size_t live = m_adapter.m_storage.size();
        AtlasGraphicComponent* graphic = make();
        ASSERT_NE(graphic, nullptr);
        for (int reload = 0; reload < 3; ++reload)
        {
            SCOPED_TRACE(reload);
            graphic->onResourceLoaded();
            EXPECT_EQ(m_adapter.m_storage.size(), live + 2) << "one vertex and one index buffer";
            ASSERT_EQ(graphic->getMesh().getNbMeshElement(), 1u) << "an older element would draw without indices";
            EXPECT_EQ(graphic->getMesh().getNbMaterial(), 1u);
            graphic->batchPrimitives(m_views);
        }
        EXPECT_EQ(filed(), 3u);
        graphic->onResourceUnloaded();
        EXPECT_EQ(graphic->getIndexBuffer(), nullptr);
        EXPECT_EQ(graphic->getMesh().getCurrentVB(), nullptr);
        EXPECT_EQ(m_adapter.m_storage.size(), live);
        graphic->batchPrimitives(m_views);
        EXPECT_EQ(filed(), 3u) << "nothing filed without a mesh";
    }

    TEST_F(AtlasGraphicTest, TheTemplateSlotIsUsedUnlessTheInstanceHasItsOwnMaterial)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        m_graphicTemplate->setTextureLayer(2);
        useEntry({{0.0f, 0.0f}, {1.0f, 1.0f}});

        AtlasGraphicComponent* fromTemplate = make();
        ASSERT_NE(fromTemplate, nullptr);
        EXPECT_EQ(fromTemplate->getTextureLayer(), 2u);
        EXPECT_EQ(fromTemplate->getMaterial().getTexture(0), &m_texture);
        EXPECT_EQ(fromTemplate->getIndexBuffer(), nullptr) << "slot 2 of the template's material is empty";

        m_actor = new TemplateActor;
        auto* own = new AtlasGraphicComponent;
        own->getOwnMaterial().getTexturePathSet().setTexturePath(Path("world/textures/own.tga"));
        own->setOwnTextureLayer(5);
        m_actor->addComponent(own);
        load(m_actor, "own", &m_template, Vec3d::Zero);
        own = m_actor->GetComponent<AtlasGraphicComponent>();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->getTextureLayer(), 5u);
        EXPECT_TRUE(own->getMaterial().getTextureResID(0).isValid()) << "the own material's texture was loaded";
        EXPECT_NE(own->getMaterial().getTexture(0), &m_texture);
        EXPECT_TRUE(m_actor->getResourceContainer().getResources().size() >= 1u);
        own->onActorClearComponents();
        EXPECT_FALSE(own->getOwnMaterial().getTextureResID(0).isValid()) << "given back with the actor's components";
    }

    TEST_F(AtlasGraphicTest, TheTemplateLoadsItsMaterialOnlyWhenItNamesATextureAndGivesItBack)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        for (const bool named : {false, true})
        {
            SCOPED_TRACE(named);
            Actor_Template actorTemplate;
            auto* graphicTemplate = new AtlasGraphicComponent_Template;
            if (named)
                graphicTemplate->getMaterial().getTexturePathSet().setTexturePath(Path("world/textures/atlas.tga"));
            actorTemplate.getComponents().push_back(graphicTemplate);
            EXPECT_TRUE(actorTemplate.onTemplateLoaded(false));
            ASSERT_NE(actorTemplate.getResourceContainer(), nullptr);
            const ResourceContainer& container = *actorTemplate.getResourceContainer();
            EXPECT_EQ(graphicTemplate->getMaterial().getTextureResID(0).isValid(), named);
            EXPECT_EQ(container.getResources().size(), named ? 1u : 0u);
            graphicTemplate->onTemplateLoaded(false);
            EXPECT_EQ(container.getResources().size(), named ? 1u : 0u) << "loaded once";
            actorTemplate.onTemplateDelete(false);
            EXPECT_FALSE(graphicTemplate->getMaterial().getTextureResID(0).isValid());
            const ResourceContainer* left = actorTemplate.getResourceContainer();
            EXPECT_TRUE(left == nullptr || left->getResources().empty());
        }
    }

    TEST_F(AtlasGraphicTest, ComponentAndTemplateKeepTheirBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        AtlasGraphicComponent graphic;
        graphic.setAtlasIndex(7);
        graphic.setZScale(0.5f);
        graphic.setOffset3d(Vec3d(1.0f, 2.0f, 3.0f));
        graphic.setOwnTextureLayer(4);
        graphic.getOwnMaterial().setBlendMode(5);
        graphic.setDepthOffset(0.25f);
        const std::vector<unsigned char> bytes = roundTrip<AtlasGraphicComponent>(writeBinary(graphic, 0x80));
        AtlasGraphicComponent read;
        ASSERT_TRUE(readBinary(bytes, read, 0x40));
        EXPECT_EQ(read.getAtlasIndex(), 7u);
        EXPECT_EQ(read.getZScale(), 0.5f);
        EXPECT_EQ(read.getOffset3d(), Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(read.getOwnTextureLayer(), 4u);

        AtlasGraphicComponent_Template graphicTemplate;
        graphicTemplate.getMaterial().getTexturePathSet().setTexturePath(Path("world/textures/atlas.tga"));
        graphicTemplate.setTextureLayer(6);
        graphicTemplate.setTexelRatio(Vec2d(512.0f, 256.0f));
        const std::vector<unsigned char> templateBytes =
            roundTrip<AtlasGraphicComponent_Template>(writeBinary(graphicTemplate, 0x80));
        AtlasGraphicComponent_Template readTemplate;
        ASSERT_TRUE(readBinary(templateBytes, readTemplate, 0x40));
        EXPECT_EQ(readTemplate.getTextureLayer(), 6u);
        EXPECT_EQ(readTemplate.getTexelRatio(), Vec2d(512.0f, 256.0f));
        EXPECT_EQ(readTemplate.getComponentClassCRC(), AtlasGraphicComponent::GetClassCRCStatic());

        // A slot number beyond the eight a material has reads as slot 0.
        AtlasGraphicComponent_Template wide;
        wide.setTextureLayer(9);
        AtlasGraphicComponent_Template narrowed;
        ASSERT_TRUE(readBinary(writeBinary(wide, 0x80), narrowed, 0x40));
        EXPECT_EQ(narrowed.getTextureLayer(), 0u);
    }
}
