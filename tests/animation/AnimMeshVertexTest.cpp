#include "animation/AnimMeshVertex.h"

#include "AnimMeshVertexFixture.h"
#include "BinaryStream.h"
#include "animation/SingleAnimData.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/containers/SafeArray.h"
#include "render/VertexFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace TYG::test::anim_mesh_vertex_test
{
    namespace Fixture = TYG::Test::AnimMeshVertexFixture;
    using Bytes = std::vector<unsigned char>;

    bool load(AnimMeshVertex& data, const Bytes& bytes)
    {
        return data.loadBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }

    SingleAnimDataRuntime instance(uint32_t anim, uint32_t frame)
    {
        SingleAnimDataRuntime runtime;
        runtime.setAnim(anim);
        runtime.setFrame(frame);
        return runtime;
    }

    void expectSameData(const AnimMeshVertex& a, const AnimMeshVertex& b)
    {
        ASSERT_EQ(a.getNbAnims(), b.getNbAnims());
        for (uint32_t anim = 0; anim < a.getNbAnims(); ++anim)
        {
            ASSERT_EQ(a.getNbFrameForAnim(anim), b.getNbFrameForAnim(anim));
            for (uint32_t f = 0; f < a.getNbFrameForAnim(anim); ++f)
            {
                EXPECT_EQ(a.getAnimFrames()[anim][f].firstPatch, b.getAnimFrames()[anim][f].firstPatch);
                EXPECT_EQ(a.getAnimFrames()[anim][f].patchCount, b.getAnimFrames()[anim][f].patchCount);
            }
        }
        ASSERT_EQ(a.getAnimIndexByName().size(), b.getAnimIndexByName().size());
        for (uint32_t i = 0; i < a.getAnimIndexByName().size(); ++i)
        {
            EXPECT_EQ(a.getAnimIndexByName().getKeyAt(i), b.getAnimIndexByName().getKeyAt(i));
            EXPECT_EQ(a.getAnimIndexByName().getAt(i), b.getAnimIndexByName().getAt(i));
        }
        ASSERT_EQ(a.getUVQuadIds().size(), b.getUVQuadIds().size());
        for (uint64_t i = 0; i < a.getUVQuadIds().size(); ++i)
            EXPECT_EQ(a.getUVQuadIds()[i], b.getUVQuadIds()[i]);
        ASSERT_EQ(a.getUVVariants().size(), b.getUVVariants().size());
        for (uint64_t i = 0; i < a.getUVVariants().size(); ++i)
        {
            ASSERT_EQ(a.getUVVariants()[i].size(), b.getUVVariants()[i].size());
            for (uint64_t j = 0; j < a.getUVVariants()[i].size(); ++j)
                EXPECT_EQ(a.getUVVariants()[i][j], b.getUVVariants()[i][j]);
        }
        ASSERT_EQ(a.getAnimAABBs().size(), b.getAnimAABBs().size());
        for (uint64_t i = 0; i < a.getAnimAABBs().size(); ++i)
            EXPECT_TRUE(a.getAnimAABBs()[i] == b.getAnimAABBs()[i]);
        ASSERT_EQ(a.getUVs().size(), b.getUVs().size());
        for (uint64_t i = 0; i < a.getUVs().size(); ++i)
            EXPECT_TRUE(a.getUVs()[i] == b.getUVs()[i]) << "uv " << i;
        ASSERT_EQ(a.getPatches().size(), b.getPatches().size());
        for (uint64_t i = 0; i < a.getPatches().size(); ++i)
        {
            const PatchData& p = a.getPatches()[i];
            const PatchData& q = b.getPatches()[i];
            EXPECT_EQ(p.uvIndex, q.uvIndex);
            EXPECT_EQ(p.alphaA, q.alphaA) << "patch " << i;
            EXPECT_EQ(p.alphaB, q.alphaB) << "patch " << i;
            for (uint32_t k = 0; k < 4; ++k)
                EXPECT_TRUE(p.points[k] == q.points[k]) << "patch " << i << " corner " << k;
        }
    }

    TEST(AnimMeshVertexTest, TheHandAssembledImageReadsAsTheBuiltDataAndBothWriteTheSameBytes)
    {
        AnimMeshVertex built;
        Fixture::build(built);
        const Bytes image = Fixture::image();
        EXPECT_EQ(Fixture::write(built), image);

        AnimMeshVertex read;
        ASSERT_TRUE(load(read, image));
        expectSameData(read, built);
        EXPECT_EQ(Fixture::write(read), image);
        EXPECT_EQ(read.getAnimIndex(Fixture::idleName()), 1u);
        EXPECT_TRUE(read.getAnimAABB(1) == AABB(Vec2d(8.0f, -5.0f), Vec2d(11.0f, 0.0f)));

        // A second read replaces the first one's lists instead of appending.
        ASSERT_TRUE(load(read, image));
        expectSameData(read, built);

        // Patch 1 has alphaA 0x10 and alphaB 0x20: the file holds 0x20 then 0x10. It is the
        // second patch: 36 bytes from the end of the first, whose record closes the image's
        // last 6 x 36 bytes.
        const size_t patch1 = image.size() - 5 * 36;
        EXPECT_EQ(image[patch1 + 2], 0x20);
        EXPECT_EQ(image[patch1 + 3], 0x10);
    }

    TEST(AnimMeshVertexTest, TheEmptyImageIsTheVersionAndEightZeroCounts)
    {
        AnimMeshVertex empty;
        const Bytes written = Fixture::write(empty);
        Bytes expected(36, 0);
        expected[3] = 14;
        EXPECT_EQ(written, expected);

        AnimMeshVertex read;
        Fixture::build(read);
        ASSERT_TRUE(load(read, expected));
        EXPECT_EQ(read.getNbAnims(), 0u);
        EXPECT_EQ(read.getPatches().size(), 0u);
        EXPECT_EQ(read.getAnimIndexByName().size(), 0u);
        EXPECT_EQ(read.getAnimIndex(Fixture::walkName()), 0xFFFFFFFFu);

        // Another version word is read with the same layout.
        Bytes other = Fixture::image();
        other[3] = 13;
        ASSERT_TRUE(load(read, other));
        EXPECT_EQ(read.getNbAnims(), 2u);
    }

    // Whatever a load accepts, the fill and the vertex count can trust: fill every frame of every
    // animation, with and without a redirect table, into buffers of exactly the announced size.
    void fillEverything(const AnimMeshVertex& data)
    {
        SafeArray<uint32_t> redirect;
        for (uint64_t i = 0; i < data.getUVs().size() + 2; ++i)
            redirect.push_back(uint32_t(i * 7));
        for (uint32_t anim = 0; anim <= data.getNbAnims(); ++anim)
        {
            const uint32_t frames = anim < data.getNbAnims() ? data.getNbFrameForAnim(anim) : 1;
            for (uint32_t frame = 0; frame <= frames; ++frame)
            {
                SingleAnimDataRuntime runtime = instance(anim, frame);
                for (bool redirected : {false, true})
                {
                    runtime.setUVRedirectPtr(redirected ? &redirect : nullptr);
                    std::vector<VertexPCT> out(data.getAnimMeshVertexCount(runtime));
                    EXPECT_TRUE(data.fillVertexPCT(out.data(), runtime, Transform3d::Identity(),
                                                   simd_tyg::Vector4(1.0f, 1.0f, 1.0f, 1.0f)));
                }
            }
        }
    }

    TEST(AnimMeshVertexTest, EveryTruncationAndEveryOneByteChangeLoadsOrFailsCleanly)
    {
        const Bytes image = Fixture::image();
        for (size_t length = 0; length < image.size(); ++length)
        {
            AnimMeshVertex data;
            const Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(data.loadBytes(cut.data(), static_cast<unsigned int>(cut.size()))) << length;
            EXPECT_EQ(data.getNbAnims(), 0u) << length;
            EXPECT_EQ(data.getPatches().size(), 0u) << length;
        }

        size_t accepted = 0, refused = 0;
        Bytes changed = image;
        for (size_t at = 0; at < image.size(); ++at)
        {
            for (uint32_t value = 0; value < 256; ++value)
            {
                if (value == image[at])
                    continue;
                changed[at] = static_cast<unsigned char>(value);
                AnimMeshVertex data;
                if (load(data, changed))
                {
                    ++accepted;
                    fillEverything(data);
                }
                else
                {
                    ++refused;
                    EXPECT_EQ(data.getNbAnims(), 0u);
                    EXPECT_EQ(data.getUVs().size(), 0u);
                }
            }
            changed[at] = image[at];
        }
        // Floats, keys and the version take any value; counts and indices mostly do not.
        EXPECT_GT(accepted, 0u);
        EXPECT_GT(refused, 0u);
    }

    TEST(AnimMeshVertexTest, ALoadRefusesDataThatBreaksAnInvariant)
    {
        struct Case
        {
            const char* what;
            void (*spoil)(AnimMeshVertex&);
        };
        const Case cases[] = {
            {"a name for animation 2 of 2", [](AnimMeshVertex& d) { d.getAnimIndexByName().setNewValue(7, 2); }},
            {"a box missing", [](AnimMeshVertex& d) { d.getAnimAABBs().pop_back(); }},
            {"a box too many", [](AnimMeshVertex& d) { d.getAnimAABBs().push_back(AABB()); }},
            {"a frame past the patches", [](AnimMeshVertex& d) { d.getAnimFrames()[1][2] = {5, 2}; }},
            {"a frame starting past the patches", [](AnimMeshVertex& d) { d.getAnimFrames()[0][0] = {7, 0}; }},
            {"a frame range wrapping 32 bits",
             [](AnimMeshVertex& d) { d.getAnimFrames()[0][1] = {0xFFFFFFFFu, 2}; }},
            {"a patch's uvIndex + 3 at the uv count", [](AnimMeshVertex& d) { d.getPatches()[4].uvIndex = 9; }},
            {"a variant's index + 3 at the uv count", [](AnimMeshVertex& d) { d.getUVVariants()[4].push_back(9); }},
        };
        for (const Case& c : cases)
        {
            AnimMeshVertex spoilt;
            Fixture::build(spoilt);
            c.spoil(spoilt);
            AnimMeshVertex read;
            EXPECT_FALSE(load(read, Fixture::write(spoilt))) << c.what;
            EXPECT_EQ(read.getNbAnims(), 0u) << c.what;
        }

        // At the limit each of them still loads: uvIndex 8 and variant 8 reach the last uv.
        AnimMeshVertex edge;
        Fixture::build(edge);
        edge.getAnimFrames()[1][2] = {5, 1};
        edge.getAnimFrames()[0][0] = {6, 0};
        edge.getPatches()[4].uvIndex = 8;
        edge.getUVVariants()[4].push_back(8);
        AnimMeshVertex read;
        EXPECT_TRUE(load(read, Fixture::write(edge)));

        // Name keys and values of different counts: the value count is the word after the keys.
        Bytes image = Fixture::image();
        image[4 + 4 + 2 * 8 + 3] = 1;
        EXPECT_FALSE(load(read, image));
        // A count promising more than the bytes left is refused before anything is allocated.
        image = Fixture::image();
        const size_t patchCount = image.size() - 6 * 36 - 4;
        ASSERT_EQ(image[patchCount + 3], 6);
        for (size_t i = 0; i < 4; ++i)
            image[patchCount + i] = 0xFF;
        EXPECT_FALSE(load(read, image));
        EXPECT_EQ(read.getNbAnims(), 0u);
    }

    TEST(AnimMeshVertexTest, TheVertexCountWrapsTheFrameAndIsZeroOutsideTheData)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        // Walk gets five frames, the fourth empty: {0, 1}, {1, 2}, {3, 1}, {0, 0}, {4, 2}.
        data.getAnimFrames()[0].push_back({0, 0});
        data.getAnimFrames()[0].push_back({4, 2});
        // A third animation without frames.
        data.getAnimFrames().resize(3);
        struct Case
        {
            uint32_t anim;
            uint32_t frame;
            uint32_t vertices;
        };
        const Case cases[] = {
            {0, 0, 4},  {0, 1, 8},  {0, 2, 4}, {0, 3, 0}, {0, 4, 8},
            {0, 7, 4},  // frame 7 of 5 is frame 2
            {0, 8, 0},  {1, 0, 4},  {1, 5, 4}, {2, 0, 0}, {2, 9, 0}, // no frames: nothing
            {3, 0, 0},  {0xFFFFFFFFu, 0, 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(data.getAnimMeshVertexCount(instance(c.anim, c.frame)), c.vertices)
                << "anim " << c.anim << " frame " << c.frame;
        EXPECT_EQ(data.getNbFrameForAnim(0), 5u);
        EXPECT_EQ(data.getNbFrameForAnim(2), 0u);
    }

    TEST(AnimMeshVertexTest, NamesFindTheFirstEqualKeyAndSetAnimByNameFallsBackToAnimationZero)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        data.getAnimIndexByName().setNewValue(Fixture::walkName().GetValue(), 1); // a second "walk"
        data.getAnimIndexByName().setNewValue(StringID("broken").GetValue(), 5);  // past the animations
        // A key with a non-zero high half never equals a name.
        data.getAnimIndexByName().setNewValue((uint64_t(1) << 32) | StringID("high").GetValue(), 1);
        EXPECT_EQ(data.getAnimIndex(Fixture::walkName()), 0u);
        EXPECT_EQ(data.getAnimIndex(Fixture::idleName()), 1u);
        EXPECT_EQ(data.getAnimIndex(StringID("high")), 0xFFFFFFFFu);
        EXPECT_EQ(data.getAnimIndex(StringID()), 0xFFFFFFFFu);

        struct Case
        {
            const char* what;
            const AnimMeshVertex* data;
            StringID name;
            uint32_t anim;
        };
        const Case cases[] = {
            {"idle", &data, Fixture::idleName(), 1},
            {"walk", &data, Fixture::walkName(), 0},
            {"no data", nullptr, Fixture::idleName(), 0},
            {"invalid name", &data, StringID(), 0},
            {"absent name", &data, StringID("jump"), 0},
            {"index past the animations", &data, StringID("broken"), 0},
        };
        for (const Case& c : cases)
        {
            SingleAnimDataRuntime runtime = instance(1, 5);
            runtime.setAnimByName(c.data, c.name);
            EXPECT_EQ(runtime.getAnim(), c.anim) << c.what;
            EXPECT_EQ(runtime.getFrame(), 0u) << c.what;
        }
    }

    TEST(AnimMeshVertexTest, RuntimeRecordsStartAtAnimationZeroWhiteAndIdentityAndCopyEveryField)
    {
        const SingleAnimDataRuntime fresh;
        EXPECT_EQ(fresh.getAnim(), 0u);
        EXPECT_EQ(fresh.getFrame(), 0u);
        EXPECT_EQ(fresh.getUVRedirectPtr(), nullptr);
        EXPECT_TRUE(fresh.getColor() == Color::white());
        EXPECT_TRUE(fresh.getTransform3d() == Transform3d::Identity());

        SafeArray<uint32_t> table;
        SingleAnimDataRuntime runtime;
        runtime.setAnim(1);
        runtime.setFrame(4);
        runtime.setColor(Color(0.5f, 1.0f, 0.0f, 0.25f));
        runtime.setUVRedirectPtr(&table);
        runtime.setTransform3dFrom(Vec3d(1.0f, 2.0f, 3.0f), Vec2d(0.0f, 1.0f), Vec2d(2.0f, 1.0f), true);
        Transform3d expected;
        expected.setFrom(Vec3d(1.0f, 2.0f, 3.0f), Vec2d(0.0f, 1.0f), Vec2d(2.0f, 1.0f), true);
        EXPECT_TRUE(runtime.getTransform3d() == expected);

        SingleAnimDataRuntime copy;
        copy = runtime;
        EXPECT_EQ(copy.getAnim(), 1u);
        EXPECT_EQ(copy.getFrame(), 4u);
        EXPECT_EQ(copy.getUVRedirectPtr(), &table) << "copies share the table";
        EXPECT_TRUE(copy.getColor() == runtime.getColor());
        EXPECT_TRUE(copy.getTransform3d() == expected);
    }

    TEST(AnimMeshVertexTest, SingleAnimDataDefaultsAndItsFieldsInSerializationOrder)
    {
        const SingleAnimData fresh;
        EXPECT_FALSE(fresh.getFlip());
        EXPECT_EQ(fresh.getAngle().ToRadians(), 0.0f);
        EXPECT_FALSE(fresh.getAnimName().isValid());
        EXPECT_EQ(fresh.getStartFrame(), 0u);
        EXPECT_TRUE(fresh.getPosition() == Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(fresh.getScale() == Vec2d(1.0f, 1.0f));
        EXPECT_TRUE(fresh.getColor() == Color::white());
        EXPECT_EQ(fresh.getIndex(), -1);
        EXPECT_STREQ(fresh.GetObjectClassName(), "SingleAnimData");
        EXPECT_TRUE(fresh.IsClassNameNoCase("singleanimdata"));
        EXPECT_TRUE(fresh.IsClassCRC(StringID("SingleAnimData").GetValue()));

        SingleAnimData data;
        data.setFlip(true);
        data.setAngle(Angle(0.5f));
        data.setAnimName(StringID(0x0A0B0C0Du));
        data.setStartFrame(0x01020304u);
        data.setPosition(Vec3d(1.0f, 2.0f, 3.0f));
        data.setScale(Vec2d(4.0f, 5.0f));
        data.setColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
        data.setIndex(-7);
        const Bytes written = TYG::Test::writeBinary(data, 0x80);
        // The name is visited before the start frame, though declared after it.
        const unsigned char name[4] = {0x0A, 0x0B, 0x0C, 0x0D};
        const unsigned char frame[4] = {0x01, 0x02, 0x03, 0x04};
        const auto at = [&](const unsigned char* word) {
            return std::search(written.begin(), written.end(), word, word + 4) - written.begin();
        };
        EXPECT_LT(at(name), at(frame));
        EXPECT_LT(at(frame), static_cast<std::ptrdiff_t>(written.size()));

        SingleAnimData read;
        ASSERT_TRUE(TYG::Test::readBinary(written, read, 0x40));
        EXPECT_TRUE(read.getFlip());
        EXPECT_EQ(read.getAngle().ToRadians(), 0.5f);
        EXPECT_EQ(read.getAnimName(), StringID(0x0A0B0C0Du));
        EXPECT_EQ(read.getStartFrame(), 0x01020304u);
        EXPECT_TRUE(read.getPosition() == Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(read.getScale() == Vec2d(4.0f, 5.0f));
        EXPECT_TRUE(read.getColor() == Color(0.25f, 0.5f, 0.75f, 1.0f));
        EXPECT_EQ(read.getIndex(), -7);

        SingleAnimData assigned;
        assigned = read;
        EXPECT_EQ(TYG::Test::writeBinary(assigned, 0x80), written);
    }
}
