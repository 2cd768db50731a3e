#include "CoreShaderPacks.h"
#include "GLTestContext.h"
#include "GoldenImage.h"
#include "LoadedTextures.h"
#include "ShaderPacker.h"

#include "../../frieze/FriseBuildFixture.h"

#include "core/math/Color.h"
#include "core/thread/ThreadInfo.h"
#include "frieze/FriseRecords.h"
#include "render/DrawCallContext.h"
#include "render/GPUBuffers.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Frieze meshes filled by hand, finished and uploaded by the frieze and drawn by the adapter with
// the engine's packed shaders: the static quads show their texture cells, the vertex-animated
// strip moves its up row as the wave says.
namespace TYG::test::frisemeshpixels
{
    using Image = TYG::Test::GoldenImage;
    using Rgb = std::array<int, 3>;

    constexpr uint32_t kScreen = 128;
    constexpr uint32_t kCells = 8;
    constexpr uint32_t kCellTexels = 4; // a cell's centre stays pure under linear filtering
    constexpr Rgb kBackground{0, 0, 64};
    constexpr float kPi = 3.14159265f;

    /// Cell (x, y), y counted from the texture's first row.
    Rgb cellColor(uint32_t x, uint32_t y) { return {int(32 * x + 16), int(32 * y + 16), 200}; }

