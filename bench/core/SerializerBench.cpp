#include "../../tests/fixtures/SerializerSample.h"
#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// Reading a 10 MB binary archive of sample objects, against a reader written by hand for the
// sample's classes (same bytes, same objects, same allocations, no visitor) and against a plain
// memcpy of the same bytes, the floor. The gap to the hand-written reader is the price of the
// field-by-field visitor.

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

    // Big-endian reads of the sample's stream straight into its fields. Each read checks the
    // bytes left once; a short stream fails the whole pass.
    class HandReader
    {
    public:
        HandReader(const unsigned char* data, size_t size) : m_at(data), m_end(data + size) {}

        bool hasFailed() const { return m_failed; }

        uint32_t u32()
        {
            uint32_t word = 0;
            if (take(4))
            {
                std::memcpy(&word, m_at - 4, 4);
                word = __builtin_bswap32(word);
            }
            return word;
        }
        uint16_t u16()
        {
            uint16_t half = 0;
            if (take(2))
            {
                std::memcpy(&half, m_at - 2, 2);
                half = __builtin_bswap16(half);
            }
            return half;
        }
        uint8_t u8() { return take(1) ? m_at[-1] : 0; }
        uint64_t u64()
        {
            uint64_t wide = 0;
            if (take(8))
            {
                std::memcpy(&wide, m_at - 8, 8);
                wide = __builtin_bswap64(wide);
            }
            return wide;
        }
        float f32() { return std::bit_cast<float>(u32()); }
        double f64() { return std::bit_cast<double>(u64()); }

        void string(String8& text)
        {
            const uint32_t length = u32();
            if (length == 0 || !take(length))
            {
                text.clear();
                return;
            }
            text.setText(reinterpret_cast<const char*>(m_at - length), length);
        }

        // A stored text into a zero-terminated buffer of capacity + 1 bytes.
        void storedText(char* buffer, uint32_t capacity)
        {
            const uint32_t length = u32();
            buffer[0] = 0;
            if (length > capacity || !take(length))
            {
                m_failed = true;
                return;
            }
            std::memcpy(buffer, m_at - length, length);
            buffer[length] = 0;
        }

        void path(Path& value)
        {
            char directory[Path::kTextBufferSize];
            char name[Path::kCopiedNameBytes];
            storedText(directory, Path::kMaxTextLength);
            storedText(name, Path::kMaxNameLength);
            const uint32_t id = u32();
            const uint32_t flags = u32();
            if (m_failed)
                value.clear();
            else
                value.assignStored(directory, name, id, flags);
        }

        // A class id and, for a known class, a new object of it; null for the invalid id.
        SampleLeaf* createLeaf(const ObjectFactory& factory)
        {
            const uint32_t id = u32();
            if (id == StringID::kInvalidValue || m_failed)
                return nullptr;
            const ObjectFactory::ClassInfo* info = factory.GetClassInfo(id);
            if (info == nullptr || info->createFunction == nullptr)
            {
                m_failed = true;
                return nullptr;
            }
            return static_cast<SampleLeaf*>(info->createFunction());
        }

        void leafFields(SampleLeaf& leaf, const ObjectFactory& factory)
        {
            leaf.value = u32();
            string(leaf.name);
            const uint32_t id = leaf.GetObjectClassCRC();
            if (id == SampleLeafWide::GetClassCRCStatic())
            {
                SampleLeafWide& wide = static_cast<SampleLeafWide&>(leaf);
                for (float& lane : wide.lanes)
                    lane = f32();
                const uint32_t n = u32();
                for (uint32_t i = 0; i < n && !m_failed; ++i)
                {
                    const StringID key(u32());
                    string(wide.labels[key]);
                }
            }
            else if (id == SampleBranch::GetClassCRCStatic())
            {
                SampleBranch& branch = static_cast<SampleBranch&>(leaf);
                leafVector(branch.children, factory);
            }
        }

        SampleLeaf* leaf(const ObjectFactory& factory)
        {
            SampleLeaf* created = createLeaf(factory);
            if (created != nullptr)
                leafFields(*created, factory);
            return created;
        }

        void leafVector(vector<SampleLeaf*>& leaves, const ObjectFactory& factory)
        {
            const uint32_t n = u32();
            if (n > remaining() / 4 || !leaves.resize(n))
            {
                m_failed = true;
                return;
            }
            uint32_t kept = 0;
            for (uint32_t i = 0; i < n && !m_failed; ++i)
            {
                if (SampleLeaf* created = leaf(factory))
                    leaves[kept++] = created;
            }
            leaves.resize(kept);
        }

        void sample(SerializerSample& o, const ObjectFactory& factory)
        {
            o.i8 = int8_t(u8());
            o.u8 = u8();
            o.i16 = int16_t(u16());
            o.u16 = u16();
            o.i32 = int32_t(u32());
            o.u32 = u32();
            o.u64 = u64();
            o.f32 = f32();
            o.f64 = f64();
            o.flag = u32() != 0;
            o.v2.x() = f32();
            o.v2.y() = f32();
            o.v3.x() = f32();
            o.v3.y() = f32();
            o.v3.z() = f32();
            float* cells = o.matrix.data();
            for (int i = 0; i < 16; ++i)
                cells[i] = f32();
            o.color.b = f32();
            o.color.g = f32();
            o.color.r = f32();
            o.color.a = f32();
            const uint32_t packed = u32();
            o.packed.setFromU32((packed & 0xFF00FF00u) | ((packed & 0xFFu) << 16) | ((packed >> 16) & 0xFFu));
            string(o.text);
            o.angle.SetRadians(f32());
            path(o.path);
            path(o.pathRef);
            o.volume.setValue(f32());
            o.localized.setLocId(LocalisationId(int32_t(u32())));
            Path defaultPath;
            path(defaultPath);
            o.localized.setDefaultPath(defaultPath);
            o.sid = StringID(u32());
            o.mode = SampleMode(int32_t(u32()));
            o.ref.setValue(u32());

            uint32_t n = u32();
            if (n > remaining() / 4 || !o.values.resize(n))
                return fail();
            for (uint32_t i = 0; i < n; ++i)
                o.values[i] = u32();

            n = u32();
            if (n > remaining() || !o.records.resize(n))
                return fail();
            for (uint32_t i = 0; i < n; ++i)
            {
                o.records[i].a = int32_t(u32());
                string(o.records[i].b);
            }

            n = u32();
            if (n > remaining() / 4 || !o.names.resize(n))
                return fail();
            for (uint32_t i = 0; i < n; ++i)
                string(o.names[i]);

            n = u32();
            for (uint32_t i = 0; i < n && !m_failed; ++i)
            {
                const StringID key(u32());
                o.table[key] = int32_t(u32());
            }

            n = u32();
            for (uint32_t i = 0; i < n && !m_failed; ++i)
            {
                SampleLeaf* created = createLeaf(factory);
                const StringID key(u32());
                if (created != nullptr)
                    leafFields(*created, factory);
                o.byName[key] = created;
            }

            o.leaf = leaf(factory);
            o.none = leaf(factory);
            leafVector(o.leaves, factory);
            if (u32() != 0)
            {
                o.optional = new (MemoryId::ID_FACTORY) SampleRecord;
                o.optional->a = int32_t(u32());
                string(o.optional->b);
            }
            o.tree = leaf(factory);
            o.loadOnly = u32();
        }

    private:
        size_t remaining() const { return size_t(m_end - m_at); }
        void fail() { m_failed = true; }
        bool take(size_t n)
        {
            if (m_failed || n > remaining())
            {
                m_failed = true;
                return false;
            }
            m_at += n;
            return true;
        }

        const unsigned char* m_at;
        const unsigned char* m_end;
        bool m_failed = false;
    };

    void BM_SerializerRead10MB_HandWritten(benchmark::State& state)
    {
        const SampleArchive& source = sampleArchive();
        ArchiveMemory archive(source.bytes.data(), uint32_t(source.bytes.size()));
        const ObjectFactory& factory = sampleFactory();
        for (auto _ : state)
        {
            HandReader reader(archive.getData(), archive.getSize());
            const uint32_t dataVersion = reader.u32();
            benchmark::DoNotOptimize(dataVersion);
            for (uint32_t i = 0; i < source.objects; ++i)
            {
                SerializerSample sample;
                reader.sample(sample, factory);
                benchmark::DoNotOptimize(sample.u32);
            }
            if (reader.hasFailed())
                state.SkipWithError("the archive did not read back");
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.bytes.size()));
    }
    BENCHMARK(BM_SerializerRead10MB_HandWritten)->Unit(benchmark::kMillisecond);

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
    TYG_BENCH_PAIR("BM_SerializerRead10MB_Binary", "BM_SerializerRead10MB_HandWritten");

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
