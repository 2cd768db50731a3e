#include "FriseCollisionLinesFixture.h"

#include "core/math/ColorInteger.h"
#include "core/object/IdServer.h"
#include "frieze/config/FluidFriseLayer.h"
#include "frieze/config/FriseTextureConfig.h"
#include "frieze/fluid/DataFluid.h"
#include "frieze/fluid/EdgeFluid.h"
#include "frieze/fluid/EdgeFluidLevel.h"
#include "render/GFXMaterialShader_Template.h"

#include <memory>
#include <string>

namespace TYG::test::frise_fluid_edges
{
    using namespace frise_collision;

    // Colour 0x80 alpha, alphaUp 0xC0, alphaBorder 0: every fade value differs.
    constexpr uint32_t kRgb = 0x00112233u;
    const ColorInteger A(0xC0000000u | kRgb); // body up
    const ColorInteger B(0x80000000u | kRgb); // body down
    const ColorInteger M(0x60000000u | kRgb); // end up: halfway between border and up
    const ColorInteger S(0x00000000u | kRgb); // end down

    FriseTextureConfig makeTexture(uint32_t colour, uint8_t alphaUp, uint8_t alphaBorder)
    {
        FriseTextureConfig texture;
        texture.color = ColorInteger(colour);
        texture.alphaUp = alphaUp;
        texture.alphaBorder = alphaBorder;
        return texture;
    }

    EdgeFluid makeQuad(const Vec2d& start, const Vec2d& end)
    {
        EdgeFluid fluid;
        fluid.m_points[0] = start;
        fluid.m_points[1] = start + Vec2d(0, 1);
        fluid.m_points[2] = end;
        fluid.m_points[3] = end + Vec2d(0, 1);
        return fluid;
    }

    std::string describe(const EdgeFluid& fluid)
    {
        const auto name = [](const ColorInteger& c) -> std::string {
            return c == A ? "A" : c == B ? "B" : c == M ? "M" : c == S ? "S" : "?";
        };
        return name(fluid.m_colors[0]) + name(fluid.m_colors[1]) + ".." + name(fluid.m_colors[2]) +
               name(fluid.m_colors[3]);
    }

