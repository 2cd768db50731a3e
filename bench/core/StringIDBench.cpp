#include "BenchPairs.h"
#include "core/string/CRC.h"
#include "core/string/StringID.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
    // Names of the lengths the engine hashes: class names, paths, bone and event names.
    const std::vector<std::string>& names()
    {
        static const std::vector<std::string> s_names = {
            "Actor",
            "Frise",
            "AnimLightComponent",
            "PhysComponent",
            "world/maps/ep1/level_03/level_03.isc",
            "enginedata/common.alias8",
            "B_Spine_01",
            "Event_Trigger_OnEnter",
            "sound/music/theme_main_loop.wav",
            "L_Hand",
            "TemplateActor",
            "MapList.metapreload",
        };
        return s_names;
    }

    int64_t totalBytes()
    {
        int64_t bytes = 0;
        for (const std::string& name : names())
            bytes += static_cast<int64_t>(name.size());
        return bytes;
    }

    // Floor: one multiply-add per byte after the same case folding as the name hash
    // (ASCII letters upper-cased, bytes read as signed), with no mixing.
    void BM_NameHash_FoldingByteLoop(benchmark::State& state)
    {
        const std::vector<std::string>& list = names();
        for (auto _ : state)
        {
            for (const std::string& name : list)
            {
                uint32_t h = 0;
                for (char c : name)
                {
                    signed char s = static_cast<signed char>(c);
                    if (s >= 'a' && s <= 'z')
                        s = static_cast<signed char>(s - ('a' - 'A'));
                    h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(s));
                }
                benchmark::DoNotOptimize(h);
            }
        }
        state.SetBytesProcessed(state.iterations() * totalBytes());
    }
    BENCHMARK(BM_NameHash_FoldingByteLoop);

    void BM_NameHash_StringID(benchmark::State& state)
    {
        const std::vector<std::string>& list = names();
        for (auto _ : state)
        {
            for (const std::string& name : list)
            {
                TYG::StringID id(name.data(), static_cast<uint32_t>(name.size()));
                benchmark::DoNotOptimize(id);
            }
        }
        state.SetBytesProcessed(state.iterations() * totalBytes());
    }
    BENCHMARK(BM_NameHash_StringID);
    TYG_BENCH_PAIR("BM_NameHash_StringID", "BM_NameHash_FoldingByteLoop");

    const std::vector<unsigned char>& megabyte()
    {
        static const std::vector<unsigned char> s_bytes = [] {
            std::vector<unsigned char> bytes(1u << 20);
            uint32_t x = 0x12345678u;
            for (unsigned char& b : bytes)
            {
                x = x * 1664525u + 1013904223u;
                b = static_cast<unsigned char>(x >> 24);
            }
            return bytes;
        }();
        return s_bytes;
    }

    // zlib's CRC-32: the same polynomial, bit-reflected, over the same bytes.
    void BM_Crc32_1MiB_Zlib(benchmark::State& state)
    {
        const std::vector<unsigned char>& bytes = megabyte();
        for (auto _ : state)
            benchmark::DoNotOptimize(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    }
    BENCHMARK(BM_Crc32_1MiB_Zlib);

    void BM_Crc32_1MiB_TYG(benchmark::State& state)
    {
        const std::vector<unsigned char>& bytes = megabyte();
        for (auto _ : state)
            benchmark::DoNotOptimize(TYG::CRC::compute32(bytes.data(), static_cast<int32_t>(bytes.size())));
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    }
    BENCHMARK(BM_Crc32_1MiB_TYG);
    TYG_BENCH_PAIR("BM_Crc32_1MiB_TYG", "BM_Crc32_1MiB_Zlib");
}
