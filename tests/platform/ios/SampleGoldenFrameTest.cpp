// The sample run's picture: the start map played as ./run.sh plays it, on a 1334 x 750 screen
// (an iPhone 6 in landscape, the runner's default) whose colour buffer is the engine's default
// frame buffer. A frame is compared with a reviewed reference PNG, two runs must draw the same
// bytes, and actor centres and the flip-book's cells are checked against texel colours decoded
// from the kit's own cooked textures and atlas container.
//
// TYG_UPDATE_GOLDEN=1 writes the reference (tests/platform/ios/golden/sample_frame.png) from the
// frame instead of comparing; look at it before committing it.

#include "GoldenImage.h"
#include "SampleDataKit.h"
#include "ScreenFrameworkTest.h"

#include "application/ApplicationFramework.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game_management/CheatManager.h"
#include "game_management/GameManager.h"
#include "render/AtlasAnimationComponent.h"
#include "render/AtlasGraphicComponent.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "render/gles2/DXTDecoder.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test::sample_golden_frame
{
    using TYG::Test::GoldenImage;
    using TYG::Test::ScreenFrameworkTest;
    using TYG::Test::TracingGFXAdapter;
    using TYG::Test::TracingSystemAdapter;
    using RGB = std::array<int, 3>;

    // llvmpipe reads its rasteriser thread count once, when the process's EGL display is made:
    // fixed here, before any test of this executable makes a context.
    constexpr const char* kRasterThreads = "2";
    [[maybe_unused]] const bool s_rasterThreadsFixed = (::setenv("LP_NUM_THREADS", kRasterThreads, 1), true);

    constexpr uint32_t kWidth = 1334;
    constexpr uint32_t kHeight = 750;
    constexpr uint32_t kPlayedFrames = 16; // after the pause is lifted
    constexpr uint32_t kGoldenFrame = 13;  // of those: the flip-book is on its seventh cell
    constexpr int kTolerance = 2;          // per channel
    constexpr double kMatchingShare = 0.999;

    /// A cooked texture of the kit decoded to B, G, R, A texels, rows top first.
    struct Texels
    {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> bgra;

        /// GL_LINEAR's sample at (u, v), v down from the top, edges clamped.
        RGB sample(float u, float v) const
        {
            const float x = u * float(width) - 0.5f;
            const float y = v * float(height) - 0.5f;
            const int x0 = int(std::floor(x));
            const int y0 = int(std::floor(y));
            const float fx = x - float(x0);
            const float fy = y - float(y0);
            auto texel = [this](int tx, int ty, int c) {
                tx = std::clamp(tx, 0, int(width) - 1);
                ty = std::clamp(ty, 0, int(height) - 1);
                return float(bgra[(size_t(ty) * width + size_t(tx)) * 4 + size_t(2 - c)]);
            };
            RGB out{};
            for (int c = 0; c < 3; ++c)
            {
                const float top = texel(x0, y0, c) * (1.0f - fx) + texel(x0 + 1, y0, c) * fx;
                const float bottom = texel(x0, y0 + 1, c) * (1.0f - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                out[size_t(c)] = int(std::lround(top * (1.0f - fy) + bottom * fy));
            }
            return out;
        }
    };

    uint32_t littleEndian(const uint8_t* p)
    {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }

    /// The top level of the kit's cooked file for a texture's data path; empty when it is not there.
    Texels decodeCookedTexture(const DataKit::SampleDataKit& kit, const Path& texture)
    {
        String8 cooked;
        FileServer::getCooked(texture).getString(cooked);
        Texels out;
        auto file = kit.getBundleFiles().find(cooked.cStr() != nullptr ? cooked.cStr() : "");
        if (file == kit.getBundleFiles().end() || file->second.size() < 56)
            return out;
        const std::vector<uint8_t>& bytes = file->second;
        // The header's data offset is big-endian; the DDS image after it is little-endian.
        const size_t dds = size_t(bytes[8]) << 24 | size_t(bytes[9]) << 16 | size_t(bytes[10]) << 8 | bytes[11];
        if (dds + 128 > bytes.size() || std::memcmp(&bytes[dds], "DDS ", 4) != 0)
            return out;
        const uint32_t height = littleEndian(&bytes[dds + 12]);
        const uint32_t width = littleEndian(&bytes[dds + 16]);
        const uint8_t* levels = &bytes[dds + 128];
        const size_t available = bytes.size() - dds - 128;
        std::vector<uint8_t> bgra(size_t(width) * height * 4);
        if (std::memcmp(&bytes[dds + 84], "DXT1", 4) == 0)
        {
            if (!decodeDxtImage(bgra.data(), width, height, levels, available, kDxtFlag1))
                return out;
        }
        else
        {
            if (available < bgra.size())
                return out;
            std::memcpy(bgra.data(), levels, bgra.size());
        }
        out.width = width;
        out.height = height;
        out.bgra = std::move(bgra);
        return out;
    }

    /// The kit's atlas container, as the engine reads it.
    UVAtlasManager::AtlasMap decodeAtlases(const DataKit::SampleDataKit& kit)
    {
        UVAtlasManager::AtlasMap atlases;
        // Before the boot there is no file server to name the cooked file.
        std::unique_ptr<FileServer> ownServer;
        if (FileServer::getptr() == nullptr)
        {
            ownServer = std::make_unique<FileServer>();
            ownServer->setPlatform(Platform(Platform::kIOS));
        }
        String8 cooked;
        FileServer::getCooked(Path("atlascontainer")).getString(cooked);
        auto file = kit.getBundleFiles().find(cooked.cStr() != nullptr ? cooked.cStr() : "");
        if (file == kit.getBundleFiles().end())
            return atlases;
        ArchiveMemory archive(file->second.data(), static_cast<unsigned int>(file->second.size()));
        if (!UVAtlasManager::serializeContainer(archive, atlases))
            atlases.clear();
        return atlases;
    }

    /// The colour at the centre of a texture's atlas cell (the whole texture for a cell below 0):
    /// the mean of its points, where a rectangle's middle and a polygon mesh's centre lie.
    bool cellCentreColour(const DataKit::SampleDataKit& kit, const UVAtlasManager::AtlasMap& atlases, const Path& texture,
                          int32_t cell, RGB& colour)
    {
        const Texels texels = decodeCookedTexture(kit, texture);
        if (texels.bgra.empty())
            return false;
        float u = 0.5f;
        float v = 0.5f;
        if (cell >= 0)
        {
            auto atlas = atlases.find(texture.getStringID());
            if (atlas == atlases.end() || atlas->second.getUVDataMap().find(cell) == atlas->second.getUVDataMap().end())
                return false;
            const auto& points = atlas->second.getUVData(cell).getUVs();
            u = 0.0f;
            v = 0.0f;
            for (const Vec2d& point : points)
            {
                u += point.x() / float(points.size());
                v += point.y() / float(points.size());
            }
        }
        colour = texels.sample(u, v);
        return true;
    }

    bool near(const RGB& seen, const RGB& expected, int tolerance)
    {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(seen[c] - expected[c]) > tolerance)
                return false;
        return true;
    }

    std::string text(const RGB& c)
    {
        return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
    }

    const Actor* findActor(const Scene& scene, const char* name)
    {
        for (const Actor* actor : scene.getActors())
            if (actor->getUserFriendly() == String8(name))
                return actor;
        return nullptr;
    }

    class SampleGoldenFrameTest : public ScreenFrameworkTest
    {
    protected:
        SampleGoldenFrameTest() : ScreenFrameworkTest(kWidth, kHeight) {}

        void SetUp() override
        {
            ScreenFrameworkTest::SetUp();
            const char* threads = std::getenv("LP_NUM_THREADS");
            ASSERT_TRUE(threads != nullptr && std::string(threads) == kRasterThreads);
            std::string error;
            ASSERT_TRUE(m_kit.build(TYG_DATAKIT_CONTENT, TYG_DATAKIT_SHADERS, error)) << error;
            ASSERT_TRUE(m_kit.write((m_root / "data").string(), error)) << error;
        }

        void TearDown() override
        {
            ScreenFrameworkTest::TearDown();
            ApplicationFramework::setStartupOptionText(nullptr);
        }

        /// Boots on the kit's package with the start map named, holds the game in the cheat pause
        /// until the level plays with every resource in (loading takes as many frames as the
        /// loader thread needs: with the game step at 0 they change nothing), then lifts the pause.
        /// The root scene of the played level; null (with a failure) when it does not come.
        Scene* bootAndPlay()
        {
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            const std::string option = "map=" + m_kit.getLevelPath();
            ApplicationFramework::setStartupOptionText(option.c_str());
            auto* starting = new ApplicationFramework_iOS();
            AdapterRegistry* registry = AdapterRegistry::createInstance();
            EXPECT_NE(registry, nullptr);
            if (registry == nullptr)
                return nullptr;
            registry->registerCreator("SystemAdapter_iOS", [] {
                Singletons::get()->setSystemAdapter(new (MemoryId::ID_MANAGERS) TracingSystemAdapter(), true);
            });
            registry->registerCreator("GFXAdapter_OpenGLES2", [] {
                Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) TracingGFXAdapter(), true);
            });
            bootFramework(starting);
            if (getRunningFramework() == nullptr || !getRunningFramework()->isReady() || GameManager::get() == nullptr ||
                Singletons::get()->getCheatManager() == nullptr)
            {
                ADD_FAILURE() << "the engine did not boot with a game manager and a cheat manager";
                return nullptr;
            }
            CheatManager* cheats = Singletons::get()->getCheatManager();
            cheats->setPause(true);
            GameManager* manager = GameManager::get();
            auto playedScene = [manager]() -> Scene* {
                auto* gameplay = dynamic_cast<Q4Q_GS_Gameplay*>(manager->getCurrentGameScreenInstance());
                if (gameplay == nullptr || gameplay->getState() != Q4Q_GS_Gameplay::GameplayState_Running)
                    return nullptr;
                World* world = gameplay->getWorld();
                Scene* root = world != nullptr ? world->getFirstScene() : nullptr;
                if (root == nullptr || !world->isPhysicalReady())
                    return nullptr;
                for (const Actor* actor : root->getActors())
                {
                    if (const auto* quad = actor->GetComponent<TextureGraphicComponent>())
                        if (quad->getMaterial().getTexture(0) == nullptr || !quad->getMaterial().getTexture(0)->isPhysicallyLoaded())
                            return nullptr;
                    if (const auto* flipBook = actor->GetComponent<AtlasAnimationComponent>())
                        if (flipBook->getCellCount() == 0)
                            return nullptr;
                    if (const auto* graphic = actor->GetComponent<AtlasGraphicComponent>())
                        if (graphic->getIndexBuffer() == nullptr)
                            return nullptr;
                }
                return root;
            };
            uint32_t frames = 0;
            for (; frames < 400 && playedScene() == nullptr; ++frames)
                runFrame();
            Scene* root = playedScene();
            if (root == nullptr)
            {
                auto* gameplay = dynamic_cast<Q4Q_GS_Gameplay*>(manager->getCurrentGameScreenInstance());
                ADD_FAILURE() << "not playing the start map after " << frames << " frames: gameplay "
                              << (gameplay != nullptr ? int(gameplay->getState()) : -1) << ", world ready "
                              << (gameplay != nullptr && gameplay->getWorld() != nullptr && gameplay->getWorld()->isPhysicalReady());
                return nullptr;
            }
            // One more held frame: every component has run an update with everything in.
            runFrame();
            cheats->setPause(false);
            return root;
        }

        /// Frame kGoldenFrame of the played level, read from the default frame buffer.
        GoldenImage playedFrame()
        {
            GoldenImage frame;
            if (bootAndPlay() == nullptr)
                return frame;
            for (uint32_t played = 1; played <= kGoldenFrame; ++played)
                runFrame();
            frame = TYG::Test::readFramebuffer(m_framebuffer, kWidth, kHeight);
            shutdownEngine();
            AdapterRegistry::destroy();
            return frame;
        }

        RGB screenPixel(const Vec3d& world) const
        {
            View* view = View::getMainView();
            if (view == nullptr)
                return {-1, -1, -1};
            Vec3d at;
            view->compute3DTo2D(world, at);
            if (!(at.x() >= 0.0f && at.x() < float(kWidth) && at.y() >= 0.0f && at.y() < float(kHeight)))
                return {-1, -1, -1};
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            uint8_t rgba[4] = {};
            glReadPixels(GLint(at.x()), GLint(kHeight - 1 - uint32_t(at.y())), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            return {rgba[0], rgba[1], rgba[2]};
        }

        DataKit::SampleDataKit m_kit;
        UVAtlasManager::AtlasMap m_atlases;
    };

    TEST_F(SampleGoldenFrameTest, TheFrameMatchesTheReviewedPictureAndTwoRunsDrawTheSameBytes)
    {
        const GoldenImage first = playedFrame();
        ASSERT_FALSE(first.rgba.empty());
        const GoldenImage second = playedFrame();
        ASSERT_FALSE(second.rgba.empty());
        const std::filesystem::path pictures = TYG_PICTURE_DIR;
        if (first.rgba != second.rgba)
        {
            const TYG::Test::GoldenComparison runs = TYG::Test::compareWithGolden(second, first, 0);
            TYG::Test::writeGoldenPng(pictures / "sample_frame_run1.png", first);
            TYG::Test::writeGoldenPng(pictures / "sample_frame_run2.png", second);
            TYG::Test::writeGoldenPng(pictures / "sample_frame_runs_diff.png", runs.diff);
            ADD_FAILURE() << runs.beyondTolerance << " pixels differ between two runs; both frames and their diff are in "
                          << pictures.string();
        }

        const std::filesystem::path golden = std::filesystem::path(TYG_GOLDEN_DIR) / "sample_frame.png";
        const char* update = std::getenv("TYG_UPDATE_GOLDEN");
        if (update != nullptr && std::string(update) == "1")
        {
            ASSERT_TRUE(TYG::Test::writeGoldenPng(golden, first)) << golden.string();
            std::printf("wrote the reference %s: look at it before committing it\n", golden.string().c_str());
            return;
        }
        GoldenImage reference;
        ASSERT_TRUE(TYG::Test::readGoldenPng(golden, reference))
            << golden.string() << " is missing or not a PNG; TYG_UPDATE_GOLDEN=1 writes it";
        ASSERT_EQ(reference.width, kWidth);
        ASSERT_EQ(reference.height, kHeight);
        const TYG::Test::GoldenComparison result = TYG::Test::compareWithGolden(first, reference, kTolerance);
        const double matching = double(result.pixels - result.beyondTolerance) / double(result.pixels);
        if (matching < kMatchingShare)
        {
            TYG::Test::writeGoldenPng(pictures / "sample_frame.png", first);
            TYG::Test::writeGoldenPng(pictures / "sample_frame_diff.png", result.diff);
        }
        EXPECT_GE(matching, kMatchingShare) << result.beyondTolerance << " of " << result.pixels
                                            << " pixels are off the reference by more than " << kTolerance
                                            << " (largest " << result.largestDifference << "); the frame and the diff (red: off) are "
                                            << (pictures / "sample_frame.png").string() << " and "
                                            << (pictures / "sample_frame_diff.png").string();
    }

    TEST_F(SampleGoldenFrameTest, ActorCentresShowTheirTexelsAndTheFlipBookStepsThroughItsCells)
    {
        Scene* root = bootAndPlay();
        ASSERT_NE(root, nullptr);
        m_atlases = decodeAtlases(m_kit);
        ASSERT_FALSE(m_atlases.empty()) << "the kit's atlas container";

        // A plain quad, the DXT1 texture, two atlas cells and the bound marker.
        for (const char* name : {"q00_red", "q04_target", "q05_cells", "q15_cells", "marker"})
        {
            const Actor* actor = findActor(*root, name);
            ASSERT_NE(actor, nullptr) << name;
            const auto* quad = actor->GetComponent<TextureGraphicComponent>();
            ASSERT_NE(quad, nullptr) << name;
            ASSERT_NE(quad->getMaterial().getTexture(0), nullptr) << name;
            RGB expected{};
            ASSERT_TRUE(cellCentreColour(m_kit, m_atlases, quad->getMaterial().getTexture(0)->getPath(),
                                         quad->getAtlasIndexInData(), expected))
                << name;
            const RGB seen = screenPixel(actor->getPos());
            EXPECT_TRUE(near(seen, expected, 1)) << name << " shows " << text(seen) << " instead of " << text(expected);
        }

        // The house: an atlas graphic whose polygon entry's centre sits on the actor.
        {
            const Actor* house = findActor(*root, "house");
            ASSERT_NE(house, nullptr);
            const auto* graphic = house->GetComponent<AtlasGraphicComponent>();
            ASSERT_NE(graphic, nullptr);
            const Texture* texture = graphic->getMaterial().getTexture(graphic->getTextureLayer());
            ASSERT_NE(texture, nullptr);
            RGB expected{};
            ASSERT_TRUE(cellCentreColour(m_kit, m_atlases, texture->getPath(), int32_t(graphic->getAtlasIndex()), expected));
            const RGB seen = screenPixel(house->getPos());
            EXPECT_TRUE(near(seen, expected, 1)) << "house shows " << text(seen) << " instead of " << text(expected);
        }

        // The flip-book: the colour of each of its cells, from the data; the play rate counts
        // cells per game step.
        const Actor* flipBookActor = findActor(*root, "flipbook");
        ASSERT_NE(flipBookActor, nullptr);
        const auto* flipBook = flipBookActor->GetComponent<AtlasAnimationComponent>();
        ASSERT_NE(flipBook, nullptr);
        ASSERT_NE(flipBook->getTemplate(), nullptr);
        const Path& texture = flipBook->getTemplate()->getMaterial().getTexturePathSet().getTexturePath(0);
        const uint32_t cells = flipBook->getCellCount();
        ASSERT_EQ(cells, 8u);
        std::vector<RGB> cellColours(cells);
        for (uint32_t cell = 0; cell < cells; ++cell)
            ASSERT_TRUE(cellCentreColour(m_kit, m_atlases, texture, int32_t(cell), cellColours[cell])) << cell;
        const float rate = flipBook->getTemplate()->getPlayRate();
        ASSERT_GT(rate, 0.0f);
        const RGB before = screenPixel(flipBookActor->getPos());
        EXPECT_TRUE(near(before, cellColours[0], 1)) << "held on its first cell: " << text(before);

        std::vector<bool> shown(cells, false);
        for (uint32_t played = 1; played <= kPlayedFrames; ++played)
        {
            runFrame();
            const uint32_t cell = uint32_t(std::floor(float(played) * rate)) % cells;
            const RGB seen = screenPixel(flipBookActor->getPos());
            EXPECT_TRUE(near(seen, cellColours[cell], 1))
                << "frame " << played << ": cell " << cell << " is " << text(cellColours[cell]) << ", the centre shows " << text(seen);
            EXPECT_EQ(flipBook->getCurrentCell(), cell) << "frame " << played;
            shown[cell] = true;
        }
        EXPECT_EQ(std::count(shown.begin(), shown.end(), true), std::ptrdiff_t(cells)) << "every cell within " << kPlayedFrames << " frames";

        // The cheat pause holds it on its cell.
        Singletons::get()->getCheatManager()->setPause(true);
        const uint32_t held = flipBook->getCurrentCell();
        for (uint32_t i = 0; i < 4; ++i)
            runFrame();
        EXPECT_EQ(flipBook->getCurrentCell(), held);
        EXPECT_TRUE(near(screenPixel(flipBookActor->getPos()), cellColours[held], 1));
    }
}
