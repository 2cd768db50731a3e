#include "animation/AnimPatchZList.h"

#include "animation/AnimInfo.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimPatch.h"
#include "animation/AnimTemplate.h"
#include "animation/AnimTrack.h"
#include "AnimCharacterFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::anim_patch_z_list_test
{
    using TYG::Test::AnimCharacter;

    /// The chain character dressed by one template switch at frame 0 of its track: template
    /// "back" on the second child (bone z -1), "mid" on the root (z 0.5) and "front" on the
    /// first child (z 2), each with one four-point patch, and "strip" with one two-point patch
    /// on the first child.
    struct Dressed
    {
        Dressed()
        {
            c.setBoneDepths({0.5f, 2.0f, -1.0f});
            back = c.addTemplate("bank", "back", {"b", "b", "b", "b"}, {{0, 1, 2, 3}});
            mid = c.addTemplate("bank", "mid", {"root", "root", "root", "root"}, {{0, 1, 2, 3}});
            front = c.addTemplate("bank", "front", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
            strip = c.addTemplate("bank", "strip", {"a", "a"}, {{0, 1}});
            c.addChainTrack({});
            c.addTemplateSwitch(0, 0.0f, {{"bank", "front"}, {"bank", "back"}, {"bank", "mid"}, {"bank", "missing"}});
            c.play({{0, 0.0f, 1.0f}});
            c.info.computeFrame();
        }

        std::vector<const AnimTemplate*> order()
        {
            std::vector<const AnimTemplate*> out;
            for (const AnimPatchZTexture& entry : c.scene.getPatchZList().getPatches())
                out.push_back(entry.patch->m_bank->getTemplates()[entry.patch->m_templateIndex]);
            return out;
        }
        std::vector<float> depths()
        {
            std::vector<float> out;
            for (const AnimPatchZTexture& entry : c.scene.getPatchZList().getPatches())
                out.push_back(entry.z);
            return out;
        }

        AnimCharacter c;
        AnimTemplate* back = nullptr;
        AnimTemplate* mid = nullptr;
        AnimTemplate* front = nullptr;
        AnimTemplate* strip = nullptr;
    };

    TEST(AnimPatchZListTest, PatchesSortFromTheDeepestWithTheSplitAtZero)
    {
        Dressed d;
        d.c.info.m_zSplitIndex = 0;
        d.c.scene.getPatchZList().update(d.c.scene, true);
        EXPECT_EQ(d.order(), (std::vector<const AnimTemplate*>{d.back, d.mid, d.front}));
        EXPECT_EQ(d.depths(), (std::vector<float>{-4.0f, 2.0f, 8.0f}));
        EXPECT_EQ(d.c.info.m_zSplitIndex, 1);
        for (const AnimPatchZTexture& entry : d.c.scene.getPatchZList().getPatches())
            EXPECT_EQ(entry.material, d.c.materialOf("bank"));
    }

    // Split: -1 stays -1; otherwise the count of leading entries below 0.
    TEST(AnimPatchZListTest, TheSplitCountsThePatchesBehind)
    {
        struct Case
        {
            std::vector<float> boneDepths; // root, first child, second child
            int32_t splitBefore;
            int32_t splitAfter;
        };
        const Case cases[] = {
            {{0.5f, 2.0f, -1.0f}, -1, -1},
            {{-0.5f, -2.0f, -1.0f}, 0, 3},
            {{0.0f, 2.0f, 1.0f}, 5, 0},
        };
        for (const Case& k : cases)
        {
            Dressed d;
            d.c.setBoneDepths(k.boneDepths);
            d.c.info.computeFrame();
            d.c.info.m_zSplitIndex = k.splitBefore;
            d.c.scene.getPatchZList().update(d.c.scene, true);
            EXPECT_EQ(d.c.info.m_zSplitIndex, k.splitAfter) << k.splitBefore;
        }
    }

    // A strip counts its two points twice: depth 1 on both gives 4, like a quad at depth 1.
    TEST(AnimPatchZListTest, AStripWeighsLikeAQuad)
    {
        Dressed d;
        d.c.setBoneDepths({1.0f, 1.0f, 1.0f});
        d.c.tracks[0]->m_bmls[0].templates.clear();
        d.c.tracks[0]->m_bmls[0].templates.push_back(d.c.ref("bank", "strip"));
        d.c.tracks[0]->m_bmls[0].templates.push_back(d.c.ref("bank", "mid"));
        d.c.info.computeFrame();
        d.c.scene.getPatchZList().update(d.c.scene, true);
        EXPECT_EQ(d.depths(), (std::vector<float>{4.0f, 4.0f}));
        EXPECT_EQ(d.order(), (std::vector<const AnimTemplate*>{d.strip, d.mid})) << "equal depths keep their order";
    }

    // A recollection is seen as entries back at z 0 in collection order.
    TEST(AnimPatchZListTest, RebuildRecollectsOnlyWhenSomethingChanged)
    {
        struct Case
        {
            const char* what;
            void (*change)(Dressed&, AnimBMLInfoList&);
            bool recollects;
            uint32_t patchCount;
        };
        const Case cases[] = {
            {"nothing", [](Dressed&, AnimBMLInfoList&) {}, false, 3},
            {"dirty", [](Dressed& d, AnimBMLInfoList&) { d.c.scene.getPatchZList().setDirty(); }, true, 3},
            {"another mask", [](Dressed&, AnimBMLInfoList& l) { l[0].usedTemplates.push_back(1); }, true, 1},
            {"a bank change", [](Dressed& d, AnimBMLInfoList&) { d.c.addBankChange(); }, true, 3},
            {"no switch", [](Dressed&, AnimBMLInfoList& l) { l.clear(); }, true, 0},
        };
        for (const Case& k : cases)
        {
            Dressed d;
            AnimPatchZList& list = d.c.scene.getPatchZList();
            AnimBMLInfoList switches = d.c.info.getWorkingFrameData().bmlInfos;
            list.rebuild(switches, *d.c.set());
            ASSERT_EQ(list.getPatches().size(), 3u);
            for (AnimPatchZTexture& entry : list.getPatches())
                entry.z = 7.0f;
            k.change(d, switches);
            list.rebuild(switches, *d.c.set());
            ASSERT_EQ(list.getPatches().size(), k.patchCount) << k.what;
            for (const AnimPatchZTexture& entry : list.getPatches())
                EXPECT_EQ(entry.z, k.recollects ? 0.0f : 7.0f) << k.what;
            EXPECT_FALSE(list.isDirty()) << k.what;
            EXPECT_TRUE(equalBMLInfoLists(list.getBMLInfos(), switches)) << k.what;
        }
    }

    TEST(AnimPatchZListTest, AnEmptySwitchListEmptiesTheListAndResetsTheSplit)
    {
        Dressed d;
        d.c.scene.getPatchZList().update(d.c.scene, true);
        d.c.tracks[0]->m_bmls.clear();
        d.c.info.computeFrame();
        d.c.info.m_zSplitIndex = 2;
        d.c.scene.getPatchZList().update(d.c.scene, true);
        EXPECT_TRUE(d.c.scene.getPatchZList().getPatches().empty());
        EXPECT_EQ(d.c.info.m_zSplitIndex, 0);
    }

    // An unbound template keeps its patch's last z, and the patch still sorts with the others.
    TEST(AnimPatchZListTest, AnUnboundTemplateKeepsItsLastDepth)
    {
        Dressed d;
        d.c.scene.getPatchZList().update(d.c.scene, true);
        d.c.unbind(d.front);
        d.c.setBoneDepths({0.5f, 2.0f, 3.0f});
        d.c.info.computeFrame();
        d.c.scene.getPatchZList().update(d.c.scene, true);
        EXPECT_EQ(d.order(), (std::vector<const AnimTemplate*>{d.mid, d.front, d.back}));
        EXPECT_EQ(d.depths(), (std::vector<float>{2.0f, 8.0f, 12.0f}));
    }

    // The bank was rebound by another actor to a larger skeleton: its bone now sits at an index
    // past this actor's working bones. The template is skipped, never posed out of bounds.
    TEST(AnimPatchZListTest, ATemplateBoundPastTheWorkingBonesIsSkipped)
    {
        Dressed d;
        AnimCharacter large(5);
        d.c.rebindTo(d.front, large);
        ASSERT_TRUE(d.front->IsBoneComputedOK());
        ASSERT_GE(d.front->getBones()[0].getOrderIndex(), 3);
        d.c.info.clearTemplatePatchPoints();
        d.c.tracks[0]->m_bmls[0].computePatchPoints(d.c.info);
        EXPECT_EQ(d.c.info.getTemplatePatchPoints(d.front), nullptr);
        EXPECT_NE(d.c.info.getTemplatePatchPoints(d.back), nullptr);
        d.c.scene.getPatchZList().update(d.c.scene, true);
        EXPECT_EQ(d.c.scene.getPatchZList().getPatches().size(), 3u);
    }

    // computeUsedTemplates marks the references whose template has a bone in the mask.
    TEST(AnimPatchZListTest, ABoneMaskMarksTheTemplatesItTouches)
    {
        struct Case
        {
            const char* what;
            std::vector<uint8_t> mask; // root, first child, second child
            std::vector<uint8_t> before;
            std::vector<uint8_t> after; // front, back, mid, missing
        };
        const Case cases[] = {
            {"empty mask", {}, {1, 0}, {1, 0}},
            {"first child", {0, 1, 0}, {}, {1, 0, 0, 0}},
            {"root and second", {1, 0, 1}, {1, 1, 1, 1, 1}, {0, 1, 1, 0}},
            {"none", {0, 0, 0}, {}, {0, 0, 0, 0}},
        };
        for (const Case& k : cases)
        {
            Dressed d;
            AnimTrackBML::ByteArray mask;
            for (uint8_t b : k.mask)
                mask.push_back(b);
            AnimTrackBML::ByteArray out;
            for (uint8_t b : k.before)
                out.push_back(b);
            d.c.tracks[0]->m_bmls[0].computeUsedTemplates(*d.c.set(), mask, out);
            EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), k.after) << k.what;
        }
    }

    TEST(AnimPatchZListTest, CollectingFollowsTheWantedBytes)
    {
        struct Case
        {
            const char* what;
            std::vector<uint8_t> wanted;
            uint32_t added;
        };
        const Case cases[] = {
            {"all", {}, 3}, {"zeros", {0, 0, 0, 0}, 0}, {"front and the missing one", {1, 0, 0, 1}, 1}};
        for (const Case& k : cases)
        {
            Dressed d;
            AnimTrackBML::ByteArray wanted;
            for (uint8_t b : k.wanted)
                wanted.push_back(b);
            AnimTrackBML::PatchList out;
            out.push_back(AnimPatchZTexture());
            EXPECT_EQ(d.c.tracks[0]->m_bmls[0].collectPatchTextures(*d.c.set(), wanted, out), 1u + k.added) << k.what;
        }
        // Nothing resolves: nothing posed, nothing marked, nothing appended.
        Dressed d;
        AnimTrackBML lost;
        lost.templates.push_back(d.c.ref("nobank", "front"));
        AnimTrackBML::PatchList out;
        EXPECT_EQ(lost.collectPatchTextures(*d.c.set(), AnimTrackBML::ByteArray(), out), 0u);
        AnimTrackBML::ByteArray mask;
        mask.push_back(1);
        mask.push_back(1);
        mask.push_back(1);
        AnimTrackBML::ByteArray used;
        lost.computeUsedTemplates(*d.c.set(), mask, used);
        EXPECT_EQ(std::vector<uint8_t>(used.begin(), used.end()), std::vector<uint8_t>{0});
        d.c.info.clearTemplatePatchPoints();
        lost.computePatchPoints(d.c.info);
        EXPECT_EQ(d.c.info.getPatchPointCount(), 0u);
    }
}