    TEST(FriseFluidEdgesTest, ChainsFadeAtTheirEnds)
    {
        struct Case
        {
            const char* name;
            std::vector<std::pair<Vec2d, Vec2d>> quads;
            bool looping;
            std::vector<std::string> colours; // start down, start up .. end down, end up
        };
        const Case cases[] = {
            {"single quad", {{Vec2d(0, 0), Vec2d(4, 0)}}, false, {"SM..BA"}},
            {"single quad of a looping frieze", {{Vec2d(0, 0), Vec2d(4, 0)}}, true, {"SM..BA"}},
            {"two quads sharing an end", {{Vec2d(0, 0), Vec2d(4, 0)}, {Vec2d(4, 0), Vec2d(8, 1)}}, false,
             {"SM..BA", "BA..SM"}},
            {"within the tolerance", {{Vec2d(0, 0), Vec2d(4, 0)}, {Vec2d(4.000005f, 0), Vec2d(8, 1)}}, false,
             {"SM..BA", "BA..SM"}},
            {"two quads apart", {{Vec2d(0, 0), Vec2d(4, 0)}, {Vec2d(5, 0), Vec2d(8, 0)}}, false,
             {"SM..BA", "SM..BA"}},
            {"closed ring of two", {{Vec2d(0, 0), Vec2d(4, 0)}, {Vec2d(4, 0), Vec2d(0, 0)}}, true, {"BA..BA", "BA..BA"}},
            {"three in a chain", {{Vec2d(0, 0), Vec2d(4, 0)}, {Vec2d(4, 0), Vec2d(8, 0)}, {Vec2d(8, 0), Vec2d(9, 0)}},
             false, {"SM..BA", "BA..BA", "BA..SM"}},
        };
        const FriseTextureConfig texture = makeTexture(B.getAsU32(), 0xC0, 0x00);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FriseConfig config;
            CollisionFrise frieze(config);
            frieze.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)}, c.looping);
            vector<EdgeFluid, MemoryId::ID_VECTOR> fluids;
            for (const auto& quad : c.quads)
                fluids.push_back(makeQuad(quad.first, quad.second));
            frieze.setFluidEdgeColors(texture, fluids);
            ASSERT_EQ(fluids.size(), c.colours.size());
            for (uint64_t i = 0; i < fluids.size(); ++i)
                EXPECT_EQ(describe(fluids[i]), c.colours[i]) << "quad " << i;
        }
    }

    TEST(FriseFluidEdgesTest, FluidLayersTakeTheirOwnColours)
    {
        FriseConfig config;
        FluidFriseLayer second;
        second.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
        config.fluid.layers.push_back(second);
        const ColorInteger red(second.color);
        // Three levels asked, two layers held: the third layer's colours stay as they were.
        for (uint32_t levels : {2u, 3u})
        {
            SCOPED_TRACE(levels);
            config.fluid.levelCount = levels;
            CollisionFrise frieze(config);
            vector<EdgeFluid, MemoryId::ID_VECTOR> fluids;
            fluids.push_back(makeQuad(Vec2d(0, 0), Vec2d(4, 0)));
            frieze.setFluidEdgeColors(makeTexture(B.getAsU32(), 0xC0, 0x00), fluids);
            EXPECT_EQ(describe(fluids[0]), "SM..BA");
            for (uint32_t i = 4; i < 8; ++i)
                EXPECT_EQ(fluids[0].m_colors[i], red) << "colour " << i;
            for (uint32_t i = 8; i < 12; ++i)
                EXPECT_EQ(fluids[0].m_colors[i], ColorInteger()) << "colour " << i;
        }
    }

    TEST(FriseFluidEdgesTest, CapColoursPickTheEndAlpha)
    {
        struct Case
        {
            const char* name;
            uint8_t ownAlpha;
            uint8_t alphaUp;
            uint8_t alphaBorder;
            bool looping;
            bool force;
            uint8_t endUp;
            uint8_t endDown;
        };
        const Case cases[] = {
            {"own alpha is the up alpha", 0xC0, 0xC0, 0x10, false, false, 0x10, 0x10},
            {"own alpha differs from both", 0x80, 0xC1, 0x00, false, false, 0x60, 0x00},
            {"own alpha is the border alpha", 0x10, 0xC0, 0x10, false, false, 0xC0, 0x10},
            {"looping: no fade", 0x80, 0xC0, 0x00, true, false, 0xC0, 0x80},
            {"looping but forced", 0x80, 0xC0, 0x00, true, true, 0x60, 0x00},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FriseConfig config;
            CollisionFrise frieze(config);
            frieze.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)}, c.looping);
            const FriseTextureConfig texture =
                makeTexture((static_cast<uint32_t>(c.ownAlpha) << 24) | kRgb, c.alphaUp, c.alphaBorder);
            ColorInteger bodyUp, bodyDown, endUp, endDown;
            frieze.getCapColors(texture, c.force, bodyUp, bodyDown, endUp, endDown);
            EXPECT_EQ(bodyDown.getAsU32(), (static_cast<uint32_t>(c.ownAlpha) << 24) | kRgb);
            EXPECT_EQ(bodyUp.getAsU32(), (static_cast<uint32_t>(c.alphaUp) << 24) | kRgb);
            EXPECT_EQ(endUp.getAsU32(), (static_cast<uint32_t>(c.endUp) << 24) | kRgb);
            EXPECT_EQ(endDown.getAsU32(), (static_cast<uint32_t>(c.endDown) << 24) | kRgb);
        }
    }

    TEST(FriseFluidEdgesTest, DrawableEdges)
    {
        enum : uint8_t
        {
            D = 0, // drawable
            C = 1, // collapsed
            H = 2, // visual hole
        };
        struct Case
        {
            const char* name;
            std::vector<uint8_t> edges;
            uint32_t edgeCount; // of the build; the list may hold more
            bool looping;
            bool hiddenEdges;
            int32_t first;
            std::vector<bool> previous; // isPreviousEdgeDrawable at 0, 1, ...
        };
        const Case cases[] = {
            {"all collapsed", {C, C, C}, 3, true, true, -1, {false, false, false}},
            {"collapsed, hole, drawable", {C, H, D}, 3, false, true, 2, {false, false, false}},
            {"open: none before edge 0", {D, C, D}, 3, false, true, 0, {false, true, false}},
            {"looping: edge 0 follows the last", {H, D, D}, 3, true, true, 1, {true, false, true}},
            {"holes drawn when hidden edges are off", {H, C, H}, 3, true, false, 0, {true, true, false}},
            {"beyond the build's edge count", {C, C, C, D}, 3, true, true, -1, {false, false, false}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FriseConfig config;
            CollisionFrise frieze(config);
            frieze.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)}, c.looping);
            Frise::EdgeList edges;
            for (uint8_t kind : c.edges)
            {
                Frise::edgeFrieze edge;
                edge.setCollapsed((kind & C) != 0);
                edge.holeMode = (kind & H) != 0 ? 2u : 0u;
                edges.push_back(edge);
            }
            frieze.m_state.edgeCount = c.edgeCount;
            if (c.hiddenEdges)
                frieze.m_state.buildFlags |= Frise::BuildState::kFlagHiddenEdges;
            else
                frieze.m_state.buildFlags &= static_cast<uint8_t>(~Frise::BuildState::kFlagHiddenEdges);
            EXPECT_EQ(frieze.getFirstDrawableEdge(edges), c.first);
            for (uint32_t i = 0; i < c.previous.size(); ++i)
                EXPECT_EQ(frieze.isPreviousEdgeDrawable(edges, i), c.previous[i]) << "edge " << i;
        }
    }

    TEST(FriseFluidEdgesTest, AlignmentSquaresOneEndOfTheQuad)
    {
        struct Case
        {
            const char* name;
            bool start;
            Vec2d direction;
            Vec2d moved;
        };
        const Case cases[] = {
            {"start along x", true, Vec2d(1, 0), Vec2d(1, 0)},
            {"start along y", true, Vec2d(0, 1), Vec2d(0, 2)},
            {"stop along x", false, Vec2d(1, 0), Vec2d(4, 0)},
            {"stop along the diagonal", false, Vec2d(0.6f, 0.8f), Vec2d(5.6f, 0.8f)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const Vec2d original[4] = {Vec2d(0, 0), Vec2d(1, 2), Vec2d(5, 0), Vec2d(4, 2)};
            Vec2d points[4] = {original[0], original[1], original[2], original[3]};
            const uint32_t index = c.start ? 0 : 2;
            const Vec2d result = c.start ? Frise::alignFluidStart(points, c.direction)
                                         : Frise::alignFluidStop(points, c.direction);
            EXPECT_NEAR(result.x(), c.moved.x(), 1e-5f);
            EXPECT_NEAR(result.y(), c.moved.y(), 1e-5f);
            for (uint32_t i = 0; i < 4; ++i)
            {
                const Vec2d expected = i == index ? c.moved : original[i];
                EXPECT_NEAR(points[i].x(), expected.x(), 1e-5f) << "point " << i;
                EXPECT_NEAR(points[i].y(), expected.y(), 1e-5f) << "point " << i;
            }
        }
    }

    TEST(FriseFluidEdgesTest, FluidMaterialsAndOwners)
    {
        const std::unique_ptr<IdServer> ids = std::make_unique<IdServer>();
        const GFXMaterialShader_Template shaderTemplate; // outlives the fluids' materials
        FriseConfig config;
        CollisionFrise frieze(config);
        auto* fluidData = new (MemoryId::ID_FRIEZE) Frise::MeshFluidData();
        DataFluid& data = fluidData->m_dataFluid;
        data.getEdgeFluid().push_back(makeQuad(Vec2d(0, 0), Vec2d(4, 0)));
        data.getEdgeFluid().push_back(makeQuad(Vec2d(4, 0), Vec2d(8, 0)));
        for (uint32_t index : {1u, 0u, 1u})
        {
            EdgeFluidLevel level;
            level.m_edgeFluidIndex = index;
            data.getEdgeFluidLevels().push_back(level);
        }
        frieze.setMeshFluidData(fluidData);
        const GFXMaterialShader_Template* shader = &shaderTemplate;
        frieze.setMaterialShaderOverride(shader);

        // No drawable texture: the fluids get a default material, with the frieze's shader.
        frieze.initFluidMaterials();
        ASSERT_TRUE(frieze.getRef().isValid());
        EXPECT_EQ(data.getFrise(), &frieze);
        for (const EdgeFluid& fluid : data.getEdgeFluid())
            EXPECT_EQ(fluid.m_material.getShaderTemplate(), shader);
        const auto& levels = data.getEdgeFluidLevels();
        EXPECT_EQ(levels[0].m_edgeFluid, &data.getEdgeFluid()[1]);
        EXPECT_EQ(levels[1].m_edgeFluid, &data.getEdgeFluid()[0]);
        EXPECT_EQ(levels[2].m_edgeFluid, &data.getEdgeFluid()[1]);
        frieze.setMaterialShaderOverride(nullptr);
    }
}
