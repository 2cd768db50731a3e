#include "BenchPairs.h"

#include "CookedTextureWriter.h"
#include "../tests/fixtures/MemoryFileManager.h"
#include "core/thread/ThreadInfo.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Texture.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// A 1024 x 1024 B, G, R, A texture from its cooked file to a GL texture: open, header and image
// checks, the read into the aligned image, the queue, and the upload at the next frame start.
// The baseline sends the same pixels with one bare glTexImage2D. Both make and delete one GL
// texture per iteration and wait for GL to finish. The engine side also copies the 4 MB from the
// file into the image buffer that its queue owns: the baseline has its bytes in memory already.

namespace
{
    using namespace TYG;

    constexpr uint32_t kSide = 1024;
    constexpr const char* kFile = "bench/texture_1024.tex";
    // Untimed rounds first, and many rounds: the driver's and the heap's first touches of 4 MB
    // blocks (page faults) otherwise outweigh the copies being measured.
    constexpr int kWarmUps = 30;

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

    // A file over bytes that stay in memory, as the page cache serves a file: opening copies
    // nothing, reading copies what is asked for once.
    class CachedFile : public File
    {
    public:
        explicit CachedFile(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
        using File::read;
        bool read(void* buffer, uint32_t size, uint32_t* countRead) override
        {
            const uint64_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
            const uint32_t count = static_cast<uint32_t>(size < left ? size : left);
            std::memcpy(buffer, m_bytes.data() + m_position, count);
            m_position += count;
            if (countRead != nullptr)
                *countRead = count;
            return count > 0;
        }
        uint64_t getLength() override { return m_bytes.size(); }
        uint64_t seek(int64_t offset, uint16_t origin) override
        {
            if (origin == kSeekBegin)
                m_position = static_cast<uint64_t>(offset);
            return m_position;
        }

    private:
        const std::vector<uint8_t>& m_bytes;
        uint64_t m_position = 0;
    };

    class CachedFileManager : public Test::MemoryFileManager
    {
    public:
        explicit CachedFileManager(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
        File* openFile(const Path&, uint32_t) override { return new CachedFile(m_bytes); }
        void closeFile(File* file) override { delete file; }

    private:
        std::vector<uint8_t> m_bytes;
    };

    // One context for both sides: a second context of the same driver starts from other state.
    GLScope& glScope()
    {
        static GLScope s_scope;
        return s_scope;
    }

    std::vector<uint8_t> pixels()
    {
        return TYG::DataKit::makeBgraLevels(kSide, kSide, 1);
    }

    void BM_TextureUpload_BareGLBaseline(benchmark::State& state)
    {
        if (!glScope().isReady)
        {
            state.SkipWithError("no GL context");
            return;
        }
        const std::vector<uint8_t> source = pixels();
        // The same 8192-byte alignment as the engine's image buffers.
        std::unique_ptr<uint8_t, decltype(&std::free)> bgra(
            static_cast<uint8_t*>(std::aligned_alloc(8192, source.size())), &std::free);
        std::memcpy(bgra.get(), source.data(), source.size());
        auto upload = [&] {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            // As the engine makes a one-level texture: without mipmaps the driver may keep one level.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bgra.get());
            glFinish();
            glDeleteTextures(1, &name);
        };
        for (int i = 0; i < kWarmUps; ++i)
            upload();
        for (auto _ : state)
            upload();
    }
    BENCHMARK(BM_TextureUpload_BareGLBaseline)->Unit(benchmark::kMillisecond)->Iterations(200);

    void BM_TextureUpload_CookedFile(benchmark::State& state)
    {
        if (!glScope().isReady)
        {
            state.SkipWithError("no GL context");
            return;
        }
        CachedFileManager files(
            TYG::DataKit::makeCookedTexture(TYG::DataKit::CookedTextureFields{}, TYG::DataKit::makeDdsImage(kSide, kSide, 1, "    ", pixels())));
        GFXAdapter_OpenGLES2 adapter;
        auto load = [&] {
            Texture texture{Path(kFile)};
            if (!texture.tryLoadFile())
                return false;
            adapter.processPendingTextureWork();
            glFinish();
            adapter.releaseTexture(&texture);
            adapter.processPendingTextureWork();
            return true;
        };
        for (int i = 0; i < kWarmUps; ++i)
            load();
        for (auto _ : state)
        {
            if (!load())
            {
                state.SkipWithError("the cooked texture did not load");
                break;
            }
        }

    }
    BENCHMARK(BM_TextureUpload_CookedFile)->Unit(benchmark::kMillisecond)->Iterations(200);
    TYG_BENCH_PAIR("BM_TextureUpload_CookedFile/iterations:200", "BM_TextureUpload_BareGLBaseline/iterations:200");
}
