#include "BenchPairs.h"

#include "../tests/fixtures/MemoryFileManager.h"
#include "ShaderPacker.h"
#include "core/thread/ThreadInfo.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter_shaderManager.h"
#include "render/VertexFormats.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "render/gles2/GLCalls.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// One textured quad (triangle strip, client-memory vertices) drawn 10,000 times: through
// DrawPrimitive (variant choice, state cache, constants, program and streams), against the
// calls a hand-written draw of the same program needs, the same calls the engine sends: the
// array buffer, the matrix, the three attribute pointers and the draw. On llvmpipe the first
// side measured in a process runs slower whichever it is (about 1.8 us a draw against 0.5 us
// later): compare the sides with --benchmark_repetitions and look past the first. CPU time per draw; GL finishes outside the timing.

namespace
{
    using namespace TYG;

    constexpr int kDraws = 10000;
    constexpr int kSide = 64;
    // Untimed first draws: the driver builds its per-state code and grows its buffers over the
    // first thousands, which would otherwise land on whichever side runs first.
    constexpr int kWarmUps = 1000;

    struct GLScope
    {
        GLScope()
        {
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            context.reset(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
            isReady = context != nullptr && Sdk::EAGLContext::setCurrentContext(context.get());
            ThreadInfo::setGraphicThreadId(getCurrentThreadId());
            if (!isReady)
                return;
            // A small target, so the rasteriser's share stays small beside the CPU work measured.
            glGenRenderbuffers(1, &renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, kSide, kSide);
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
            glViewport(0, 0, kSide, kSide);
            const uint8_t texel[4] = {255, 255, 255, 255};
            glGenTextures(1, &texture);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        }
        ~GLScope()
        {
            ThreadInfo::setGraphicThreadId(0);
            Sdk::EAGLContext::setCurrentContext(nullptr);
        }
        std::unique_ptr<Sdk::EAGLContext> context;
        GLuint renderbuffer = 0;
        GLuint framebuffer = 0;
        GLuint texture = 0;
        bool isReady = false;
    };

    GLScope& glScope()
    {
        static GLScope s_scope;
        return s_scope;
    }

    // The datakit's sample group, textured variant (define bit 0), current on the adapter.
    bool makeTexturedGroupCurrent(GFXAdapter_OpenGLES2& adapter)
    {
        DataKit::ShaderPackGroup description;
        std::string error;
        std::vector<uint8_t> bytes;
        if (!DataKit::ShaderPacker::readDescription(std::string(TYG_DATAKIT_SHADERS) + "/test.fx", description, error)
            || !DataKit::ShaderPacker::pack(description, bytes, error))
            return false;
        Test::MemoryFileManager files;
        files.put("EngineData/Shaders_dev/compiled/ios/test.fx.fxb", bytes);
        GFXAdapter_shaderManager& manager = adapter.getShaderManager();
        if (!manager.loadShaderGroup(String8("test.fx")))
            return false;
        adapter.setShaderGroup(manager.findShaderGroup("test.fx"), 0, 0, 1, 1);
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        adapter.setPixelShaderConstantF(0, white, 1);
        adapter.setVertexFormat(7);
        return true;
    }

    std::array<VertexPCT, 4> quad()
    {
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
        std::array<VertexPCT, 4> vertices;
        for (int i = 0; i < 4; ++i)
        {
            vertices[i].m_pos.set(corners[i][0], corners[i][1], 0.0f);
            vertices[i].m_color = 0xFFFFFFFFu;
            vertices[i].m_uv = Vec2d(corners[i][0] + 0.5f, corners[i][1] + 0.5f);
        }
        return vertices;
    }

    void BM_DrawPrimitive_HandWrittenGL(benchmark::State& state)
    {
        if (!glScope().isReady)
        {
            state.SkipWithError("no GL context");
            return;
        }
        // The engine links the program; the hand-written side then drives it alone.
        auto adapter = std::make_unique<GFXAdapter_OpenGLES2>();
        const std::array<VertexPCT, 4> vertices = quad();
        DrawCallContext context(nullptr);
        if (!makeTexturedGroupCurrent(*adapter) || (adapter->DrawPrimitive(context, 5, vertices.data(), 4),
                                                    adapter->getCurrentProgram() == nullptr))
        {
            state.SkipWithError("the sample group did not draw");
            return;
        }
        const GLuint program = adapter->getCurrentProgram()->glProgram;
        const int32_t* locations = adapter->getCurrentProgram()->attributeLocations;
        const GLint matrix = glGetUniformLocation(program, "o_x_C0_xworldViewProj_vs");
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const auto* base = reinterpret_cast<const uint8_t*>(vertices.data());
        glUseProgram(program);
        auto draw = [&] {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glUniform4fv(matrix, 4, identity);
            glVertexAttribPointer(locations[0], 3, GL_FLOAT, GL_FALSE, sizeof(VertexPCT), base);
            glVertexAttribPointer(locations[1], 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexPCT), base + 12);
            glVertexAttribPointer(locations[3], 2, GL_FLOAT, GL_FALSE, sizeof(VertexPCT), base + 16);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        };
        for (int i = 0; i < kWarmUps; ++i)
            draw();
        glFinish();
        for (auto _ : state)
            draw();
        glFinish();
        adapter.reset();
    }
    BENCHMARK(BM_DrawPrimitive_HandWrittenGL)->Unit(benchmark::kMicrosecond)->Iterations(kDraws);

    void BM_DrawPrimitive_Engine(benchmark::State& state)
    {
        if (!glScope().isReady)
        {
            state.SkipWithError("no GL context");
            return;
        }
        auto adapter = std::make_unique<GFXAdapter_OpenGLES2>();
        if (!makeTexturedGroupCurrent(*adapter))
        {
            state.SkipWithError("the sample group did not load");
            return;
        }
        const std::array<VertexPCT, 4> vertices = quad();
        DrawCallContext context(nullptr);
        for (int i = 0; i < kWarmUps; ++i)
            adapter->DrawPrimitive(context, 5, vertices.data(), 4);
        glFinish();
        GLCalls::resetCounts();
        for (auto _ : state)
            adapter->DrawPrimitive(context, 5, vertices.data(), 4);
        glFinish();
        // A refused draw would be cheap: the pair means nothing unless every draw reached GL.
        if (GLCalls::getCount(GLCalls::Entry::glDrawArrays) != static_cast<uint64_t>(state.iterations()))
            state.SkipWithError("not every draw reached GL");
        if (std::getenv("TYG_BENCH_DUMP"))
            for (uint32_t e = 0; e < static_cast<uint32_t>(GLCalls::Entry::Count); ++e)
                if (GLCalls::getCount(static_cast<GLCalls::Entry>(e)) != 0)
                    std::printf("%s %llu\n", GLCalls::getName(static_cast<GLCalls::Entry>(e)),
                                static_cast<unsigned long long>(GLCalls::getCount(static_cast<GLCalls::Entry>(e))));
        adapter.reset();
    }
    BENCHMARK(BM_DrawPrimitive_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kDraws);
    TYG_BENCH_PAIR("BM_DrawPrimitive_Engine/iterations:10000", "BM_DrawPrimitive_HandWrittenGL/iterations:10000");
}
