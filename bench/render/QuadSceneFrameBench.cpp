#include "BenchPairs.h"

#include "SampleDataKit.h"
#include "application/AdapterRegistry.h"
#include "application/ApplicationFramework.h"
#include "application/DeviceInfo.h"
#include "application/Singletons.h"
#include "core/memory/MemoryId.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "platform/ios/ApplicationFramework_iOS.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/PlatformGlue.h"
#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Quad3DPrim.h"
#include "render/VertexFormats.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "render/gles2/GLCalls.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The kit's 1,000-quad level played by the game on the real GLES2 adapter, one framework frame
// per iteration (game step, world update, Z-lists, every pass, the present), against a minimal
// hand-written GLES2 loop drawing the same quads with the engine's own program and texture: one
// matrix and one four-vertex strip per quad, as the engine draws a quad. Both sides run in the
// same process on the same context and screen, and end each frame with glFinish, so the time
// includes llvmpipe's rasterising. Counters: draws per frame (the engine's counted at its GL
// calls), the quads drawn and finish_ms, the part of a frame spent waiting in glFinish. Run it pinned, e.g. taskset -c 2; LP_NUM_THREADS is 1 unless set.
//
// The engine draws its scene into a target of the screen's size and copies it to the screen (its
// fixed passes: two clears and one full-screen copy). On a GPU the copy is nearly free; llvmpipe
// fills it on the CPU, a million pixels, several times the 1,000 small quads' cost. So the engine
// is measured against two loops: the bare one (x_base) and one that adds the same fixed passes
// by hand, drawing into a texture target and copying it to the screen (x_present).


namespace
{
    using namespace TYG;

    // llvmpipe reads its thread count when the process's EGL display is made.
    [[maybe_unused]] const bool s_rasterThreads = (::setenv("LP_NUM_THREADS", "1", 0), true);

    constexpr uint32_t kWidth = 1334;
    constexpr uint32_t kHeight = 750;
    constexpr double kFramePeriod = 1.0 / 30.0;
    constexpr int kFrames = 200;
    constexpr int kWarmUpFrames = 30;

    /// One quad as the engine drew it in the recorded frame.
    struct DrawnQuad
    {
        std::array<float, 16> worldViewProj;
        std::array<VertexPCT, 4> vertices;
    };

    /// What decides the work per pixel: the loop draws under the engine's own blend and depth
    /// state, so the pair compares the frames' overheads, not two different pictures' costs.
    struct PixelState
    {
        void record()
        {
            blend = glIsEnabled(GL_BLEND);
            glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrc);
            glGetIntegerv(GL_BLEND_DST_RGB, &blendDst);
            depthTest = glIsEnabled(GL_DEPTH_TEST);
            glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        }

        void apply() const
        {
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            glBlendFunc(GLenum(blendSrc), GLenum(blendDst));
            if (depthTest)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            glDepthFunc(GLenum(depthFunc));
            glDepthMask(depthWrite);
        }

