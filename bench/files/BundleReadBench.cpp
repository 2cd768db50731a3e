#include "BundleWriter.h"
#include "MemoryFileManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/SharableBundleHeader.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// Reading every file of a compressed bundle through the bundle file, its read-ahead ring
// and the packed files, against zlib's uncompress of the same entries already in memory:
// the gap is the price of the file reads, the copies and the per-file objects.

namespace
{
    using namespace TYG;
    using TYG::DataKit::Bytes;

    constexpr int kFileCount = 300;

    /// Bundle files live in a temp folder: paths resolve there.
    class BenchFileManager : public Test::MemoryFileManager
    {
    public:
        explicit BenchFileManager(const std::string& root) : m_root(root) {}
        bool resolvePlatformPath(const Path& path, String8& out) override
        {
            String8 text;
            path.getString(text);
            out = String8((m_root + text.cStr()).c_str());
            return true;
        }

    private:
        std::string m_root;
    };

    struct BenchBundle
    {
        std::string root;
        std::vector<std::string> paths;
        std::vector<Bytes> stored; // the zlib streams, as the bundle holds them
        std::vector<uint32_t> plainSizes;
        uint64_t plainBytes = 0;
    };

    // Text-like content of mixed sizes (1 KiB to 96 KiB), compressed about three to one.
    const BenchBundle& benchBundle()
    {
        static const BenchBundle s_bundle = [] {
            if (ThreadInfo::getThreadEngineIndex() != 0)
                ThreadInfo::registerThreadEngineIndex(0);
            String8::createPool();
            BenchBundle out;
            char pattern[] = "/tmp/tyg_bundlebench_XXXXXX";
            if (mkdtemp(pattern) == nullptr)
                std::abort();
            out.root = std::string(pattern) + "/";
            std::mt19937 random(42);
            TYG::DataKit::BundleWriter writer;
            TYG::DataKit::BundleWriter::FileOptions options;
            options.compress = true;
            for (int i = 0; i < kFileCount; ++i)
            {
                Bytes plain(1024 + random() % (95 * 1024));
                for (size_t k = 0; k < plain.size(); ++k)
                    plain[k] = static_cast<uint8_t>('a' + (random() % 4 == 0 ? random() % 26 : (k / 5) % 26));
                out.paths.push_back("bench/file" + std::to_string(i) + ".isc.ckd");
                out.stored.push_back(TYG::DataKit::zlibCompress(plain));
                out.plainSizes.push_back(static_cast<uint32_t>(plain.size()));
                out.plainBytes += plain.size();
                writer.addFile(out.paths.back(), plain, options);
            }
            if (!TYG::DataKit::writeHostFile(out.root + "bench_ios.ipk", writer.build()))
                std::abort();
            // The bundle record is gone by exit time: the handler keeps its own copy of the folder.
            static std::string* s_root = new std::string(out.root);
            std::atexit([] {
                ::unlink((*s_root + "bench_ios.ipk").c_str());
                ::rmdir(s_root->c_str());
            });
            return out;
        }();
        return s_bundle;
    }

    void BM_BundleReadAllCompressed(benchmark::State& state)
    {
        const BenchBundle& source = benchBundle();
        BenchFileManager manager(source.root);
        std::vector<Path> paths;
        for (const std::string& path : source.paths)
            paths.push_back(Path(path.c_str()));
        SharableBundleHeader header;
        BundleFile bundle;
        if (!bundle.open(Path("bench_ios.ipk"), BundleFile::kModeStreamed, &header, true, nullptr))
        {
            state.SkipWithError("bundle did not open");
            return;
        }
        for (auto _ : state)
        {
            for (const Path& path : paths)
            {
                Filepack* file = bundle.openFilepack(path, false);
                ArchiveMemory archive(true);
                if (file == nullptr || !file->readAll(archive))
                    state.SkipWithError("read failed");
                benchmark::DoNotOptimize(archive.getData());
                delete file;
            }
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.plainBytes));
    }
    BENCHMARK(BM_BundleReadAllCompressed)->Unit(benchmark::kMillisecond);

    void BM_ZlibUncompressFromMemory(benchmark::State& state)
    {
        const BenchBundle& source = benchBundle();
        Bytes plain(96 * 1024);
        for (auto _ : state)
        {
            for (size_t i = 0; i < source.stored.size(); ++i)
            {
                uLongf length = source.plainSizes[i];
                if (::uncompress(plain.data(), &length, source.stored[i].data(), source.stored[i].size()) != Z_OK)
                    state.SkipWithError("inflate failed");
                benchmark::DoNotOptimize(plain.data());
            }
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.plainBytes));
    }
    BENCHMARK(BM_ZlibUncompressFromMemory)->Unit(benchmark::kMillisecond);
}
