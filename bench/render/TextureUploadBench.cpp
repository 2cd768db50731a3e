#include "BenchPairs.h"

#include "../tests/fixtures/CookedTextureWriter.h"
#include "../tests/fixtures/MemoryFileManager.h"
#include "core/thread/ThreadInfo.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Texture.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

// A 1024 x 1024 B, G, R, A texture from its cooked file to a GL texture: open, header and image
// checks, the read into the aligned image, the queue, and the upload at the next frame start.
// The baseline sends the same pixels with one bare glTexImage2D. Both make and delete one GL
// texture per iteration and wait for GL to finish.

namespace
{
    using namespace TYG;

    constexpr uint32_t kSide = 1024;
    constexpr const char* kFile = "bench/texture_1024.tex";

    struct GLScope
    {
        GLScope()
        {
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            context.reset(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
            isReady = context != nullptr && Sdk::EAGLContext::setCurrentContext(context.get());
            ThreadInfo::setGraphicThreadId(getCurrentThreadId());
        }
        ~GLScope()
        {
            ThreadInfo::setGraphicThreadId(0);
            Sdk::EAGLContext::setCurrentContext(nullptr);
        }
        std::unique_ptr<Sdk::EAGLContext> context;
        bool isReady = false;
    };

    std::vector<uint8_t> pixels()
    {
        return Test::makeBgraLevels(kSide, kSide, 1);
    }

    void BM_TextureUpload_BareGLBaseline(benchmark::State& state)
    {
        GLScope gl;
        if (!gl.isReady)
        {
            state.SkipWithError("no GL context");
            return;
        }
        const std::vector<uint8_t> bgra = pixels();
        for (auto _ : state)
        {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bgra.data());
            glFinish();
            glDeleteTextures(1, &name);
        }
    }
    BENCHMARK(BM_TextureUpload_BareGLBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);

    void BM_TextureUpload_CookedFile(benchmark::State& state)
    {
        GLScope gl;
        if (!gl.isReady)
        {
            state.SkipWithError("no GL context");
            return;
        }
        Test::MemoryFileManager files;
        files.put(kFile, Test::makeCookedTexture(Test::CookedTextureFields{}, Test::makeDdsImage(kSide, kSide, 1, "    ", pixels())));
        GFXAdapter_OpenGLES2 adapter;
        for (auto _ : state)
        {
            Texture texture{Path(kFile)};
            if (!texture.tryLoadFile())
            {
                state.SkipWithError("the cooked texture did not load");
                break;
            }
            adapter.processPendingTextureWork();
            glFinish();
            adapter.releaseTexture(&texture);
            adapter.processPendingTextureWork();
        }
    }
    BENCHMARK(BM_TextureUpload_CookedFile)->Unit(benchmark::kMillisecond)->Iterations(20);
    TYG_BENCH_PAIR("BM_TextureUpload_CookedFile/iterations:20", "BM_TextureUpload_BareGLBaseline/iterations:20");
}