        GLboolean blend = GL_FALSE;
        GLint blendSrc = GL_ONE;
        GLint blendDst = GL_ZERO;
        GLboolean depthTest = GL_FALSE;
        GLint depthFunc = GL_LESS;
        GLboolean depthWrite = GL_TRUE;
    };

    /// The GLES2 adapter, noting the program, texture and matrix of every 3D quad while asked to.
    class RecordingAdapter : public GFXAdapter_OpenGLES2
    {
    public:
        void draw3DQuad(DrawCallContext& context, const void* quad) override
        {
            GFXAdapter_OpenGLES2::draw3DQuad(context, quad);
            if (!s_recording || quad == nullptr || getCurrentProgram() == nullptr)
                return;
            const Quad3DPrim& prim = *static_cast<const Quad3DPrim*>(quad);
            s_program = getCurrentProgram()->glProgram;
            s_state.record();
            std::copy_n(getCurrentProgram()->attributeLocations, 4, s_attributes.begin());
            GLint texture = 0;
            glActiveTexture(GL_TEXTURE0);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
            s_texture = GLuint(texture);
            DrawnQuad drawn;
            // An array uniform: each of its four rows is read at its own location.
            for (int row = 0; row < 4; ++row)
            {
                const std::string name = "o_x_C0_xworldViewProj_vs[" + std::to_string(row) + "]";
                glGetUniformfv(s_program, glGetUniformLocation(s_program, name.c_str()), drawn.worldViewProj.data() + 4 * row);
            }
            const float hx = prim.m_size.x() * 0.5f;
            const float hy = prim.m_size.y() * 0.5f;
            const Vec2d& uv0 = prim.getUV0();
            const Vec2d& uv1 = prim.getUV1();
            const float corners[4][4] = {{-hx, -hy, uv0.x(), uv1.y()}, {hx, -hy, uv1.x(), uv1.y()},
                                         {-hx, hy, uv0.x(), uv0.y()},  {hx, hy, uv1.x(), uv0.y()}};
            for (int i = 0; i < 4; ++i)
            {
                drawn.vertices[i].m_pos.set(corners[i][0], corners[i][1], 0.0f);
                drawn.vertices[i].m_color = prim.m_color;
                drawn.vertices[i].m_uv = Vec2d(corners[i][2], corners[i][3]);
            }
            s_quads.push_back(drawn);
        }

        static inline PixelState s_state;
        static inline bool s_recording = false;
        static inline GLuint s_program = 0;
        static inline GLuint s_texture = 0;
        static inline std::array<int32_t, 4> s_attributes = {-1, -1, -1, -1};
        static inline std::vector<DrawnQuad> s_quads;
    };

    uint64_t drawCalls()
    {
        return GLCalls::getCount(GLCalls::Entry::glDrawArrays) + GLCalls::getCount(GLCalls::Entry::glDrawElements);
    }

    /// RGBA rows of the screen, bottom first.
    std::vector<uint8_t> readScreen(GLuint framebuffer)
    {
        std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    /// The game booted headless on the kit's package with the 1,000-quad level named at start-up,
    /// as the platform tests boot it; down again when it goes.
    class QuadScene
    {
    public:
        QuadScene()
        {
            m_root = std::filesystem::temp_directory_path() / ("tyg_bench_quads_" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_root / "data");
            ::setenv("TYG_DATA_DIR", (m_root / "data").c_str(), 1);
            ::setenv("TYG_STATE_DIR", (m_root / "state").c_str(), 1);
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            if (!getPlatformDeviceInfo().setupFromEnvironment() || !setHomeFolder((m_root / "state").c_str()))
            {
                fail("the device and home folder");
                return;
            }
            Sdk::Clock::setMonotonicSeconds(5000.0);
            // The kit's writers run on engine thread 0 with the small-string pool, as in the game.
            ThreadInfo::registerThreadEngineIndex(0);
            String8::createPool();
            {
                DataKit::SampleDataKit kit;
                if (!kit.build(TYG_DATAKIT_CONTENT, TYG_DATAKIT_SHADERS, m_error) || !kit.write((m_root / "data").string(), m_error))
                return;
                m_level = kit.getQuadsLevelPath();
            }
            m_context.reset(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
            if (m_context == nullptr || !Sdk::EAGLContext::setCurrentContext(m_context.get()))
            {
                fail("no GL context");
                return;
            }
            glGenFramebuffers(1, &m_framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glGenRenderbuffers(1, &m_renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kWidth, kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffer);
            // A depth buffer as the game's layer has one; the loop depth-tests where the engine does.
            glGenRenderbuffers(1, &m_depthbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_depthbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthbuffer);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            {
                fail("no screen frame buffer");
                return;
            }
            setMainFramebuffer(m_framebuffer, kWidth, kHeight);
            setFrameBufferSize(kWidth, kHeight);

            const std::string option = "map=" + m_level;
            ApplicationFramework::setStartupOptionText(option.c_str());
            auto* framework = new ApplicationFramework_iOS();
            AdapterRegistry* registry = AdapterRegistry::createInstance();
            if (registry == nullptr)
            {
                fail("no adapter registry");
                return;
            }
            registry->registerCreator("GFXAdapter_OpenGLES2", [] {
                Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) RecordingAdapter(), true);
            });
            if (bootFramework(framework) == 0 || getRunningFramework() == nullptr || !getRunningFramework()->isReady())
            {
                fail("the engine did not boot");
                return;
            }
            m_booted = true;

            // Played once a frame draws every quad of the level.
            RecordingAdapter::s_quads.clear();
            RecordingAdapter::s_recording = true;
            for (int frame = 0; frame < 600 && RecordingAdapter::s_quads.size() < kQuadCount; ++frame)
            {
                RecordingAdapter::s_quads.clear();
                runFrame();
            }
            RecordingAdapter::s_recording = false;
            if (RecordingAdapter::s_quads.size() != kQuadCount)
            {
                fail("the level does not draw its 1,000 quads (" + std::to_string(RecordingAdapter::s_quads.size()) + ")");
                return;
            }
            for (int frame = 0; frame < kWarmUpFrames; ++frame)
                runFrame();
            m_ready = true;
        }

        ~QuadScene()
        {
            if (m_booted)
                shutdownEngine();
            AdapterRegistry::destroy();
            ApplicationFramework::setStartupOptionText(nullptr);
            if (m_context != nullptr)
            {
                Sdk::EAGLContext::setCurrentContext(m_context.get());
                GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
                glDeleteFramebuffers(1, &m_framebuffer);
                glDeleteRenderbuffers(1, &m_renderbuffer);
                glDeleteRenderbuffers(1, &m_depthbuffer);
                glDeleteFramebuffers(1, &m_sceneFramebuffer);
                glDeleteRenderbuffers(1, &m_sceneDepth);
                glDeleteTextures(1, &m_sceneTexture);
                Sdk::EAGLContext::setCurrentContext(nullptr);
            }
            Sdk::Clock::reset();
            resetDeviceDetection();
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
        }

        /// One display-link frame of the framework, finished on the GPU.
        void runFrame()
        {
            Sdk::Clock::advanceMonotonic(kFramePeriod);
            beginFrame();
            if (updateFrame() != 0)
                afterPresent();
            const auto start = std::chrono::steady_clock::now();
            glFinish();
            m_finishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }

        /// The same quads by hand: the engine's program and texture, one matrix and one strip each;
        /// through a scene target copied to the screen when asked.
        void runLoopFrame(bool throughSceneTarget)
        {
            if (throughSceneTarget)
            {
                glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
                glViewport(0, 0, kWidth, kHeight);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, throughSceneTarget ? m_sceneFramebuffer : m_framebuffer);
            glViewport(0, 0, kWidth, kHeight);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_CULL_FACE);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClearDepthf(1.0f);
            glStencilMask(0xFF);
            glClearStencil(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (throughSceneTarget ? GL_STENCIL_BUFFER_BIT : 0));
            RecordingAdapter::s_state.apply();
            glUseProgram(RecordingAdapter::s_program);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, RecordingAdapter::s_texture);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            const auto& at = RecordingAdapter::s_attributes;
            glEnableVertexAttribArray(GLuint(at[0]));
            glEnableVertexAttribArray(GLuint(at[1]));
            glEnableVertexAttribArray(GLuint(at[3]));
            for (const DrawnQuad& quad : RecordingAdapter::s_quads)
            {
                const auto* base = reinterpret_cast<const uint8_t*>(quad.vertices.data());
                glUniform4fv(m_matrix, 4, quad.worldViewProj.data());
                glVertexAttribPointer(GLuint(at[0]), 3, GL_FLOAT, GL_FALSE, sizeof(VertexPCT), base);
                glVertexAttribPointer(GLuint(at[1]), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexPCT), base + 12);
                glVertexAttribPointer(GLuint(at[3]), 2, GL_FLOAT, GL_FALSE, sizeof(VertexPCT), base + 16);
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            }
            if (throughSceneTarget)
                copySceneToScreen();
            const auto start = std::chrono::steady_clock::now();
            glFinish();
            m_finishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }

        /// The scene texture over the whole screen: the same program, an identity matrix, white.
        void copySceneToScreen()
        {
            static const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            std::array<VertexPCT, 4> corners;
            const float points[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
            for (int i = 0; i < 4; ++i)
            {
                corners[i].m_pos.set(points[i][0], points[i][1], 0.0f);
                corners[i].m_color = 0xFFFFFFFFu;
                corners[i].m_uv = Vec2d(points[i][2], points[i][3]);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glBindTexture(GL_TEXTURE_2D, m_sceneTexture);
            glUniform4fv(m_matrix, 4, identity.data());
            const auto& at = RecordingAdapter::s_attributes;
            const auto* base = reinterpret_cast<const uint8_t*>(corners.data());
            glVertexAttribPointer(GLuint(at[0]), 3, GL_FLOAT, GL_FALSE, sizeof(VertexPCT), base);
            glVertexAttribPointer(GLuint(at[1]), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexPCT), base + 12);
            glVertexAttribPointer(GLuint(at[3]), 2, GL_FLOAT, GL_FALSE, sizeof(VertexPCT), base + 16);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }

        /// Seconds spent in glFinish since the last call: what the rasteriser still had to do.
        double takeFinishSeconds() { return std::exchange(m_finishSeconds, 0.0); }

        /// Before the loop runs: where its program keeps the matrix, and whether its picture is
        /// the engine's (else the pair compares different work).
        bool prepareLoop()
        {
            m_matrix = glGetUniformLocation(RecordingAdapter::s_program, "o_x_C0_xworldViewProj_vs");
            const auto& at = RecordingAdapter::s_attributes;
            if (m_matrix < 0 || at[0] < 0 || at[1] < 0 || at[3] < 0 || RecordingAdapter::s_texture == 0)
            {
                fail("the engine's quad program or texture was not seen");
                return false;
            }
            // The scene target as the engine makes its own: RGBA, linear, clamped, depth and stencil.
            glGenTextures(1, &m_sceneTexture);
            glBindTexture(GL_TEXTURE_2D, m_sceneTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenRenderbuffers(1, &m_sceneDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_sceneDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kWidth, kHeight);
            glGenFramebuffers(1, &m_sceneFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_sceneTexture, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_sceneDepth);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_sceneDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            {
                fail("no scene target for the loop");
                return false;
            }
            runFrame();
            const std::vector<uint8_t> engine = readScreen(m_framebuffer);
            for (const bool throughSceneTarget : {false, true})
            {
                runLoopFrame(throughSceneTarget);
                if (!samePicture(engine, readScreen(m_framebuffer)))
                    return false;
            }
            return true;
        }

        bool samePicture(const std::vector<uint8_t>& engine, const std::vector<uint8_t>& loop)
        {
            size_t differing = 0;
            for (size_t i = 0; i < engine.size(); i += 4)
                for (size_t c = 0; c < 3; ++c)
                    if (std::abs(int(engine[i + c]) - int(loop[i + c])) > 2)
                    {
                        if (std::getenv("TYG_BENCH_DUMP") && differing < 10)
                            std::printf("%zu,%zu engine %d %d %d loop %d %d %d\n", (i / 4) % kWidth, (i / 4) / kWidth, engine[i],
                                        engine[i + 1], engine[i + 2], loop[i], loop[i + 1], loop[i + 2]);
                        ++differing;
                        break;
                    }
            if (differing * 1000 > size_t(kWidth) * kHeight)
            {
                fail(std::to_string(differing) + " pixels of the loop's picture are not the engine's");
                return false;
            }
            return true;
        }

        bool isReady() const { return m_ready; }
        const std::string& getError() const { return m_error; }

        static constexpr size_t kQuadCount = 1000;

    private:
        void fail(const std::string& why)
        {
            if (m_error.empty())
                m_error = why;
            m_ready = false;
        }

        std::filesystem::path m_root;
        std::string m_level;
        std::string m_error;
        std::unique_ptr<Sdk::EAGLContext> m_context;
        GLuint m_framebuffer = 0;
        GLuint m_renderbuffer = 0;
        GLuint m_depthbuffer = 0;
        GLuint m_sceneFramebuffer = 0;
        GLuint m_sceneTexture = 0;
        GLuint m_sceneDepth = 0;
        GLint m_matrix = -1;
        double m_finishSeconds = 0.0;
        bool m_booted = false;
        bool m_ready = false;
    };

    void setCounters(benchmark::State& state, double drawsPerFrame, double finishSeconds)
    {
        state.counters["finish_ms"] = benchmark::Counter(finishSeconds * 1000.0 / double(state.iterations()));
        state.counters["draws_per_frame"] = benchmark::Counter(drawsPerFrame);
        state.counters["quads"] = benchmark::Counter(double(QuadScene::kQuadCount));
        const char* threads = std::getenv("LP_NUM_THREADS");
        state.SetLabel(std::string("LP_NUM_THREADS=") + (threads != nullptr ? threads : "?"));
    }

    void runHandWrittenLoop(benchmark::State& state, bool throughSceneTarget)
    {
        QuadScene scene;
        if (!scene.isReady() || !scene.prepareLoop())
        {
            state.SkipWithError(scene.getError().c_str());
            return;
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            scene.runLoopFrame(throughSceneTarget);
        scene.takeFinishSeconds();
        for (auto _ : state)
            scene.runLoopFrame(throughSceneTarget);
        setCounters(state, double(QuadScene::kQuadCount + (throughSceneTarget ? 1 : 0)), scene.takeFinishSeconds());
    }

    void BM_QuadScene_HandWrittenLoop(benchmark::State& state) { runHandWrittenLoop(state, false); }
    BENCHMARK(BM_QuadScene_HandWrittenLoop)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

    void BM_QuadScene_HandWrittenLoopWithPresent(benchmark::State& state) { runHandWrittenLoop(state, true); }
    BENCHMARK(BM_QuadScene_HandWrittenLoopWithPresent)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

    void BM_QuadScene_EngineFrame(benchmark::State& state)
    {
        QuadScene scene;
        if (!scene.isReady())
        {
            state.SkipWithError(scene.getError().c_str());
            return;
        }
        const uint64_t before = drawCalls();
        scene.takeFinishSeconds();
        for (auto _ : state)
            scene.runFrame();
        setCounters(state, double(drawCalls() - before) / double(state.iterations()), scene.takeFinishSeconds());
        // What one frame sends to GL, by entry point.
        if (std::getenv("TYG_BENCH_DUMP") != nullptr)
        {
            GLCalls::resetCounts();
            scene.runFrame();
            for (uint32_t e = 0; e < static_cast<uint32_t>(GLCalls::Entry::Count); ++e)
                if (GLCalls::getCount(static_cast<GLCalls::Entry>(e)) != 0)
                    std::printf("%s %llu\n", GLCalls::getName(static_cast<GLCalls::Entry>(e)),
                                static_cast<unsigned long long>(GLCalls::getCount(static_cast<GLCalls::Entry>(e))));
        }
    }
    BENCHMARK(BM_QuadScene_EngineFrame)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
    TYG_BENCH_PAIR("BM_QuadScene_EngineFrame/iterations:200", "BM_QuadScene_HandWrittenLoop/iterations:200");
    TYG_BENCH_PAIR("BM_QuadScene_EngineFrame/iterations:200", "BM_QuadScene_HandWrittenLoopWithPresent/iterations:200",
                   "x_present");
}
