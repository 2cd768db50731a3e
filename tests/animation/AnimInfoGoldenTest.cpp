#include "animation/AnimInfo.h"

#include "animation/AnimMeshScene.h"
#include "animation/AnimTemplate.h"
#include "animation/AnimTrack.h"
#include "core/random/Seeder.h"
#include "AnimCharacterFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace TYG::test::anim_info_golden_test
{
    using TYG::Test::AnimCharacter;

    struct Hasher
    {
        uint32_t value = 2166136261u; // FNV-1a
        void add(float f)
        {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            for (int i = 0; i < 4; ++i)
            {
                value ^= (bits >> (8 * i)) & 0xFFu;
                value *= 16777619u;
            }
        }
        void add(const Vec2d& v)
        {
            add(v.x());
            add(v.y());
        }
    };

    /// Five bones dressed by two templates and walked by a polyline; "walk" loops its 30 frames
    /// from a seeded start, then at step 150 the character blends over 0.25 s into "run".
    std::vector<uint32_t> playGolden()
    {
        AnimCharacter c(5);
        c.setBoneDepths({0.0f, 0.5f, -0.5f, 1.0f, -1.0f});
        AnimTemplate* body = c.addTemplate("bank", "body", {"root", "pad0", "pad0", "root"}, {{0, 1, 2, 3}});
        AnimTemplate* limb = c.addTemplate("bank", "limb", {"a", "b", "pad1"}, {{0, 1}, {1, 2}});
        c.addPolylines({{"sole", 3}});
        c.addChainTrack({{1, {{0, 0.2f}, {15, -0.4f}, {29, 0.2f}}},
                         {3, {{0, -0.6f}, {10, 0.9f}, {29, -0.6f}}},
                         {4, {{0, 0.1f}, {20, 1.2f}, {29, 0.1f}}}});
        c.addChainTrack({{0, {{0, 0.3f}, {29, -0.3f}}},
                         {2, {{0, 2.8f}, {14, -2.9f}, {29, 2.8f}}},
                         {4, {{0, -1.5f}, {29, 1.5f}}}});
        for (uint32_t t = 0; t < 2; ++t)
        {
            c.tracks[t]->m_lastFrame = 29.0f;
            c.addTemplateSwitch(t, 0.0f, {{"bank", "body"}, {"bank", "limb"}});
            AnimTrackPolyline lines;
            lines.polylines.push_back(StringID("sole"));
            c.tracks[t]->m_polylines.push_back(lines);
        }
        c.addTemplateSwitch(1, 20.0f, {{"bank", "limb"}});

        Seeder* seeder = Seeder::getSharedSeeder();
        seeder->SetSeed(20261217u);
        seeder->Reset();
        const float walkStart = seeder->GetFloat(0.0f, 30.0f);
        const float runStart = seeder->GetFloat(0.0f, 30.0f);

        std::vector<uint32_t> hashes;
        const float step = 1.0f / 30.0f;
        const float blendTime = 0.25f;
        for (uint32_t i = 0; i < 300; ++i)
        {
            const float t = float(i) * step;
            c.info.m_globalData.clear();
            if (i < 150)
            {
                c.play({{0, f32_Modulo(walkStart + t * 60.0f, 30.0f), 1.0f}});
            }
            else
            {
                if (i == 150)
                    c.info.startBlend(1.0f);
                const float elapsed = float(i - 150) * step;
                if (elapsed >= blendTime)
                    c.info.stopBlend();
                else
                    c.info.m_blend = 1.0f - elapsed / blendTime;
                c.play({{1, f32_Modulo(runStart + elapsed * 60.0f, 30.0f), 1.0f}});
            }
            c.info.computeFrame();
            c.scene.buildDrawData();

            Hasher h;
            for (const AnimBoneDyn& bone : c.info.getWorkingBoneList())
            {
                h.add(bone.m_pos);
                h.add(bone.m_angle);
                h.add(bone.m_scale);
                h.add(bone.m_z);
                h.add(bone.m_alpha);
            }
            for (const AnimTemplate* patchTemplate : {body, limb})
            {
                const AnimPatchPointDyn* posed = c.info.getTemplatePatchPoints(patchTemplate);
                for (uint32_t p = 0; posed != nullptr && p < patchTemplate->getPatchPoints().size(); ++p)
                {
                    h.add(posed[p].m_position);
                    h.add(posed[p].m_normal);
                    h.add(posed[p].m_depth);
                }
            }
            for (const AnimPatchZTexture& entry : c.scene.getPatchZList().getPatches())
                h.add(entry.z);
            for (const Vec2d& point : c.info.getPolylinePointBuffer(false))
                h.add(point);
            hashes.push_back(h.value);
            c.info.swapFrameData();
        }
        return hashes;
    }

    // One hash per frame of the working bones, posed patch points, patch depths and polyline
    // points; the same in every build (no contraction of floating-point operations).
    TEST(AnimInfoGoldenTest, ASeededWalkThenABlendIntoARunRepeatsFrameForFrame)
    {
        static const uint32_t kExpected[300] = {
            0x094434E9u, 0x4C4F6536u, 0x7F6DBDFCu, 0x02294B2Au, 0x9545A6FFu, 0x32B9EEA2u,
            0xB30343F0u, 0x0B6995E8u, 0xC821DCCFu, 0x1D4F9E91u, 0x67E7A3CBu, 0xCC74ECAFu,
            0x04FB3867u, 0x600A3480u, 0x204CE0CBu, 0xD7650FAAu, 0xB824DDF7u, 0x6E8237F2u,
            0x97450BD3u, 0x1A6B7ACFu, 0xDAA7F107u, 0xB30343F0u, 0x0B6995E8u, 0x2E992C0Du,
            0x1D4F9E91u, 0x67E7A3CBu, 0xCC74ECAFu, 0x04FB3867u, 0x600A3480u, 0x204CE0CBu,
            0xD7650FAAu, 0xB824DDF7u, 0x6E8237F2u, 0x97450BD3u, 0x1E6D8F7Du, 0xA83DB8CBu,
            0xB30343F0u, 0x0B6995E8u, 0x89B29F14u, 0x4D714277u, 0x67E7A3CBu, 0x99D2E35Du,
            0x22510D8Eu, 0x600A3480u, 0x204CE0CBu, 0x5733A79Du, 0xEC1E3702u, 0x6E8237F2u,
            0x44EF7318u, 0x1E6D8F7Du, 0xA83DB8CBu, 0xB30343F0u, 0x0B6995E8u, 0x89B29F14u,
            0x4D714277u, 0x67E7A3CBu, 0x99D2E35Du, 0x04FB3867u, 0x600A3480u, 0x204CE0CBu,
            0xD7650FAAu, 0x4E946247u, 0x6E8237F2u, 0x97450BD3u, 0x1A6B7ACFu, 0xDAA7F107u,
            0xB30343F0u, 0x0B6995E8u, 0xF687736Au, 0xD0D93C6Bu, 0xBF6C6788u, 0xCC74ECAFu,
            0x04FB3867u, 0x600A3480u, 0x204CE0CBu, 0x1D5123A2u, 0x4E946247u, 0xB7590064u,
            0x8A230F39u, 0x1A6B7ACFu, 0xDAA7F107u, 0xB30343F0u, 0x0B6995E8u, 0xF687736Au,
            0xD0D93C6Bu, 0xBF6C6788u, 0xCC74ECAFu, 0x04FB3867u, 0x600A3480u, 0xE75377B0u,
            0x1D5123A2u, 0x4E946247u, 0xB7590064u, 0x8A230F39u, 0x1A6B7ACFu, 0xDAA7F107u,
            0x5523A256u, 0x0B6995E8u, 0xF687736Au, 0xD0D93C6Bu, 0xBF6C6788u, 0xCC74ECAFu,
            0x04FB3867u, 0x600A3480u, 0xE75377B0u, 0x1D5123A2u, 0x4E946247u, 0xB7590064u,
            0x8A230F39u, 0x1A6B7ACFu, 0xDAA7F107u, 0x5523A256u, 0x0B6995E8u, 0xF687736Au,
            0xD0D93C6Bu, 0xBF6C6788u, 0xCC74ECAFu, 0x04FB3867u, 0xC092B964u, 0xE75377B0u,
            0xD7650FAAu, 0x4E946247u, 0xB7590064u, 0x8A230F39u, 0xDCA4BA0Bu, 0x4BEEBC5Du,
            0x5523A256u, 0x0B6995E8u, 0x0ABCDF14u, 0x830AE00Eu, 0xCFB97BB7u, 0xC6244701u,
            0x4BF17CAAu, 0x78981D66u, 0x4EA43190u, 0xACCC8F4Cu, 0x4E946247u, 0xB7590064u,
            0x8A230F39u, 0xDCA4BA0Bu, 0x4BEEBC5Du, 0x5523A256u, 0x0B6995E8u, 0x0ABCDF14u,
            0x830AE00Eu, 0xCFB97BB7u, 0xC6244701u, 0x4BF17CAAu, 0x78981D66u, 0x4EA43190u,
            0x78981D66u, 0x16BDDC88u, 0x7F847610u, 0x7EE59A6Du, 0xA67181D5u, 0xAB875926u,
            0x2ABEC880u, 0x33E3A8F0u, 0xB67ADD1Fu, 0xD1D9C777u, 0x75E35A98u, 0xC618E2F2u,
            0xBAD71533u, 0xDDC933D6u, 0x0DBA560Du, 0x230D5880u, 0x6818DDC4u, 0xF808C289u,
            0x7D013FFBu, 0x0AD43EADu, 0x045F2D6Eu, 0xE238509Eu, 0x5B02BB2Au, 0x67040D93u,
            0x533426F4u, 0x7909368Fu, 0xB3CA96DFu, 0xA04984FBu, 0x709F4E43u, 0x5F41070Eu,
            0x230D5880u, 0x6C8AEE8Cu, 0x0D91538Eu, 0x7D013FFBu, 0x0AD43EADu, 0x09B1C18Eu,
            0xCD1467E0u, 0x5B02BB2Au, 0x67040D93u, 0x533426F4u, 0x75E35A98u, 0xB3CA96DFu,
            0xA04984FBu, 0x494E6747u, 0x5F41070Eu, 0x67A35887u, 0x6C8AEE8Cu, 0x0D91538Eu,
            0x8D0687ABu, 0x0AD43EADu, 0x08C07D51u, 0xCD1467E0u, 0xF4A9C693u, 0x19F26D09u,
            0xDFBEEF94u, 0x75E35A98u, 0xC16EF4A2u, 0xA28F2A70u, 0x494E6747u, 0xA6B38870u,
            0x230D5880u, 0x91A8B8CDu, 0x7A309484u, 0xFEFA298Du, 0xB5B12346u, 0x045F2D6Eu,
            0xCD1467E0u, 0x5B02BB2Au, 0x19F26D09u, 0xDFBEEF94u, 0x25AFE13Eu, 0xC618E2F2u,
            0x25172BE8u, 0x494E6747u, 0x5F41070Eu, 0x51370811u, 0x91A8B8CDu, 0x7A309484u,
            0xFEFA298Du, 0xB5B12346u, 0x045F2D6Eu, 0xCD1467E0u, 0xF4A9C693u, 0x19F26D09u,
            0xDFBEEF94u, 0x25AFE13Eu, 0xC618E2F2u, 0x25172BE8u, 0x494E6747u, 0xA6B38870u,
            0x51370811u, 0x91A8B8CDu, 0x7A309484u, 0xFEFA298Du, 0xB5B12346u, 0x045F2D6Eu,
            0x31A09814u, 0xF4A9C693u, 0x19F26D09u, 0xDFBEEF94u, 0x25AFE13Eu, 0xC618E2F2u,
            0x25172BE8u, 0x494E6747u, 0xA6B38870u, 0x51370811u, 0x91A8B8CDu, 0x7A309484u,
            0xFEFA298Du, 0xB5B12346u, 0x045F2D6Eu, 0x31A09814u, 0xF4A9C693u, 0x19F26D09u,
            0xD161CA92u, 0x0DABBDCFu, 0xC618E2F2u, 0x25172BE8u, 0xC8972871u, 0x6CF513C3u,
            0x230D5880u, 0x8862E489u, 0xB36594B4u, 0x5CB05071u, 0x35F826A9u, 0x7ACA3EA5u,
            0xAC87E94Fu, 0x7B2328CCu, 0xB67ADD1Fu, 0xD1D9C777u, 0x75E35A98u, 0xC618E2F2u,
            0x25172BE8u, 0x494E6747u, 0x5F41070Eu, 0x230D5880u, 0x8862E489u, 0xB36594B4u,
            0x5CB05071u, 0x35F826A9u, 0x7ACA3EA5u, 0xAC87E94Fu, 0x5B02BB2Au, 0xB67ADD1Fu,
            0xD1D9C777u, 0x75E35A98u, 0xC618E2F2u, 0x25172BE8u, 0x494E6747u, 0x5F41070Eu,
        };
        const std::vector<uint32_t> actual = playGolden();
        ASSERT_EQ(actual.size(), 300u);
        std::string dump;
        uint32_t mismatches = 0;
        for (uint32_t i = 0; i < 300; ++i)
        {
            char text[16];
            std::snprintf(text, sizeof text, "0x%08Xu,%s", actual[i], (i % 6 == 5) ? "\n" : " ");
            dump += text;
            if (actual[i] != kExpected[i])
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0u) << "actual frames:\n" << dump;
        EXPECT_EQ(playGolden(), actual) << "two runs differ";
    }
}
