#include "core/serialize/CSerializerObjectBinary.h"

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/Map.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/ColorInteger.h"
#include "core/math/Matrix44.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/math/Volume.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/LocalizedPath.h"
#include "files/path/Path.h"
#include "files/path/PathRef.h"
#include "files/path/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
    using namespace TYG;

    // Expected stream bytes, built big-endian.
    struct Bytes
    {
        std::vector<unsigned char> b;
        Bytes& u8(uint8_t v)
        {
            b.push_back(v);
            return *this;
        }
        Bytes& u16(uint16_t v) { return u8(uint8_t(v >> 8)).u8(uint8_t(v)); }
        Bytes& u32(uint32_t v) { return u16(uint16_t(v >> 16)).u16(uint16_t(v)); }
        Bytes& u64(uint64_t v) { return u32(uint32_t(v >> 32)).u32(uint32_t(v)); }
        Bytes& f32(float f)
        {
            uint32_t v;
            std::memcpy(&v, &f, 4);
            return u32(v);
        }
        Bytes& f64(double d)
        {
            uint64_t v;
            std::memcpy(&v, &d, 8);
            return u64(v);
        }
        Bytes& text(const char* s)
        {
            const uint32_t n = uint32_t(std::strlen(s));
            u32(n);
            for (uint32_t i = 0; i < n; ++i)
                u8(uint8_t(s[i]));
            return *this;
        }
    };

    class SerialLeaf : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SerialLeaf, IRTTIObject)
        uint32_t value = 0;
        void SerializeImpl(CSerializerObject* s, uint32_t) override { s->serializeU32(nullptr, value); }
    };

    class SerialLeafWide : public SerialLeaf
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SerialLeafWide, SerialLeaf)
        float extra = 0.0f;
        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->openBaseClass("SerialLeaf", flags);
            SerialLeaf::SerializeImpl(s, flags);
            s->closeBaseClass("SerialLeaf", flags);
            s->serializeF32(nullptr, extra);
        }
    };

    // A leaf holding leaves: objects nested one group per level.
    class SerialBranch : public SerialLeaf
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SerialBranch, SerialLeaf)

    public:
        SerialBranch() = default;
        SerialBranch(const SerialBranch&) = delete;
        ~SerialBranch() override
        {
            for (uint64_t i = 0; i < children.size(); ++i)
                delete children[i];
        }
        vector<SerialLeaf*> children;
        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            SerialLeaf::SerializeImpl(s, flags);
            s->Serialize(nullptr, children, nullptr, flags);
        }
    };

    // Registered, but no SerialLeaf: a stream naming it for a SerialLeaf field is malformed.
    class SerialStranger : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SerialStranger, IRTTIObject)
        uint64_t big = 0;
        void SerializeImpl(CSerializerObject* s, uint32_t) override { s->serializeU64(nullptr, big); }
    };

    struct Record
    {
        int32_t a = 0;
        String8 b;
        void Serialize(CSerializerObject* s, uint32_t)
        {
            s->beginStruct(nullptr, 0);
            if (s->OpenObjectGroup(nullptr, this, 0))
            {
                s->serializeI32(nullptr, a);
                s->serializeString8(nullptr, b);
                s->CloseObjectGroup<Record>();
            }
            s->endStruct(nullptr, 0);
        }
        bool operator==(const Record& o) const { return a == o.a && b == o.b; }
    };

    enum class Mode : int32_t
    {
        Off = 0,
        Fast = 7,
    };

    // A field of every kind the visitor has.
    class SerialAll : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SerialAll, IRTTIObject)
        SerialAll() = default;
        SerialAll(const SerialAll&) = delete;
        ~SerialAll() override
        {
            delete leaf;
            delete none;
            delete optional;
            for (uint64_t i = 0; i < leaves.size(); ++i)
                delete leaves[i];
        }

        int8_t i8 = 0;
        uint8_t u8 = 0;
        int16_t i16 = 0;
        uint16_t u16 = 0;
        int32_t i32 = 0;
        uint32_t u32 = 0;
        uint64_t u64 = 0;
        float f32 = 0.0f;
        double f64 = 0.0;
        bool flag = false;
        Vec2d v2;
        Vec3d v3;
        simd_tyg::Matrix44 matrix;
        Color color;
        ColorInteger packed;
        String8 text;
        Angle angle;
        Path path;
        StringID sid;
        Mode mode = Mode::Off;
        ObjectRef ref;
        vector<uint32_t> values;
        vector<Record> records;
        map<StringID, int32_t> table;
        SerialLeaf* leaf = nullptr;
        SerialLeaf* none = nullptr;
        vector<SerialLeaf*> leaves;
        Record* optional = nullptr;
        uint32_t loadOnly = 0;    // under mask 0x400: binary load and save passes only
        uint32_t neverBinary = 0; // under mask 0x200: never in a binary stream

        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->serializeI8(nullptr, i8);
            s->serializeU8(nullptr, u8);
            s->serializeI16(nullptr, i16);
            s->serializeU16(nullptr, u16);
            s->serializeI32(nullptr, i32);
            s->serializeU32(nullptr, u32);
            s->serializeU64(nullptr, u64);
            s->serializeF32(nullptr, f32);
            s->serializeF64(nullptr, f64);
            s->serializeBool(nullptr, flag);
            s->serializeVec2d(nullptr, v2);
            s->serializeVec3d(nullptr, v3);
            s->serializeMatrix44(nullptr, matrix);
            s->serializeColor(nullptr, color);
            s->serializeColorInteger(nullptr, packed);
            s->serializeString8(nullptr, text);
            s->serializeAngle(nullptr, angle);
            s->serializePath(nullptr, path);
            s->serializeStringID(nullptr, sid);
            s->SerializeField(nullptr, mode);
            s->serializeObjectRef(nullptr, ref);
            s->Serialize(nullptr, values);
            s->Serialize(nullptr, records, flags);
            s->Serialize(nullptr, table, flags);
            s->SerializeObject(nullptr, leaf, nullptr, flags);
            s->SerializeObject(nullptr, none, nullptr, flags);
            s->Serialize(nullptr, leaves, nullptr, flags);
            s->SerializeObject(nullptr, optional, flags);
            if (s->isFlagged(flags, 0x400))
                s->serializeU32(nullptr, loadOnly);
            s->closeFlagBlock();
            if (s->isFlagged(flags, 0x200))
                s->serializeU32(nullptr, neverBinary);
            s->closeFlagBlock();
        }
    };

    ObjectFactory& testFactory()
    {
        static ObjectFactory* factory = [] {
            ObjectFactory* f = new ObjectFactory(String8("serialTestFactory"));
            f->RegisterObject<SerialLeaf>(SerialLeaf::GetClassCRCStatic());
            f->RegisterObject<SerialLeafWide>(SerialLeafWide::GetClassCRCStatic());
            f->RegisterObject<SerialStranger>(SerialStranger::GetClassCRCStatic());
            f->RegisterObject<SerialBranch>(SerialBranch::GetClassCRCStatic());
            f->RegisterObject<SerialAll>(SerialAll::GetClassCRCStatic());
            return f;
        }();
        return *factory;
    }

    void fill(SerialAll& o)
    {
        o.i8 = -2;
        o.u8 = 0xAB;
        o.i16 = -3;
        o.u16 = 0x1234;
        o.i32 = -5;
        o.u32 = 0xDEADBEEF;
        o.u64 = 0x0102030405060708ull;
        o.f32 = 1.5f;
        o.f64 = -0.25;
        o.flag = true;
        o.v2 = Vec2d(1.0f, 2.0f);
        o.v3 = Vec3d(3.0f, 4.0f, 5.0f);
        o.matrix.set(3, 0, 9.0f);
        o.color.r = 1.0f;
        o.color.g = 0.5f;
        o.color.b = 0.25f;
        o.color.a = 1.0f;
        o.packed = ColorInteger(0xFF336699u); // alpha FF, blue 33, green 66, red 99
        o.text = "hi";
        o.angle = Angle(0.5f);
        o.path = Path("world/level.isc");
        o.sid = StringID(0x11223344u);
        o.mode = Mode::Fast;
        o.ref.setValue(0x01000010u);
        o.values.push_back(7);
        o.values.push_back(8);
        o.values.push_back(9);
        Record r;
        r.a = 4;
        r.b = "ab";
        o.records.push_back(r);
        o.table[StringID(0x20u)] = -1;
        o.table[StringID(0x10u)] = 2; // inserted last, written first
        o.leaf = new SerialLeafWide;
        o.leaf->value = 6;
        static_cast<SerialLeafWide*>(o.leaf)->extra = 2.0f;
        o.leaves.push_back(new SerialLeaf);
        o.leaves[0]->value = 1;
        o.leaves.push_back(nullptr);
        o.optional = new Record;
        o.optional->a = 3;
        o.loadOnly = 77;
        o.neverBinary = 99;
    }

    Bytes expectedBytes(const SerialAll& o)
    {
        Bytes e;
        e.u32(1); // data version
        e.u8(0xFE).u8(0xAB).u16(0xFFFD).u16(0x1234).u32(0xFFFFFFFB).u32(0xDEADBEEF).u64(0x0102030405060708ull);
        e.f32(1.5f).f64(-0.25).u32(1);
        e.f32(1).f32(2).f32(3).f32(4).f32(5);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                e.f32(o.matrix.get(row, col));
        e.f32(0.25f).f32(0.5f).f32(1.0f).f32(1.0f); // b, g, r, a
        e.u8(0xFF).u8(0x99).u8(0x66).u8(0x33);      // red and blue exchanged
        e.text("hi").f32(0.5f);
        e.text("world/").text("level.isc").u32(o.path.getStringID().GetValue()).u32(0);
        e.u32(0x11223344u).u32(7).u32(0x01000010u);
        e.u32(3).u32(7).u32(8).u32(9);
        e.u32(1).u32(4).text("ab");
        e.u32(2).u32(0x10).u32(2).u32(0x20).u32(0xFFFFFFFF);
        e.u32(SerialLeafWide::GetClassCRCStatic()).u32(6).f32(2.0f);
        e.u32(0xFFFFFFFF);
        e.u32(2).u32(SerialLeaf::GetClassCRCStatic()).u32(1).u32(0xFFFFFFFF);
        e.u32(1).u32(3).u32(0); // optional record: present, a, empty b
        e.u32(77);              // loadOnly; neverBinary is absent
        return e;
    }

    std::vector<unsigned char> write(SerialAll& o, uint32_t flags)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary s;
        s.setFactory(&testFactory());
        s.Init(&archive, false);
        o.Serialize(&s, flags);
        EXPECT_FALSE(s.hasError());
        return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
    }

    /// Whether the read succeeded; the object is filled either way.
    bool read(const std::vector<unsigned char>& bytes, SerialAll& o, uint32_t flags)
    {
        ArchiveMemory archive(bytes.data(), uint32_t(bytes.size()));
        CSerializerObjectBinary s;
        s.setFactory(&testFactory());
        s.Init(&archive, false);
        o.Serialize(&s, flags);
        return !s.hasError();
    }

    TEST(SerializerBinaryTest, EveryFieldKindWritesTheDocumentedBytesAndReadsBackEqual)
    {
        SerialAll out;
        fill(out);
        const std::vector<unsigned char> bytes = write(out, 0x80);
        const Bytes expected = expectedBytes(out);
        ASSERT_EQ(bytes.size(), expected.b.size());
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], expected.b[i]) << "byte " << i;

        SerialAll in;
        ASSERT_TRUE(read(bytes, in, 0x40));
        EXPECT_EQ(in.i8, out.i8);
        EXPECT_EQ(in.u8, out.u8);
        EXPECT_EQ(in.i16, out.i16);
        EXPECT_EQ(in.u16, out.u16);
        EXPECT_EQ(in.i32, out.i32);
        EXPECT_EQ(in.u32, out.u32);
        EXPECT_EQ(in.u64, out.u64);
        EXPECT_EQ(in.f32, out.f32);
        EXPECT_EQ(in.f64, out.f64);
        EXPECT_TRUE(in.flag);
        EXPECT_EQ(in.v2.x(), 1.0f);
        EXPECT_EQ(in.v3.z(), 5.0f);
        EXPECT_EQ(in.matrix.get(3, 0), 9.0f);
        EXPECT_TRUE(in.color == out.color);
        EXPECT_TRUE(in.packed == out.packed);
        EXPECT_TRUE(in.text == "hi");
        EXPECT_EQ(in.angle.Radians(), 0.5f);
        EXPECT_TRUE(in.path == out.path);
        EXPECT_EQ(in.sid.GetValue(), 0x11223344u);
        EXPECT_EQ(in.mode, Mode::Fast);
        EXPECT_EQ(in.ref.getValue(), 0x01000010u);
        ASSERT_EQ(in.values.size(), 3u);
        EXPECT_EQ(in.values[2], 9u);
        ASSERT_EQ(in.records.size(), 1u);
        EXPECT_TRUE(in.records[0] == out.records[0]);
        ASSERT_EQ(in.table.size(), 2u);
        EXPECT_EQ(in.table[StringID(0x10u)], 2);
        EXPECT_EQ(in.table[StringID(0x20u)], -1);
        ASSERT_NE(in.leaf, nullptr);
        ASSERT_EQ(in.leaf->GetObjectClassCRC(), SerialLeafWide::GetClassCRCStatic());
        EXPECT_EQ(in.leaf->value, 6u);
        EXPECT_EQ(static_cast<SerialLeafWide*>(in.leaf)->extra, 2.0f);
        EXPECT_EQ(in.none, nullptr);
        // The null element travels as the invalid id alone and is dropped on reading.
        ASSERT_EQ(in.leaves.size(), 1u);
        EXPECT_EQ(in.leaves[0]->value, 1u);
        ASSERT_NE(in.optional, nullptr);
        EXPECT_EQ(in.optional->a, 3);
        EXPECT_EQ(in.loadOnly, 77u);
        EXPECT_EQ(in.neverBinary, 0u);
    }

    TEST(SerializerBinaryTest, BoolReadsAnyNonZeroWordAsTrue)
    {
        const unsigned char bytes[] = {0, 0, 0, 1, 0, 0, 0, 2};
        ArchiveMemory archive(bytes, sizeof(bytes));
        CSerializerObjectBinary s;
        s.Init(&archive, false);
        bool value = false;
        s.serializeBool(nullptr, value);
        EXPECT_TRUE(value);
        EXPECT_FALSE(s.hasError());
    }

    TEST(SerializerBinaryTest, PlatformMovesAsItsTableNumber)
    {
        ArchiveMemory written(false);
        CSerializerObjectBinary writer;
        writer.Init(&written, false);
        Platform ios(Platform::kIOS);
        writer.SerializeField(nullptr, ios);
        // After the stream's data version word.
        ASSERT_EQ(written.getSize(), 8u);
        const unsigned char expected[] = {0, 0, 0, 10};
        EXPECT_EQ(std::memcmp(written.getData() + 4, expected, 4), 0);

        // A number that no table entry has reads as the invalid platform.
        const unsigned char bytes[] = {0, 0, 0, 1, 0, 0, 0, 11, 0, 0, 0, 99};
        ArchiveMemory archive(bytes, sizeof(bytes));
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        Platform first;
        Platform second(Platform::kIOS);
        reader.serializePlatform(nullptr, first);
        reader.serializePlatform(nullptr, second);
        EXPECT_EQ(first.getName(), "ANDROID");
        EXPECT_FALSE(second.isValid());
        EXPECT_FALSE(reader.hasError());
    }

    TEST(SerializerBinaryTest, FlagFilterSelectsTheDocumentedGroups)
    {
        // A serializer of neither binary kind, to see the other side of the special masks.
        struct Plain : CSerializerObjectBinary
        {
            explicit Plain(uint32_t properties) { m_properties = properties; }
        };
        struct Case
        {
            uint32_t properties, flags, mask;
            bool expected;
        };
        const Case cases[] = {
            {0x11, 0x40, 0x400, true},  {0x11, 0x80, 0x400, true},   {0x11, 0x08, 0x400, false},
            {0x11, 0x40, 0x100, false}, {0x11, 0x01, 0x200, false},  {0x11, 0x43, 0x0C, false},
            {0x11, 0x04, 0x0C, true},   {0x00, 0x40, 0x100, true},   {0x20, 0x40, 0x100, false},
            {0x20, 0x01, 0x200, true},  {0x00, 0x80, 0x400, false},  {0x00, 0x04, 0x200, false},
            {0x19, 0xC0, 0x400, true},  {0x00, 0x10000, 0x10000, true},
        };
        for (const Case& c : cases)
        {
            Plain s(c.properties);
            EXPECT_EQ(s.isFlagged(c.flags, c.mask), c.expected)
                << std::hex << "properties " << c.properties << " flags " << c.flags << " mask " << c.mask;
        }
        EXPECT_EQ(CSerializerObjectBinary().getProperties(), 0x11u);
    }

    TEST(SerializerBinaryTest, PolymorphicReadReusesDeletesAndShrinks)
    {
        // Writer: a vector of four leaves; reader holds six, the first of another class.
        vector<SerialLeaf*> source;
        for (uint32_t i = 0; i < 4; ++i)
        {
            source.push_back(new SerialLeaf);
            source[i]->value = 10 + i;
        }
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.setFactory(&testFactory());
        writer.Init(&archive, false);
        writer.Serialize(nullptr, source, nullptr, 0);
        SerialLeaf* nothing = nullptr;
        writer.SerializeObject(nullptr, nothing, nullptr, 0);

        vector<SerialLeaf*> target;
        target.push_back(new SerialLeafWide);
        for (uint32_t i = 1; i < 6; ++i)
            target.push_back(new SerialLeaf);
        SerialLeaf* const reused = target[1];
        SerialLeaf* held = new SerialLeaf;

        archive.rewindForReading();
        CSerializerObjectBinary reader;
        reader.setFactory(&testFactory());
        reader.Init(&archive, false);
        reader.Serialize(nullptr, target, nullptr, 0);
        reader.SerializeObject(nullptr, held, nullptr, 0);
        EXPECT_FALSE(reader.hasError());
        ASSERT_EQ(target.size(), 4u);
        EXPECT_EQ(target[1], reused);
        EXPECT_EQ(target[0]->GetObjectClassCRC(), SerialLeaf::GetClassCRCStatic());
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(target[i]->value, 10 + i);
        EXPECT_EQ(held, nullptr); // the invalid id deletes what the field held
        for (uint32_t i = 0; i < 4; ++i)
        {
            delete source[i];
            delete target[i];
        }
    }

    TEST(SerializerBinaryTest, UnknownOrForeignClassIdsFailTheLoad)
    {
        struct Case
        {
            const char* what;
            uint32_t classId;
        };
        const Case cases[] = {
            {"unknown id", 0x12345678u},
            {"registered class of another type", SerialStranger::GetClassCRCStatic()},
        };
        for (const Case& c : cases)
        {
            Bytes b;
            b.u32(1).u32(c.classId).u64(0);
            ArchiveMemory archive(b.b.data(), uint32_t(b.b.size()));
            CSerializerObjectBinary s;
            s.setFactory(&testFactory());
            s.Init(&archive, false);
            SerialLeaf* leaf = nullptr;
            s.SerializeObject(nullptr, leaf, nullptr, 0);
            EXPECT_TRUE(s.hasError()) << c.what;
            EXPECT_EQ(leaf, nullptr) << c.what;
        }
    }

    TEST(SerializerBinaryTest, TruncatedAndCorruptedStreamsFailCleanly)
    {
        SerialAll out;
        fill(out);
        const std::vector<unsigned char> bytes = write(out, 0x80);

        // Every cut point: the read fails and touches nothing outside its buffers.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            SerialAll in;
            const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + cut);
            EXPECT_FALSE(read(part, in, 0x40)) << "cut at " << cut;
        }

        // Counts and lengths blown up to huge values: refused before anything is allocated.
        const size_t textLength = 4 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 4 + 8 + 12 + 64 + 16 + 4;
        const size_t valuesCount = textLength + 6 + 4 + 31 + 12; // text, angle, path, id, enum, ref
        struct Case
        {
            const char* what;
            size_t offset;
            uint32_t original; // what the well-formed stream holds there
            uint32_t value;
        };
        const Case cases[] = {
            {"string length", textLength, 2, 0x7FFFFFFFu},
            {"string length past end", textLength, 2, uint32_t(bytes.size())},
            {"vector count", valuesCount, 3, 0xFFFFFFFFu},
            {"vector count just too big", valuesCount, 3, uint32_t(bytes.size())},
            {"record count", valuesCount + 16, 1, 0x40000000u},
            {"map count", valuesCount + 30, 2, 0x10000000u},
            {"leaf class id", valuesCount + 50, SerialLeafWide::GetClassCRCStatic(), 0xDEADBEEFu},
            {"vector of leaves count", valuesCount + 66, 2, 0x20000000u},
        };
        for (const Case& c : cases)
        {
            std::vector<unsigned char> bad = bytes;
            ASSERT_LE(c.offset + 4, bad.size()) << c.what;
            const uint32_t was = uint32_t(bad[c.offset]) << 24 | uint32_t(bad[c.offset + 1]) << 16 |
                                 uint32_t(bad[c.offset + 2]) << 8 | bad[c.offset + 3];
            ASSERT_EQ(was, c.original) << c.what;
            bad[c.offset] = uint8_t(c.value >> 24);
            bad[c.offset + 1] = uint8_t(c.value >> 16);
            bad[c.offset + 2] = uint8_t(c.value >> 8);
            bad[c.offset + 3] = uint8_t(c.value);
            SerialAll in;
            EXPECT_FALSE(read(bad, in, 0x40)) << c.what;
        }
    }

    TEST(SerializerBinaryTest, RunsOfFloatsCutShortKeepWhatWasReadAndZeroTheRest)
    {
        simd_tyg::Matrix44 matrix;
        for (int cell = 0; cell < 16; ++cell)
            matrix.set(cell / 4, cell % 4, float(cell + 1));
        Vec3d vector(1.0f, 2.0f, 3.0f);
        ArchiveMemory out(false);
        {
            CSerializerObjectBinary writer;
            writer.Init(&out, false);
            writer.serializeMatrix44(nullptr, matrix);
            writer.serializeVec3d(nullptr, vector);
        }
        ASSERT_EQ(out.getSize(), 4u + 64u + 12u);

        // Cut after the data version and ten matrix cells: the ten read, the six after them zero,
        // and the vector, read after the error, is all zeros.
        ArchiveMemory in(out.getData(), 4 + 40);
        CSerializerObjectBinary reader;
        reader.Init(&in, false);
        simd_tyg::Matrix44 readMatrix;
        for (int cell = 0; cell < 16; ++cell)
            readMatrix.set(cell / 4, cell % 4, -1.0f);
        Vec3d readVector(-1.0f, -1.0f, -1.0f);
        reader.serializeMatrix44(nullptr, readMatrix);
        reader.serializeVec3d(nullptr, readVector);
        EXPECT_TRUE(reader.hasError());
        for (int cell = 0; cell < 16; ++cell)
            EXPECT_EQ(readMatrix.get(cell / 4, cell % 4), cell < 10 ? float(cell + 1) : 0.0f) << "cell " << cell;
        EXPECT_EQ(readVector.x(), 0.0f);
        EXPECT_EQ(readVector.y(), 0.0f);
        EXPECT_EQ(readVector.z(), 0.0f);
    }

    TEST(SerializerBinaryTest, VectorsOfNumbersMoveEachElementBigEndian)
    {
        vector<uint16_t> halves;
        vector<double> wides;
        for (uint16_t i = 0; i < 5; ++i)
            halves.push_back(uint16_t(0x0102 * (i + 1)));
        wides.push_back(-0.5);
        wides.push_back(1.0e300);
        ArchiveMemory out(false);
        {
            CSerializerObjectBinary writer;
            writer.Init(&out, false);
            writer.Serialize(nullptr, halves);
            writer.Serialize(nullptr, wides);
        }
        const std::vector<unsigned char> expected =
            Bytes().u32(1).u32(5).u16(0x0102).u16(0x0204).u16(0x0306).u16(0x0408).u16(0x050A).u32(2).f64(-0.5).f64(1.0e300).b;
        ASSERT_EQ(std::vector<unsigned char>(out.getData(), out.getData() + out.getSize()), expected);

        ArchiveMemory in(out.getData(), out.getSize());
        CSerializerObjectBinary reader;
        reader.Init(&in, false);
        vector<uint16_t> readHalves;
        vector<double> readWides;
        reader.Serialize(nullptr, readHalves);
        reader.Serialize(nullptr, readWides);
        EXPECT_FALSE(reader.hasError());
        ASSERT_EQ(readHalves.size(), 5u);
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(readHalves[i], halves[i]);
        ASSERT_EQ(readWides.size(), 2u);
        EXPECT_EQ(readWides[0], -0.5);
        EXPECT_EQ(readWides[1], 1.0e300);
    }

    TEST(SerializerBinaryTest, FixedArrayRefusesACountBeyondItsCapacity)
    {
        Bytes b;
        b.u32(1).u32(3).u32(1).u32(2).u32(3);
        ArchiveMemory archive(b.b.data(), uint32_t(b.b.size()));
        CSerializerObjectBinary s;
        s.Init(&archive, false);
        FixedArray<uint32_t, 2> small;
        s.Serialize(nullptr, small);
        EXPECT_TRUE(s.hasError());
        EXPECT_EQ(small.size(), 0u);
    }

    TEST(SerializerBinaryTest, NestingPastTheDepthLimitFailsBothWays)
    {
        const uint32_t limit = CSerializerObject::kMaxObjectDepth;
        auto chain = [](uint32_t levels) {
            SerialBranch* root = new SerialBranch;
            SerialBranch* last = root;
            for (uint32_t i = 1; i < levels; ++i)
            {
                SerialBranch* next = new SerialBranch;
                next->value = i;
                last->children.push_back(next);
                last = next;
            }
            return root;
        };

        // The writers make a stream as deep as the limit and refuse one level more.
        struct Case
        {
            uint32_t levels;
            bool loadInPlace;
        };
        const Case cases[] = {{limit, false}, {limit, true}, {limit + 1, false}, {limit + 1, true}};
        std::vector<unsigned char> deepest[2];
        for (const Case& c : cases)
        {
            SerialBranch* root = chain(c.levels);
            ArchiveMemory archive(false);
            CSerializerLoadInPlace inPlace;
            CSerializerObjectBinary binary;
            CSerializerObjectBinary& writer = c.loadInPlace ? inPlace : binary;
            writer.setFactory(&testFactory());
            writer.Init(&archive, false);
            root->Serialize(&writer, 0x80);
            inPlace.Close();
            EXPECT_EQ(writer.hasError(), c.levels > limit) << c.levels << (c.loadInPlace ? " in place" : " binary");
            EXPECT_EQ(writer.getObjectDepth(), 0u);
            if (!writer.hasError())
                deepest[c.loadInPlace].assign(archive.getData(), archive.getData() + archive.getSize());
            delete root;
        }

        // Both streams at the limit read back whole.
        {
            SerialBranch in;
            ArchiveMemory archive(deepest[0].data(), uint32_t(deepest[0].size()));
            CSerializerObjectBinary reader;
            reader.setFactory(&testFactory());
            reader.Init(&archive, false);
            in.Serialize(&reader, 0x40);
            EXPECT_FALSE(reader.hasError());
            EXPECT_EQ(archive.getRemaining(), 0u);
        }
        {
            ArchiveMemory archive(deepest[1].data(), uint32_t(deepest[1].size()));
            CSerializerLoadInPlace reader;
            reader.setFactory(&testFactory());
            reader.Init(&archive, false);
            SerialBranch* root = reader.loadInPlace<SerialBranch>();
            ASSERT_NE(root, nullptr);
            root->Serialize(&reader, 0x40);
            EXPECT_FALSE(reader.hasError());
            EXPECT_EQ(archive.getRemaining(), 0u);
            Memory::free(root);
        }

        // A stream one level deeper fails, and what was read is the caller's to delete.
        Bytes b;
        b.u32(1);
        for (uint32_t level = 0; level <= limit; ++level)
        {
            if (level > 0)
                b.u32(SerialBranch::GetClassCRCStatic());
            b.u32(level).u32(level < limit ? 1 : 0);
        }
        SerialBranch in;
        ArchiveMemory archive(b.b.data(), uint32_t(b.b.size()));
        CSerializerObjectBinary reader;
        reader.setFactory(&testFactory());
        reader.Init(&archive, false);
        in.Serialize(&reader, 0x40);
        EXPECT_TRUE(reader.hasError());
        EXPECT_EQ(reader.getObjectDepth(), 0u);
    }

    /// The largest single request made through the allocation hooks while installed.
    struct LargestAllocationProbe
    {
        static inline uint64_t s_largest = 0;
        Memory::HookTable saved;

        static void note(uint64_t size)
        {
            if (size > s_largest)
                s_largest = size;
        }

        LargestAllocationProbe()
        {
            saved = Memory::hooks();
            s_largest = 0;
            Memory::hooks().malloc = [](uint64_t size) {
                note(size);
                return Memory::defaultHooks().malloc(size);
            };
            Memory::hooks().mallocCategory = [](uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) {
                note(size);
                return Memory::defaultHooks().mallocCategory(size, id);
            };
            Memory::hooks().realloc = [](void* block, uint64_t size) {
                note(size);
                return Memory::defaultHooks().realloc(block, size);
            };
            Memory::hooks().alignedMallocCategory = [](uint64_t size, uint64_t alignment,
                                                       MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra) {
                note(size);
                return Memory::defaultHooks().alignedMallocCategory(size, alignment, id, extra);
            };
        }
        ~LargestAllocationProbe() { Memory::hooks() = saved; }
    };

    TEST(SerializerBinaryTest, ForgedCountsCostNoMoreThanTheElementsTheStreamHolds)
    {
        // A count as large as the bytes left lets through, then zeros: each element that really
        // decodes takes its bytes, and the container may hold only about as much as they prove.
        const uint32_t kStreamBytes = 64u << 10;
        struct Case
        {
            const char* what;
            void (*read)(CSerializerObject& s);
        };
        const Case cases[] = {
            {"spline points (84-byte records)", [](CSerializerObject& s) {
                 Spline spline;
                 spline.Serialize(&s, 0x40);
             }},
            {"vector of plain pointers", [](CSerializerObject& s) {
                 vector<Record*> records;
                 s.Serialize(nullptr, records, 0);
                 for (uint64_t i = 0; i < records.size(); ++i)
                     delete records[i];
             }},
        };
        for (const Case& c : cases)
        {
            std::vector<unsigned char> bytes(kStreamBytes, 0);
            bytes[3] = 1; // data version
            const uint32_t left = kStreamBytes - 8;
            bytes[4] = uint8_t(left >> 24);
            bytes[5] = uint8_t(left >> 16);
            bytes[6] = uint8_t(left >> 8);
            bytes[7] = uint8_t(left);
            ArchiveMemory archive(bytes.data(), kStreamBytes);
            CSerializerObjectBinary reader;
            reader.setFactory(&testFactory());
            reader.Init(&archive, false);
            uint64_t largest = 0;
            {
                LargestAllocationProbe probe;
                c.read(reader);
                largest = LargestAllocationProbe::s_largest;
            }
            EXPECT_TRUE(reader.hasError()) << c.what;
            EXPECT_LE(largest, 4u * kStreamBytes) << c.what;
        }
    }

    // The path reference, volume and localised path kinds, alone and in vectors.
    class SerialPaths : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SerialPaths, IRTTIObject)

    public:
        PathRef ref;
        Volume volume;
        LocalizedPath localized;
        vector<PathRef> refs;
        vector<Volume> volumes;
        vector<LocalizedPath> localizedList;

        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->serializePathRef(nullptr, ref);
            s->serializeVolume(nullptr, volume);
            s->serializeLocalizedPath(nullptr, localized);
            s->Serialize(nullptr, refs, flags);
            s->Serialize(nullptr, volumes, flags);
            s->Serialize(nullptr, localizedList, flags);
        }
    };

    TEST(SerializerBinaryTest, PathRefVolumeAndLocalizedPathRoundTripInBothForms)
    {
        SerialPaths out;
        out.ref = Path("sound/banks/main.bnk");
        out.volume = Volume(-6.5f);
        out.localized.setLocId(LocalisationId(4021));
        out.localized.setDefaultPath(Path("video/intro_en.webm"));
        out.refs.push_back(PathRef(Path("maps/one.isc")));
        out.refs.push_back(PathRef());
        out.volumes.push_back(Volume(0.25f));
        LocalizedPath second;
        second.setDefaultPath(Path("video/outro.webm")); // no text id: -1
        out.localizedList.push_back(out.localized);
        out.localizedList.push_back(second);

        // Binary: a path reference is a path, a volume one float, a localised path its text id
        // then its default path.
        auto path = [](Bytes& b, const char* directory, const char* name, const Path& p) {
            b.text(directory).text(name).u32(p.getStringID().GetValue()).u32(0);
        };
        Bytes e;
        e.u32(1);
        path(e, "sound/banks/", "main.bnk", out.ref);
        e.f32(-6.5f);
        e.u32(4021);
        path(e, "video/", "intro_en.webm", out.localized.getDefaultPath());
        e.u32(2);
        path(e, "maps/", "one.isc", out.refs[0]);
        e.text("").text("").u32(0xFFFFFFFFu).u32(0);
        e.u32(1).f32(0.25f);
        e.u32(2).u32(4021);
        path(e, "video/", "intro_en.webm", out.localized.getDefaultPath());
        e.u32(0xFFFFFFFFu);
        path(e, "video/", "outro.webm", second.getDefaultPath());

        auto writeBinary = [](SerialPaths& o) {
            ArchiveMemory archive(false);
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            o.Serialize(&s, 0x80);
            EXPECT_FALSE(s.hasError());
            return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
        };
        const std::vector<unsigned char> bytes = writeBinary(out);
        EXPECT_EQ(bytes, e.b);

        SerialPaths in;
        {
            ArchiveMemory archive(bytes.data(), uint32_t(bytes.size()));
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            in.Serialize(&s, 0x40);
            ASSERT_FALSE(s.hasError());
            EXPECT_EQ(archive.getRemaining(), 0u);
        }
        EXPECT_TRUE(in.ref == out.ref);
        EXPECT_EQ(in.volume.getValue(), -6.5f);
        EXPECT_EQ(in.localized.getLocId().getValue(), 4021);
        EXPECT_TRUE(in.localized.getDefaultPath() == out.localized.getDefaultPath());
        ASSERT_EQ(in.localizedList.size(), 2u);
        EXPECT_FALSE(in.localizedList[1].getLocId().isValid());
        EXPECT_TRUE(in.localizedList[1].getDefaultPath() == second.getDefaultPath());
        EXPECT_EQ(writeBinary(in), bytes);

        // Load in place: the same fields, each object group after its "sizeof".
        auto writeInPlace = [](SerialPaths& o) {
            ArchiveMemory archive(false);
            CSerializerLoadInPlace s;
            s.Init(&archive, false);
            o.Serialize(&s, 0x80);
            s.Close();
            EXPECT_FALSE(s.hasError());
            return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
        };
        const std::vector<unsigned char> placed = writeInPlace(out);
        ASSERT_EQ(placed.size(), bytes.size() + 8);
        EXPECT_TRUE(std::equal(bytes.begin() + 4, bytes.end(), placed.begin() + 12));
        ArchiveMemory archive(placed.data(), uint32_t(placed.size()));
        CSerializerLoadInPlace reader;
        reader.Init(&archive, false);
        SerialPaths* root = reader.loadInPlace<SerialPaths>();
        ASSERT_NE(root, nullptr);
        root->Serialize(&reader, 0x40);
        EXPECT_FALSE(reader.hasError());
        EXPECT_EQ(reader.getAllocator().getOffset(), reader.getBlockSize());
        EXPECT_TRUE(root->refs.isLoadedInPlace());
        EXPECT_TRUE(root->localizedList[0].getDefaultPath() == out.localized.getDefaultPath());
        EXPECT_EQ(writeInPlace(*root), placed);
        // The paths hold directory entries: destroyed as the template database destroys a root.
        root->~SerialPaths();
        Memory::free(root);
    }
}
