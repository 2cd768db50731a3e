#include "animation/AnimMeshVertex.h"

#include "AnimMeshVertexFixture.h"
#include "animation/FillPDataLoop.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/containers/SafeArray.h"
#include "render/VertexFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace TYG::test::anim_mesh_vertex_fill_test
{
    namespace Fixture = TYG::Test::AnimMeshVertexFixture;
    using simd_tyg::Vector4;

    const Vector4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
    constexpr uint32_t kGuard = 4; // vertices past the announced count that must stay untouched

    SingleAnimDataRuntime instance(uint32_t anim, uint32_t frame)
    {
        SingleAnimDataRuntime runtime;
        runtime.setAnim(anim);
        runtime.setFrame(frame);
        return runtime;
    }

    /// The fill of one instance into a buffer of exactly its vertex count plus guard vertices
    /// filled with a pattern; the guard must come back intact.
    std::vector<VertexPCT> fill(const AnimMeshVertex& data, const SingleAnimDataRuntime& runtime,
                                const Transform3d& transform = Transform3d::Identity(), const Vector4& color = kWhite)
    {
        const uint32_t count = data.getAnimMeshVertexCount(runtime);
        std::vector<VertexPCT> out(count + kGuard);
        std::memset(static_cast<void*>(out.data()), 0xA5, out.size() * sizeof(VertexPCT));
        EXPECT_TRUE(data.fillVertexPCT(out.data(), runtime, transform, color));
        for (uint32_t i = count; i < out.size(); ++i)
        {
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out[i]);
            for (size_t b = 0; b < sizeof(VertexPCT); ++b)
                EXPECT_EQ(bytes[b], 0xA5) << "a vertex written past the count, at " << i;
        }
        out.resize(count);
        return out;
    }

    bool sameBytes(const std::vector<VertexPCT>& a, const std::vector<VertexPCT>& b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(VertexPCT)) == 0;
    }

    TEST(AnimMeshVertexFillTest, APatchIsItsFourCornersInOrderWithTheirColoursAndTextureCoordinates)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        // Walk frame 1: patch 1 (uvs 4.., alphaA 0x10, alphaB 0x20) then patch 2 (uvs 8.., 128, 64).
        const std::vector<VertexPCT> out = fill(data, instance(0, 1));
        ASSERT_EQ(out.size(), 8u);
        const uint32_t colours[8] = {0x10FFFFFFu, 0x20FFFFFFu, 0x10FFFFFFu, 0x20FFFFFFu,
                                     0x80FFFFFFu, 0x40FFFFFFu, 0x80FFFFFFu, 0x40FFFFFFu};
        for (uint32_t v = 0; v < 8; ++v)
        {
            const uint32_t patch = 1 + v / 4, corner = v % 4;
            EXPECT_TRUE(out[v].m_pos == Fixture::corner(patch, corner).to3d(0.0f)) << v;
            EXPECT_TRUE(out[v].m_uv == Fixture::uv(patch * 4 + corner)) << v;
            EXPECT_EQ(out[v].m_color, colours[v]) << v;
        }
        // White everywhere and both alphas 255: every corner packs to 0xFFFFFFFF.
        for (const VertexPCT& v : fill(data, instance(0, 0)))
            EXPECT_EQ(v.m_color, 0xFFFFFFFFu);
        // An alpha byte of 0 leaves its two corners transparent (patch 3: alphaA 255, alphaB 0).
        const std::vector<VertexPCT> half = fill(data, instance(0, 2));
        EXPECT_EQ(half[0].m_color, 0xFFFFFFFFu);
        EXPECT_EQ(half[1].m_color, 0x00FFFFFFu);
        EXPECT_EQ(half[2].m_color, 0xFFFFFFFFu);
        EXPECT_EQ(half[3].m_color, 0x00FFFFFFu);
    }

    TEST(AnimMeshVertexFillTest, ColoursAreCallerTimesInstanceTimesAlphaPackedWithoutClamp)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        struct Case
        {
            const char* what;
            Vector4 caller;
            Color instance; // alpha first
            uint32_t colorA; // corners 0 and 2 of patch 2 (alphaA 128)
            uint32_t colorB; // corners 1 and 3 (alphaB 64)
        };
        const Case cases[] = {
            {"the example tint", Vector4(1.0f, 0.5f, 0.0f, 1.0f), Color::white(), 0x80007FFFu, 0x40007FFFu},
            {"split between caller and instance", Vector4(1.0f, 1.0f, 0.0f, 1.0f), Color(1.0f, 1.0f, 0.5f, 1.0f),
             0x80007FFFu, 0x40007FFFu},
            {"negative gives 0", Vector4(-1.0f, 1.0f, 1.0f, 1.0f), Color::white(), 0x80FFFF00u, 0x40FFFF00u},
            // 2 x 255 = 510 keeps its low byte 0xFE; 256 x 255 = 65280 keeps 0x00.
            {"above 1 wraps", Vector4(2.0f, 256.0f, 1.0f, 1.0f), Color::white(), 0x80FF00FEu, 0x40FF00FEu},
        };
        for (const Case& c : cases)
        {
            SingleAnimDataRuntime runtime = instance(0, 1);
            runtime.setColor(c.instance);
            const std::vector<VertexPCT> out = fill(data, runtime, Transform3d::Identity(), c.caller);
            ASSERT_EQ(out.size(), 8u);
            EXPECT_EQ(out[4].m_color, c.colorA) << c.what;
            EXPECT_EQ(out[5].m_color, c.colorB) << c.what;
            EXPECT_EQ(out[6].m_color, c.colorA) << c.what;
            EXPECT_EQ(out[7].m_color, c.colorB) << c.what;
        }

        // With a tint alpha of 1 every alpha byte comes out unchanged.
        data.getAnimFrames()[0][0] = {0, 1};
        for (uint32_t alpha = 0; alpha < 256; ++alpha)
        {
            data.getPatches()[0].alphaA = uint8_t(alpha);
            data.getPatches()[0].alphaB = uint8_t(255 - alpha);
            const std::vector<VertexPCT> out = fill(data, instance(0, 0));
            EXPECT_EQ(out[0].m_color, alpha << 24 | 0xFFFFFFu);
            EXPECT_EQ(out[1].m_color, (255 - alpha) << 24 | 0xFFFFFFu);
        }
    }

    TEST(AnimMeshVertexFillTest, TheAlphaRampAndTheVertexColourPacking)
    {
        for (uint32_t i = 0; i < 256; ++i)
            EXPECT_TRUE(amvAlphaRamp[i] == Vector4(1.0f, 1.0f, 1.0f, float(i) / 255.0f)) << i;
        EXPECT_EQ(amvAlphaRamp[0].w, 0.0f);
        EXPECT_EQ(amvAlphaRamp[255].w, 1.0f);

        struct Case
        {
            float channel;
            uint32_t byte;
        };
        const Case cases[] = {{0.0f, 0},    {1.0f, 255},  {0.5f, 127},      {-0.5f, 0},    {2.0f, 254},
                              {1e30f, 0},   {-1e30f, 0},  {0.999f, 254}};
        for (const Case& c : cases)
            EXPECT_EQ(VertexPCT::packChannel(c.channel), c.byte) << c.channel;
        VertexPCT v;
        v.setData(Vec3d(1.0f, 2.0f, 3.0f), Vec2d(0.25f, 0.75f), Vector4(1.0f, 0.0f, 0.5f, 1.0f));
        EXPECT_TRUE(v.m_pos == Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(v.m_uv == Vec2d(0.25f, 0.75f));
        EXPECT_EQ(v.m_color, 0xFF7F00FFu);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&v.m_color);
        EXPECT_EQ(bytes[0], 255) << "red comes first in memory";
        EXPECT_EQ(bytes[3], 255);
    }

    TEST(AnimMeshVertexFillTest, PositionsGoThroughTheInstanceTransformThenTheCallers)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        // Identity both ways: the points themselves at z 0.
        const std::vector<VertexPCT> plain = fill(data, instance(0, 0));
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_TRUE(plain[k].m_pos == Fixture::corner(0, k).to3d(0.0f)) << k;

        // An instance at depth d puts every vertex at d.
        SingleAnimDataRuntime deep = instance(0, 1);
        deep.setTransform3dFrom(Vec3d(0.0f, 0.0f, 2.5f), Vec2d(1.0f, 0.0f), Vec2d(1.0f, 1.0f), false);
        for (const VertexPCT& v : fill(data, deep))
            EXPECT_EQ(v.m_pos.z(), 2.5f);

        // Instance: mirrored, moved by (1, 1), depth 3: p -> (1 - x, 1 + y).
        // Caller: a quarter turn scaled by 2, moved by (10, 20), depth 1: q -> (10 - 2 q.y, 20 + 2 q.x).
        // Together: p -> (8 - 2 y, 22 - 2 x) at depth 4.
        SingleAnimDataRuntime runtime = instance(0, 0);
        runtime.setTransform3dFrom(Vec3d(1.0f, 1.0f, 3.0f), Vec2d(1.0f, 0.0f), Vec2d(1.0f, 1.0f), true);
        Transform3d caller;
        caller.setFrom(Vec3d(10.0f, 20.0f, 1.0f), Vec2d(0.0f, 1.0f), Vec2d(2.0f, 2.0f), false);
        const std::vector<VertexPCT> out = fill(data, runtime, caller);
        ASSERT_EQ(out.size(), 4u);
        for (uint32_t k = 0; k < 4; ++k)
        {
            const Vec2d p = Fixture::corner(0, k);
            EXPECT_TRUE(out[k].m_pos == Vec3d(8.0f - 2.0f * p.y(), 22.0f - 2.0f * p.x(), 4.0f))
                << k << ": " << out[k].m_pos.x() << ", " << out[k].m_pos.y() << ", " << out[k].m_pos.z();
        }
    }

    TEST(AnimMeshVertexFillTest, FramesWrapAndWhatHasNoVerticesWritesNothing)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        data.getAnimFrames()[0].push_back({0, 0});
        data.getAnimFrames()[0].push_back({4, 2});
        data.getAnimFrames().resize(3); // an animation without frames
        EXPECT_TRUE(sameBytes(fill(data, instance(0, 7)), fill(data, instance(0, 2)))) << "frame 7 of 5 is frame 2";
        EXPECT_EQ(fill(data, instance(0, 7)).size(), 4u);
        EXPECT_TRUE(fill(data, instance(0, 3)).empty()) << "patchCount 0";
        EXPECT_TRUE(fill(data, instance(2, 0)).empty()) << "no frames";
        EXPECT_TRUE(fill(data, instance(3, 0)).empty()) << "anim past the data";
        EXPECT_TRUE(fill(data, instance(0xFFFFFFFFu, 0)).empty());
        SafeArray<uint32_t> table;
        SingleAnimDataRuntime redirected = instance(2, 0);
        redirected.setUVRedirectPtr(&table);
        EXPECT_TRUE(fill(data, redirected).empty());
    }

    TEST(AnimMeshVertexFillTest, RedirectTablesPickTheTextureCoordinatesAndBadEntriesKeepThePatchsOwn)
    {
        AnimMeshVertex data;
        Fixture::build(data);
        // Walk frame 1: patches with uvIndex 4 and 8.
        const std::vector<VertexPCT> own = fill(data, instance(0, 1));

        SafeArray<uint32_t> identity;
        for (uint32_t i = 0; i < 12; ++i)
            identity.push_back(i);
        SingleAnimDataRuntime runtime = instance(0, 1);
        runtime.setUVRedirectPtr(&identity);
        EXPECT_TRUE(sameBytes(fill(data, runtime), own));

        struct Case
        {
            const char* what;
            std::vector<uint32_t> table;
            uint32_t base1; // the UV base of each patch
            uint32_t base2;
        };
        const Case cases[] = {
            {"swap quads 1 and 2", {0, 1, 2, 3, 8, 5, 6, 7, 4}, 8, 4},
            {"a table too short for uvIndex 8", {0, 1, 2, 3, 0}, 0, 8},
            {"an entry whose + 3 passes the uvs", {0, 1, 2, 3, 9, 5, 6, 7, 0xFFFFFFFFu}, 4, 8},
            {"the last quad exactly", {0, 1, 2, 3, 8, 5, 6, 7, 8}, 8, 8},
            {"an empty table", {}, 4, 8},
        };
        for (const Case& c : cases)
        {
            SafeArray<uint32_t> table;
            for (uint32_t value : c.table)
                table.push_back(value);
            runtime.setUVRedirectPtr(&table);
            const std::vector<VertexPCT> out = fill(data, runtime);
            ASSERT_EQ(out.size(), 8u) << c.what;
            for (uint32_t k = 0; k < 4; ++k)
            {
                EXPECT_TRUE(out[k].m_uv == Fixture::uv(c.base1 + k)) << c.what << " corner " << k;
                EXPECT_TRUE(out[4 + k].m_uv == Fixture::uv(c.base2 + k)) << c.what << " corner " << k;
                EXPECT_TRUE(out[k].m_pos == own[k].m_pos);
                EXPECT_EQ(out[4 + k].m_color, own[4 + k].m_color);
            }
        }

        // Called directly with the redirect form but no table, it fills as without one.
        SingleAnimDataRuntime plain = instance(0, 1);
        std::vector<VertexPCT> direct(8);
        EXPECT_TRUE(data.fillVertexPCT_Tpl<true>(direct.data(), plain, Transform3d::Identity(), kWhite));
        EXPECT_TRUE(sameBytes(direct, own));
    }
}
