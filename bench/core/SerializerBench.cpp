#include "../../tests/fixtures/SerializerSample.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Reading a 10 MB binary archive of sample objects against a plain memcpy of the same bytes:
// the gap is the price of the field-by-field visitor (one virtual call per field, bounds-checked
// big-endian reads, allocations of vectors, maps, strings and factory objects).

namespace
{
    using namespace TYG;
    using namespace TYG::Fixtures;

    constexpr uint32_t kTargetBytes = 10u << 20;

    struct SampleArchive
    {
        std::vector<unsigned char> bytes;
        uint32_t objects = 0;
    };

    // Samples written one after another behind one data version, until 10 MB.
    const SampleArchive& sampleArchive()
    {
        static const SampleArchive s_archive = [] {
            prepareSampleThread();
            SampleArchive out;
            ArchiveMemory archive(false);
            CSerializerObjectBinary writer;
            writer.setFactory(&sampleFactory());
            writer.Init(&archive, false);
            while (archive.getSize() < kTargetBytes)
            {
                SerializerSample sample;
                fillSample(sample, out.objects);
                sample.Serialize(&writer, 0x80);
                ++out.objects;
            }
            out.bytes.assign(archive.getData(), archive.getData() + archive.getSize());
            return out;
        }();
        return s_archive;
    }

    void BM_SerializerRead10MB_Binary(benchmark::State& state)
    {
        const SampleArchive& source = sampleArchive();
        ArchiveMemory archive(source.bytes.data(), uint32_t(source.bytes.size()));
        for (auto _ : state)
        {
            archive.rewindForReading();
            CSerializerObjectBinary reader;
            reader.setFactory(&sampleFactory());
            reader.Init(&archive, false);
            for (uint32_t i = 0; i < source.objects; ++i)
            {
                SerializerSample sample;
                sample.Serialize(&reader, 0x40);
                benchmark::DoNotOptimize(sample.u32);
            }
            if (reader.hasError())
                state.SkipWithError("the archive did not read back");
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.bytes.size()));
    }
    BENCHMARK(BM_SerializerRead10MB_Binary)->Unit(benchmark::kMillisecond);

    void BM_SerializerRead10MB_Memcpy(benchmark::State& state)
    {
        const SampleArchive& source = sampleArchive();
        std::vector<unsigned char> target(source.bytes.size());
        for (auto _ : state)
        {
            std::memcpy(target.data(), source.bytes.data(), source.bytes.size());
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.bytes.size()));
    }
    BENCHMARK(BM_SerializerRead10MB_Memcpy)->Unit(benchmark::kMillisecond);
}