    std::vector<uint8_t> cellTexels()
    {
        const uint32_t size = kCells * kCellTexels;
        std::vector<uint8_t> bgra;
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x)
            {
                const Rgb c = cellColor(x / kCellTexels, y / kCellTexels);
                bgra.insert(bgra.end(), {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), 255});
            }
        return bgra;
    }

    ::testing::AssertionResult within(const Rgb& actual, const Rgb& expected, int tolerance)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(actual[c] - expected[c]) > tolerance)
                return ::testing::AssertionFailure() << actual[0] << " " << actual[1] << " " << actual[2] << " instead of "
                                                     << expected[0] << " " << expected[1] << " " << expected[2];
        return ::testing::AssertionSuccess();
    }

    /// The corners of a clip-space rectangle in quad order (down start, up start, down stop,
    /// up stop) with the texture's cells [u0, u1) x [v0, v1) upright on it.
    struct Rect
    {
        float x0, y0, x1, y1;
        uint32_t u0, v0, u1, v1;
    };

    class FriseMeshPixelsTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
                GTEST_SKIP() << "the build packs no default shader group yet";
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_adapter->detectTextureSupport();
            m_files = std::make_unique<TYG::Test::MemoryFileManager>();
            TYG::Test::putShaderPacks(*m_files, TYG_SHADER_PACK_DIR);
            ASSERT_TRUE(m_adapter->loadCoreShaders());
            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
            m_texture = m_textures->loadBgra("frieze/cells.tex", kCells * kCellTexels, kCells * kCellTexels, cellTexels());
            ASSERT_NE(m_texture, nullptr);

            makeScreen(kScreen, kScreen);
            m_adapter->setResolution(kScreen, kScreen, false);
            m_adapter->forceScreenSize(kScreen, kScreen);
            ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
            m_adapter->setViewportRect(0, 0, int32_t(kScreen), int32_t(kScreen));
            m_adapter->setDefaultGFXPrimitiveParam();
            m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            // Positions are clip coordinates.
            m_adapter->getWorldViewProjMatrix()->setView(simd_tyg::Matrix44());
            m_adapter->getWorldViewProjMatrix()->setProj(simd_tyg::Matrix44());

            // Three textures of the same cells: list 1 is the one that survives.
            for (uint32_t t = 0; t < 3; ++t)
            {
                FriseTextureConfig texture;
                texture.material.setTexture(0, m_texture);
                m_rig.config.textureConfigs.push_back(texture);
            }
            m_data = new (MemoryId::ID_FRIEZE) Frise::MeshBuildData;
            m_rig.frieze.setMeshBuildData(m_data);
        }

        void TearDown() override
        {
            // The meshes' buffers go back before the adapter does.
            m_rig.frieze.releaseStaticMesh();
            m_rig.frieze.releaseAnimMesh();
            if (m_adapter != nullptr)
            {
                m_adapter->getVertexBufferManager().releaseDelayedNow();
                m_adapter->processPendingResources();
            }
            m_rig.config.textureConfigs.clear();
            m_textures.reset();
            m_adapter.reset();
            m_files.reset();
            GLTest::TearDown();
        }

        static std::array<Vec2d, 4> corners(const Rect& r)
        {
            return {Vec2d(r.x0, r.y0), Vec2d(r.x0, r.y1), Vec2d(r.x1, r.y0), Vec2d(r.x1, r.y1)};
        }
        // Texture v grows downwards on the screen: the up side takes v0.
        static std::array<Vec2d, 4> uvs(const Rect& r)
        {
            const float s = 1.0f / kCells;
            return {Vec2d(r.u0 * s, r.v1 * s), Vec2d(r.u0 * s, r.v0 * s), Vec2d(r.u1 * s, r.v1 * s),
                    Vec2d(r.u1 * s, r.v0 * s)};
        }

        void addStaticQuad(Frise::IndexList& list, const Rect& r)
        {
            const uint16_t first = static_cast<uint16_t>(m_data->m_staticVertices.size());
            const auto p = corners(r);
            const auto uv = uvs(r);
            for (uint32_t i = 0; i < 4; ++i)
            {
                VertexPCT v;
                v.setData(Vec3d(p[i].x(), p[i].y(), 0.5f), uv[i], 0xFFFFFFFFu);
                m_data->m_staticVertices.push_back(v);
            }
            for (uint16_t i : {0, 1, 2, 1, 3, 2})
                list.m_indices.push_back(uint16_t(first + i));
        }

        /// A strip of two quads from x -0.75 to 0.75, rows at y -0.75 and -0.45, showing cells
        /// (4, 3) and (5, 3). The up row waves in x with amplitude 0.2, turned a quarter turn
        /// (so it moves in y): offset (0, 0.2 cos p), p = time + phase.
        void addAnimStrip(Frise::IndexList& list)
        {
            const float xs[3] = {-0.75f, 0.0f, 0.75f};
            for (uint32_t column = 0; column < 3; ++column)
            {
                const float u = (4.0f + float(column)) / kCells;
                for (uint32_t up = 0; up < 2; ++up)
                {
                    VertexPNC3T v;
                    v.setData(Vec3d(xs[column], up ? -0.45f : -0.75f, 0.5f), 0xFFFFFFFFu,
                              Vec2d(u, (up ? 3.0f : 4.0f) / kCells));
                    v.m_vector0 = up ? GFX_Vector4(1.0f, 1.0f, 0.0f, 0.0f) : GFX_Vector4();
                    v.m_vector1 = up ? GFX_Vector4(0.2f, 0.0f, 0.0f, kPi / 2) : GFX_Vector4();
                    m_data->m_animVertices.push_back(v);
                }
            }
            for (uint16_t i : {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4})
                list.m_indices.push_back(i);
        }

        void fillBuildData()
        {
            m_data->m_staticIndexLists.resize(3);
            m_data->m_animIndexLists.resize(3);
            // List 0 holds no triangle and list 2 nothing: pruned, the quads are texture 1's.
            m_data->m_staticIndexLists[0].m_indices.push_back(0);
            m_data->m_staticIndexLists[0].m_indices.push_back(1);
            addStaticQuad(m_data->m_staticIndexLists[1], {-0.75f, 0.25f, -0.25f, 0.75f, 2, 5, 4, 7});
            addStaticQuad(m_data->m_staticIndexLists[1], {0.25f, 0.25f, 0.75f, 0.75f, 6, 1, 7, 2});
            addAnimStrip(m_data->m_animIndexLists[2]);
        }

        /// The frieze's update hands the wave clock to the animated mesh's material: time, phase,
        /// time scale 1, no extra angle; amplitudes as they are.
        void setWaveClock(float time)
        {
            TYG_Mesh& mesh = m_rig.frieze.getMeshAnimData()->m_mesh;
            GFX_MATERIAL& material = mesh.getMaterial(mesh.getMeshElement(0).m_materialIndex);
            material.getMatParams().setvParamsAt(0, GFX_Vector4(time, m_rig.frieze.getAnimGlobalSync(), 1.0f, 0.0f));
            material.getMatParams().setvParamsAt(1, GFX_Vector4(1.0f, 0.0f, 0.0f, 0.0f));
        }

        Image drawFrame()
        {
            glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f);
            glClearDepthf(1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            m_adapter->setCurPassType(GFX_ZLIST_PASS_REGULAR);
            RenderPassContext pass;
            PrimitiveContext primitive(&pass, nullptr, 0.0f, 0.0f, 0.0f);
            m_adapter->drawMesh(primitive, m_rig.frieze.getStaticDataMesh()->m_mesh);
            m_adapter->drawMesh(primitive, m_rig.frieze.getMeshAnimData()->m_mesh);
            return TYG::Test::readFramebuffer(GFXAdapter_OpenGLES2::getScreenFramebuffer(), kScreen, kScreen);
        }

        // Top-down pixel of a clip-space point.
        static Rgb at(const Image& image, float x, float y)
        {
            return image.rgb(uint32_t((x + 1.0f) * 0.5f * kScreen), uint32_t((1.0f - y) * 0.5f * kScreen));
        }

        static void keepPicture(const Image& image, const std::string& name)
        {
            EXPECT_TRUE(TYG::Test::writeGoldenPng(std::filesystem::path(TYG_PICTURE_DIR) / (name + ".png"), image)) << name;
        }

        void expectStaticQuads(const Image& image)
        {
            // The 2 x 2 cells of the left quad, upright; the right quad's one cell.
            EXPECT_TRUE(within(at(image, -0.625f, 0.625f), cellColor(2, 5), 2)) << "left quad, top left";
            EXPECT_TRUE(within(at(image, -0.375f, 0.625f), cellColor(3, 5), 2)) << "left quad, top right";
            EXPECT_TRUE(within(at(image, -0.625f, 0.375f), cellColor(2, 6), 2)) << "left quad, bottom left";
            EXPECT_TRUE(within(at(image, -0.375f, 0.375f), cellColor(3, 6), 2)) << "left quad, bottom right";
            EXPECT_TRUE(within(at(image, 0.5f, 0.5f), cellColor(6, 1), 2)) << "right quad";
            EXPECT_TRUE(within(at(image, 0.0f, 0.5f), kBackground, 0)) << "between the quads";
        }

        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::unique_ptr<TYG::Test::MemoryFileManager> m_files;
        std::unique_ptr<LoadedTextures> m_textures;
        Texture* m_texture = nullptr;
        frise_build_fixture::BuildRig m_rig;
        Frise::MeshBuildData* m_data = nullptr; // owned by the frieze
    };

    TEST_F(FriseMeshPixelsTest, FinishedQuadsShowTheirCellsAndTheStripWavesWithTime)
    {
        fillBuildData();
        m_rig.frieze.finishStaticMesh();
        m_rig.frieze.finishAnimMesh();
        ASSERT_NE(m_rig.frieze.getStaticDataMesh(), nullptr);
        ASSERT_NE(m_rig.frieze.getMeshAnimData(), nullptr);
        m_rig.frieze.setAnimGlobalSync(0.5f);

        struct Case
        {
            const char* name;
            float time;    // p = time + 0.5
            bool upIsHigh; // the up row at -0.25 (p = 2 pi) or at -0.65 (p = pi)
        };
        const Case cases[] = {{"frieze_wave_up", 2.0f * kPi - 0.5f, true}, {"frieze_wave_down", kPi - 0.5f, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            setWaveClock(c.time);
            const Image image = drawFrame();
            keepPicture(image, c.name);
            expectStaticQuads(image);
            // The down row stays: near it the strip always shows its cells.
            EXPECT_TRUE(within(at(image, -0.375f, -0.7f), cellColor(4, 3), 2)) << "first quad, by the down row";
            EXPECT_TRUE(within(at(image, 0.375f, -0.7f), cellColor(5, 3), 2)) << "second quad, by the down row";
            // Between the two up-row heights only the raised strip covers.
            for (float x : {-0.375f, 0.375f})
            {
                const Rgb expected = c.upIsHigh ? cellColor(x < 0.0f ? 4 : 5, 3) : kBackground;
                EXPECT_TRUE(within(at(image, x, -0.35f), expected, 2)) << "x " << x << " at y -0.35";
            }
            EXPECT_TRUE(within(at(image, 0.0f, -0.2f), kBackground, 0)) << "above the highest wave";
        }
        EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
    }

    TEST_F(FriseMeshPixelsTest, MeshesFinishedOnALoaderThreadReachGLAtTheNextFrameStart)
    {
        fillBuildData();
        ThreadInfo::setGraphicThreadId(getCurrentThreadId());
        std::thread loader([this] {
            m_rig.frieze.finishStaticMesh();
            m_rig.frieze.finishAnimMesh();
        });
        loader.join();
        ASSERT_NE(m_rig.frieze.getStaticDataMesh(), nullptr);
        ASSERT_NE(m_rig.frieze.getMeshAnimData(), nullptr);
        // No GL name was made off the graphics thread: the work waits in the deferral lists.
        EXPECT_EQ(m_rig.frieze.getStaticDataMesh()->m_mesh.getCurrentVB()->m_handle, 0u);
        EXPECT_GT(m_adapter->getPendingVertexBufferWorkCount(), 0u);
        EXPECT_GT(m_adapter->getPendingIndexBufferWorkCount(), 0u);

        m_adapter->processPendingResources();
        ThreadInfo::setGraphicThreadId(0);
        EXPECT_NE(m_rig.frieze.getStaticDataMesh()->m_mesh.getCurrentVB()->m_handle, 0u);
        m_rig.frieze.setAnimGlobalSync(0.5f);
        setWaveClock(2.0f * kPi - 0.5f);
        const Image image = drawFrame();
        keepPicture(image, "frieze_loader_thread");
        expectStaticQuads(image);
        EXPECT_TRUE(within(at(image, -0.375f, -0.35f), cellColor(4, 3), 2)) << "the raised strip";
    }

    class FriseShaderCompileTest : public GLTest
    {
    protected:
        // 0 (with a failure naming the text) when a stage does not compile or the pair does not link.
        static GLuint linkProgram(const std::string& vertexText, const std::string& pixelText)
        {
            const GLuint program = glCreateProgram();
            for (const auto& [kind, text] : {std::pair{GLenum(GL_VERTEX_SHADER), &vertexText},
                                             std::pair{GLenum(GL_FRAGMENT_SHADER), &pixelText}})
            {
                const GLuint shader = glCreateShader(kind);
                const char* source = text->data();
                const GLint length = static_cast<GLint>(text->size());
                glShaderSource(shader, 1, &source, &length);
                glCompileShader(shader);
                GLint compiled = 0;
                glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
                EXPECT_EQ(compiled, GL_TRUE) << *text;
                glAttachShader(program, shader);
                glDeleteShader(shader);
            }
            glLinkProgram(program);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            if (linked != GL_TRUE)
            {
                glDeleteProgram(program);
                return 0;
            }
            return program;
        }
    };

    // Every variant of the two wave entries compiles and links with its group's first pixel
    // entry, and keeps the streams and registers the adapter feeds.
    TEST_F(FriseShaderCompileTest, TheWaveEntriesCompileInEveryVariantTheirGroupsPack)
    {
        struct Case
        {
            const char* group;
            const char* entry;
        };
        const Case cases[] = {{"renderPCT.fx", "frize_PNC3T_VS"}, {"MaskMaterials.fx", "mask_frize_PNC3T_VS"}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.entry);
            DataKit::ShaderPackGroup group;
            std::string error;
            ASSERT_TRUE(DataKit::ShaderPacker::readDescription(std::string(TYG_DATAKIT_SHADERS) + "/" + c.group, group,
                                                               error))
                << error;
            const DataKit::ShaderPackEntry* entry = nullptr;
            for (const DataKit::ShaderPackEntry& e : group.vertexEntries)
                if (e.name == c.entry)
                    entry = &e;
            ASSERT_NE(entry, nullptr);
            ASSERT_FALSE(entry->variants.empty());
            const std::string pixelText = DataKit::ShaderPacker::makeVariantText(group.pixelEntries[0].text, group.defines, 0);
            for (uint64_t mask : entry->variants)
            {
                const GLuint program =
                    linkProgram(DataKit::ShaderPacker::makeVariantText(entry->text, group.defines, mask), pixelText);
                ASSERT_NE(program, 0u) << "mask " << mask;
                EXPECT_GE(glGetAttribLocation(program, "i_xTEXCOORD1"), 0) << "mask " << mask;
                EXPECT_GE(glGetAttribLocation(program, "i_xTEXCOORD2"), 0) << "mask " << mask;
                EXPECT_GE(glGetUniformLocation(program, "o_x_C22_xwave_vs"), 0) << "mask " << mask;
                glDeleteProgram(program);
            }
        }
    }
}
