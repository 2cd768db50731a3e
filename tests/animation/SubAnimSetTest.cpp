#include "AnimResourceStage.h"
#include "BinaryStream.h"

#include "animation/AnimPatchBank.h"
#include "animation/AnimTemplate.h"
#include "animation/SubAnim.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "core/template/TemplateDatabase.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShaderManager.h"
#include "render/GFXMaterialShader_Template.h"

#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::sub_anim_set_test
{
    using TYG::Test::AnimResourceStage;

    constexpr uint32_t kPatch = TYG::Test::AnimPatchBankGolden::kTemplateName;

    SubAnim_Template subAnim(const char* name, const char* path)
    {
        SubAnim_Template sub;
        sub.setFriendlyName(StringID(name));
        sub.setAnimPath(Path(path));
        return sub;
    }

    AnimPathAABB trackEntry(const char* name, const char* path, AABB box = AABB())
    {
        AnimPathAABB entry;
        entry.name = StringID(name);
        entry.path = Path(path);
        entry.box = box;
        return entry;
    }

    TextureBankPath bank(const char* name, const char* path, const char* texture)
    {
        TextureBankPath entry;
        entry.name = StringID(name);
        entry.path = Path(path);
        entry.textureSet.setTexturePath(0, Path(texture));
        return entry;
    }

    BankIdChange change(const char* name, std::initializer_list<std::pair<const char*, const char*>> redirects)
    {
        BankIdChange c;
        c.setName(StringID(name));
        for (const auto& r : redirects)
            c.getRedirects().push_back({StringID(r.first), StringID(r.second)});
        return c;
    }

    TEST(SubAnimSetTest, EveryClassKeepsItsBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        SubAnimSet_Template shared;
        shared.getSubAnimList().push_back(subAnim("idle", "anims/idle.anm"));
        shared.getSubAnimList().push_back(subAnim("walk", "anims/walk.anm"));
        shared.getBankIdChangeList().push_back(change("night", {{"body", "body_dark"}}));
        shared.getAnimResourcePackage().setSkeletonPath(Path("anims/hero.skl"));
        shared.getAnimResourcePackage().getTextureBankPath().push_back(bank("body", "anims/body.pbk", "anims/body.tga"));
        shared.setIgnoreTexturesLoading(true);
        const std::vector<unsigned char> sharedBytes = roundTrip<SubAnimSet_Template>(writeBinary(shared, 0x80));
        SubAnimSet_Template readShared;
        ASSERT_TRUE(readBinary(sharedBytes, readShared, 0x40));
        ASSERT_EQ(readShared.getSubAnimList().size(), 2u);
        EXPECT_EQ(readShared.getSubAnimList()[1].getFriendlyName(), StringID("walk"));
        ASSERT_EQ(readShared.getBankIdChangeList().size(), 1u);
        EXPECT_EQ(readShared.getAnimResourcePackage().getSkeletonPath(), Path("anims/hero.skl"));
        EXPECT_TRUE(readShared.ignoreTexturesLoading());
        // The flag is the stream's last word.
        EXPECT_EQ(sharedBytes.back(), 1);

        SubAnimSet own;
        own.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("jump", "anims/jump.anm"));
        own.getSubAnimList().push_back(subAnim("swim", "anims/swim.anm"));
        const std::vector<unsigned char> ownBytes = roundTrip<SubAnimSet>(writeBinary(own, 0x80));
        SubAnimSet readOwn;
        ASSERT_TRUE(readBinary(ownBytes, readOwn, 0x40));
        ASSERT_EQ(readOwn.getSubAnimList().size(), 1u);
        EXPECT_EQ(readOwn.getSubAnimList()[0].getAnimPath(), Path("anims/swim.anm"));
        ASSERT_EQ(readOwn.getAnimResourcePackage().getAnimPathAABB().size(), 1u);
    }

    // Active changes "rain" then "night" etc.; bank "body" asked each time.
    TEST(SubAnimSetTest, OnlyTheFirstActiveChangeThatKnowsABankRedirectsIt)
    {
        SubAnimSet_Template shared;
        shared.getBankIdChangeList().push_back(change("night", {{"body", "body_dark"}}));
        shared.getBankIdChangeList().push_back(change("rain", {{"hat", "hood"}, {"body", "body_wet"}}));
        shared.getBankIdChangeList().push_back(change("chain", {{"body_dark", "body_x"}}));
        ResourceContainer container;
        shared.onTemplateLoaded(container);

        struct Case
        {
            std::vector<const char*> active;
            bool redirected;
            const char* bank;
        };
        const Case cases[] = {
            {{}, false, "body"},
            {{"night"}, true, "body_dark"},
            {{"rain", "night"}, true, "body_wet"},
            {{"night", "rain"}, true, "body_dark"},
            {{"night", "chain"}, true, "body_dark"}, // no chaining
            {{"chain"}, false, "body"},
        };
        for (const Case& c : cases)
        {
            SubAnimSet_Template::ActiveBankIdChanges active;
            std::string what;
            for (const char* name : c.active)
            {
                active.push_back(static_cast<uint32_t>(shared.getBankIdChangeIndex(StringID(name))));
                what += std::string(name) + " ";
            }
            StringID id("body");
            EXPECT_EQ(shared.applyBankIdChanges(active, id), c.redirected) << what;
            EXPECT_EQ(id, StringID(c.bank)) << what;
        }
        EXPECT_EQ(shared.getBankIdChangeIndex(StringID("rain")), 1);
        EXPECT_EQ(shared.getBankIdChangeIndex(StringID("snow")), -1);

        SubAnimSet_Template::PatchRedirectMap patches;
        patches[StringID("arm")] = StringID("arm_bandaged");
        StringID patch("arm");
        EXPECT_TRUE(SubAnimSet_Template::redirectPatch(patches, patch));
        EXPECT_EQ(patch, StringID("arm_bandaged"));
        EXPECT_FALSE(SubAnimSet_Template::redirectPatch(patches, patch)) << "one step only";
        EXPECT_EQ(patch, StringID("arm_bandaged"));
    }

    TEST(SubAnimSetTest, AddingABankChangeAppendsKnownNamesAndRaisesTheFlag)
    {
        SubAnimSet_Template shared;
        shared.getBankIdChangeList().push_back(change("night", {{"body", "body_dark"}}));
        shared.getBankIdChangeList().push_back(change("rain", {{"body", "body_wet"}}));
        ResourceContainer container;
        shared.onTemplateLoaded(container);
        SubAnimSet set;
        EXPECT_TRUE(set.bankChanged()) << "a new set reports a change";
        set.setTemplate(&shared);
        set.resetBankChanged();

        struct Step
        {
            const char* name; // null: clearBankIdChange
            std::vector<uint32_t> active;
            bool changed;
        };
        const Step steps[] = {
            {"snow", {}, false},
            {"rain", {1}, true},
            {nullptr, {}, true}, // clearing leaves the flag
            {"night", {0}, true},
            {"night", {0, 0}, true},
            {"snow", {0, 0}, true},
        };
        for (const Step& step : steps)
        {
            if (step.name == nullptr)
                set.clearBankIdChange();
            else
                set.addBankIdChange(StringID(step.name));
            const SubAnimSet::ActiveBankIdChanges& current = set.getCurrentBankIdChange();
            EXPECT_EQ(std::vector<uint32_t>(current.begin(), current.end()), step.active) << (step.name ? step.name : "clear");
            EXPECT_EQ(set.bankChanged(), step.changed) << (step.name ? step.name : "clear");
        }
        // A new template drops the active changes and reports a change.
        set.resetBankChanged();
        set.setTemplate(&shared);
        EXPECT_TRUE(set.getCurrentBankIdChange().empty());
        EXPECT_TRUE(set.bankChanged());
    }

    class SubAnimSetStageTest : public AnimResourceStage
    {
    protected:
        /// The set's materials give their users back while the manager still exists.
        void TearDown() override
        {
            m_set.clear();
            AnimResourceStage::TearDown();
        }

        /// Template: idle, walk, run; the object's package has tracks walk and jump, its own
        /// list swim.
        void buildNamedSet()
        {
            // The sub-animations' tracks are registered through the packages' track lists.
            for (const char* name : {"idle", "walk", "run"})
            {
                const std::string path = std::string("shared/") + name + ".anm";
                m_shared.getSubAnimList().push_back(subAnim(name, path.c_str()));
                m_shared.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry(name, path.c_str()));
            }
            m_shared.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("swimming", "own/swim.anm"));
            m_shared.onTemplateLoaded(newContainer());
            m_set.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("walk", "own/walk.anm"));
            m_set.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("jump", "own/jump.anm"));
            m_set.getSubAnimList().push_back(subAnim("swim", "own/swim.anm"));
            m_set.setTemplate(&m_shared);
            m_set.loadResources(newContainer());
            m_set.addOwnSubAnims();
        }

        SubAnimSet_Template m_shared;
        SubAnimSet m_set;
    };

    TEST_F(SubAnimSetStageTest, NamesResolveToTheTemplateFirstThenToTheObjectsOwn)
    {
        buildNamedSet();
        ASSERT_EQ(m_set.getSubAnimCount(), 6u);
        struct Case
        {
            const char* name;
            int32_t index;
            const char* path;
        };
        const Case cases[] = {
            {"idle", 0, "shared/idle.anm"},
            {"walk", 1, "shared/walk.anm"}, // the template shadows the object's own walk
            {"run", 2, "shared/run.anm"},
            {"jump", 4, "own/jump.anm"},
            {"swim", 5, "own/swim.anm"},
            {"fly", -1, nullptr},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(m_set.getSubAnimIndex(StringID(c.name)), c.index) << c.name;
            SubAnim* handle = m_set.getSubAnim(StringID(c.name));
            ASSERT_EQ(handle != nullptr, c.path != nullptr) << c.name;
            if (handle != nullptr)
            {
                EXPECT_EQ(handle->getTemplate()->getAnimPath(), Path(c.path)) << c.name;
            }
        }
        // The object's tracks become whole looped sub-animations owning their template.
        const SubAnim* jump = m_set.getSubAnim(4);
        EXPECT_TRUE(jump->getIsLooped());
        EXPECT_LE(jump->getStart(), 0.00001f);
        EXPECT_LE(jump->getStop(), 0.00001f);
        EXPECT_EQ(m_set.getSubAnim(-1), nullptr);
        EXPECT_EQ(m_set.getSubAnim(6), nullptr);

        // A new template empties the handles but not the object's name table: its indices now
        // point past the handles and answer nothing.
        m_set.setTemplate(&m_shared);
        ASSERT_EQ(m_set.getSubAnimCount(), 3u);
        EXPECT_EQ(m_set.getSubAnimIndex(StringID("jump")), -1);
        EXPECT_EQ(m_set.getSubAnimIndex(StringID("walk")), 1);
    }

    TEST_F(SubAnimSetStageTest, MarkersResolveTheTemplateFirstAndStopAtTheFirstTrackNotLoaded)
    {
        buildNamedSet();
        EXPECT_FALSE(m_set.isResolved());
        EXPECT_FALSE(m_set.resolveMarkers());
        putTrack("shared/idle.anm", 3);
        putTrack("shared/run.anm", 3);
        EXPECT_FALSE(m_set.resolveMarkers()) << "walk is not loaded";
        EXPECT_FALSE(m_shared.markerResolded());
        // The resolved ones kept their range.
        EXPECT_GT(m_shared.getSubAnimList()[0].getStop(), 0.0f);
        EXPECT_EQ(m_shared.getSubAnimList()[2].getStop(), 0.0f) << "run comes after the stop";
        putTrack("shared/walk.anm", 3);
        EXPECT_FALSE(m_set.resolveMarkers()) << "the object's tracks are still missing";
        EXPECT_TRUE(m_shared.markerResolded());
        EXPECT_FALSE(m_set.isResolved());
        putTrack("own/walk.anm", 3);
        putTrack("own/jump.anm", 3);
        putTrack("own/swim.anm", 3);
        EXPECT_TRUE(m_set.resolveMarkers());
        EXPECT_TRUE(m_set.isResolved());
        // Ten frames: a whole-track sub-animation stops after the last.
        EXPECT_FLOAT_EQ(m_set.getSubAnim(4)->getStop(), 10.0f / 60.0f);
        // A new own sub-animation needs resolving again.
        m_set.addSubAnimFromPath(Path("own/dive.anm"), StringID("dive"), 2, 6);
        EXPECT_FALSE(m_set.isResolved());
        EXPECT_FLOAT_EQ(m_set.getSubAnim(StringID("dive"))->getStart(), 2.0f * (1.0f / 60.0f));
    }

    TEST_F(SubAnimSetStageTest, ResourcesAreAskedOfTheObjectsPackageFirst)
    {
        struct Case
        {
            const char* what;
            bool ownSkeleton, sharedSkeleton;
            bool ownTrackLoaded, sharedTrackLoaded;
            const char* skeleton; // expected resource path, or null
            const char* track;
        };
        const Case cases[] = {
            {"both", true, true, true, true, "own/hero.skl", "own/walk.anm"},
            {"template only", false, true, false, true, "shared/hero.skl", "shared/walk.anm"},
            {"own registered, not loaded", true, true, false, true, "own/hero.skl", "shared/walk.anm"},
            {"own only", true, false, true, false, "own/hero.skl", "own/walk.anm"},
            {"none", false, false, false, false, nullptr, nullptr},
        };
        for (const Case& c : cases)
        {
            SubAnimSet_Template shared;
            if (c.sharedSkeleton)
                shared.getAnimResourcePackage().setSkeletonPath(Path("shared/hero.skl"));
            shared.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("walk", "shared/walk.anm"));
            shared.onTemplateLoaded(newContainer());
            SubAnimSet set;
            if (c.ownSkeleton)
                set.getAnimResourcePackage().setSkeletonPath(Path("own/hero.skl"));
            set.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("walk", "own/walk.anm"));
            set.setTemplate(&shared);
            set.loadResources(newContainer());

            AnimSkeleton* ownSkeleton = c.ownSkeleton ? putSkeleton("own/hero.skl") : nullptr;
            AnimSkeleton* sharedSkeleton = c.sharedSkeleton ? putSkeleton("shared/hero.skl") : nullptr;
            AnimTrack* ownTrack = c.ownTrackLoaded ? putTrack("own/walk.anm", 3) : nullptr;
            AnimTrack* sharedTrack = c.sharedTrackLoaded ? putTrack("shared/walk.anm", 3, 1u) : nullptr;

            if (c.skeleton == nullptr)
            {
                EXPECT_FALSE(set.getSkeletonResource().isValid()) << c.what;
                EXPECT_EQ(set.getSkeleton(), nullptr) << c.what;
                EXPECT_FALSE(set.validatePatchBanks(false)) << c.what << ": no skeleton to bind to";
            }
            else
            {
                EXPECT_EQ(set.getSkeletonResource(), find(c.skeleton, ResourceType_AnimSkeleton)) << c.what;
                EXPECT_EQ(set.getSkeleton(), std::string(c.skeleton) == "own/hero.skl" ? ownSkeleton : sharedSkeleton)
                    << c.what;
            }
            AnimTrack* expectedTrack = c.track == nullptr ? nullptr
                                       : std::string(c.track) == "own/walk.anm" ? ownTrack
                                                                                 : sharedTrack;
            EXPECT_EQ(set.getTrack(StringID("walk")), expectedTrack) << c.what;
            // Only the shared track animates alpha: the template answers when the own one does not.
            EXPECT_EQ(set.tracksUsesAlpha(), c.sharedTrackLoaded) << c.what;
            set.clear();
            for (const char* path : {"own/walk.anm", "shared/walk.anm"})
                static_cast<AnimTrackResource*>(find(path, ResourceType_AnimTrack).getResource())->flushPhysicalData();
            for (const char* path : {"own/hero.skl", "shared/hero.skl"})
                if (find(path, ResourceType_AnimSkeleton).isValid())
                    static_cast<AnimSkeletonResource*>(find(path, ResourceType_AnimSkeleton).getResource())->flushPhysicalData();
        }
    }

    TEST_F(SubAnimSetStageTest, TheGlobalBoxJoinsBothPackagesWhereValid)
    {
        struct Case
        {
            const char* what;
            bool ownTrack, sharedTrack;
            bool valid;
            Vec2d min, max;
        };
        // Own box (0, 0)-(2, 1) mirrors to (0, -1)-(2, 0); shared (-3, 2)-(1, 4) to (-3, -4)-(1, -2).
        const Case cases[] = {
            {"both", true, true, true, Vec2d(-3.0f, -4.0f), Vec2d(2.0f, 0.0f)},
            {"own only", true, false, true, Vec2d(0.0f, -1.0f), Vec2d(2.0f, 0.0f)},
            {"template only", false, true, true, Vec2d(-3.0f, -4.0f), Vec2d(1.0f, -2.0f)},
            {"neither", false, false, false, Vec2d(), Vec2d()},
        };
        for (const Case& c : cases)
        {
            SubAnimSet_Template shared;
            if (c.sharedTrack)
                shared.getAnimResourcePackage().getAnimPathAABB().push_back(
                    trackEntry("a", "shared/a.anm", AABB(Vec2d(-3.0f, 2.0f), Vec2d(1.0f, 4.0f))));
            shared.onTemplateLoaded(newContainer());
            SubAnimSet set;
            if (c.ownTrack)
                set.getAnimResourcePackage().getAnimPathAABB().push_back(
                    trackEntry("b", "own/b.anm", AABB(Vec2d(0.0f, 0.0f), Vec2d(2.0f, 1.0f))));
            set.setTemplate(&shared);
            set.loadResources(newContainer());
            AABB box;
            EXPECT_EQ(set.fillGlobalBoundingBox(box), c.valid) << c.what;
            if (c.valid)
            {
                EXPECT_EQ(box.getMin(), c.min) << c.what;
                EXPECT_EQ(box.getMax(), c.max) << c.what;
            }
        }
    }

    // Banks: "body" (own), "body_dark" and "bare" (no texture) from the template; change
    // "night" turns body into body_dark.
    class SubAnimSetBankTest : public SubAnimSetStageTest
    {
    protected:
        void SetUp() override
        {
            SubAnimSetStageTest::SetUp();
            if (IsSkipped())
                return;
            m_shared.getBankIdChangeList().push_back(change("night", {{"body", "body_dark"}, {"bare", "body"}}));
            AnimResourcePackage& sharedPackage = m_shared.getAnimResourcePackage();
            sharedPackage.setSkeletonPath(Path("shared/hero.skl"));
            sharedPackage.getTextureBankPath().push_back(bank("body", "shared/body.pbk", "shared/body.tga"));
            sharedPackage.getTextureBankPath().push_back(bank("body_dark", "shared/dark.pbk", "shared/dark.tga"));
            sharedPackage.getTextureBankPath().push_back(bank("bare", "shared/bare.pbk", ""));
            m_shared.onTemplateLoaded(newContainer());
            m_set.getAnimResourcePackage().getTextureBankPath().push_back(bank("body", "own/body.pbk", "own/body.tga"));
        }

        void load()
        {
            m_set.setTemplate(&m_shared);
            m_set.loadResources(*m_actor);
            m_set.addOwnSubAnims();
        }

        ResourceContainer* m_actor = &newContainer();
    };

    TEST_F(SubAnimSetBankTest, PatchTemplatesAreFoundThroughTheActiveChangesAndPatchRedirects)
    {
        load();
        AnimPatchBank* body = putBank("own/body.pbk");
        AnimPatchBank* dark = putBank("shared/dark.pbk");
        putBank("shared/bare.pbk");
        EXPECT_FALSE(find("shared/body.pbk", ResourceType_AnimPatchBank).isValid()) << "the object's body wins";

        TextureBankResourceID entry;
        ASSERT_TRUE(m_set.getTextureBank(StringID("body"), entry));
        GFX_MATERIAL* bodyMaterial = entry.material;
        ASSERT_TRUE(m_set.getTextureBank(StringID("body_dark"), entry));
        GFX_MATERIAL* darkMaterial = entry.material;
        // A bank with no texture in slot 0 is copied out but does not count.
        TextureBankResourceID bare;
        EXPECT_FALSE(m_set.getTextureBank(StringID("bare"), bare));
        EXPECT_EQ(bare.patchBank, find("shared/bare.pbk", ResourceType_AnimPatchBank));
        TextureBankResourceID untouched;
        EXPECT_FALSE(m_set.getTextureBank(StringID("hat"), untouched));
        EXPECT_FALSE(untouched.patchBank.isValid());

        struct Case
        {
            const char* what;
            const char* change;                   // added before the look-up; null: none
            std::pair<const char*, uint32_t> patchRedirect; // template id -> golden template; null: none
            const char* bank;
            uint32_t templateId;
            const AnimTemplate* expected;
            GFX_MATERIAL* material;
        };
        const Case cases[] = {
            {"plain", nullptr, {nullptr, 0}, "body", kPatch, body->getTemplates()[0], bodyMaterial},
            {"unknown template", nullptr, {nullptr, 0}, "body", 0x1234u, nullptr, nullptr},
            {"unknown bank", nullptr, {nullptr, 0}, "hat", kPatch, nullptr, nullptr},
            {"bank without texture", nullptr, {nullptr, 0}, "bare", kPatch, nullptr, nullptr},
            {"patch redirect", nullptr, {"sleeve", kPatch}, "body", StringID("sleeve").GetValue(),
             body->getTemplates()[0], bodyMaterial},
            {"bank change", "night", {nullptr, 0}, "body", kPatch, dark->getTemplates()[0], darkMaterial},
            {"bank change to a bank with a texture", "night", {nullptr, 0}, "bare", kPatch, body->getTemplates()[0],
             bodyMaterial},
        };
        for (const Case& c : cases)
        {
            m_set.clearBankIdChange();
            if (c.change != nullptr)
                m_set.addBankIdChange(StringID(c.change));
            SubAnimSet::PatchRedirectMap patches;
            if (c.patchRedirect.first != nullptr)
                patches[StringID(c.patchRedirect.first)] = StringID(c.patchRedirect.second);
            m_set.setPatchChangeMap(patches);

            TemplateRef ref;
            ref.bankId = StringID(c.bank);
            ref.templateId = StringID(c.templateId);
            AnimTemplate* found = nullptr;
            GFX_MATERIAL* material = nullptr;
            EXPECT_EQ(m_set.getAnimTemplateAndMaterial(ref, found, material), c.expected != nullptr) << c.what;
            EXPECT_EQ(found, c.expected) << c.what;
            EXPECT_EQ(material, c.material) << c.what;
            AnimTemplate* alone = nullptr;
            EXPECT_EQ(m_set.getAnimTemplate(ref, alone), c.expected != nullptr) << c.what;
            EXPECT_EQ(alone, c.expected) << c.what;
        }
    }

    TEST_F(SubAnimSetBankTest, BanksBindToTheSetsSkeletonAndOneBoundElsewhereNeedsForce)
    {
        load();
        putSkeleton("shared/hero.skl");
        AnimPatchBank* body = putBank("own/body.pbk");
        // body_dark and bare stay unloaded: passed over.
        const ResourceID skeleton = find("shared/hero.skl", ResourceType_AnimSkeleton);
        ASSERT_TRUE(m_set.validatePatchBanks(false));
        EXPECT_TRUE(m_set.isValidPatchBank());
        EXPECT_TRUE(body->isBoundToSkeleton(skeleton));

        // Another actor's skeleton rebinds the shared bank.
        ResourceContainer& other = newContainer();
        const ResourceID otherSkeleton = other.addResource(ResourceType_AnimSkeleton, Path("other/hero.skl"));
        putSkeleton("other/hero.skl");
        body->bindSkeleton(otherSkeleton, true);
        EXPECT_FALSE(m_set.validatePatchBanks(false));
        EXPECT_FALSE(m_set.isValidPatchBank());
        EXPECT_FALSE(body->isBoundToSkeleton(skeleton));
        EXPECT_TRUE(m_set.validatePatchBanks(true));
        EXPECT_TRUE(m_set.isValidPatchBank());
        EXPECT_TRUE(body->isBoundToSkeleton(skeleton));
    }

    TEST_F(SubAnimSetBankTest, RebuildingAfterABankChangeFindsTheSameResourcesAndAddsNone)
    {
        load();
        const size_t held = m_actor->getResources().size();
        const TextureBankResourceID before = m_set.getNameToBank().getAt(0);
        m_set.addBankIdChange(StringID("night"));
        m_set.rebuildTextureBanks();
        EXPECT_EQ(m_actor->getResources().size(), held);
        ASSERT_EQ(m_set.getNameToBank().size(), 3u);
        const TextureBankResourceID& after = m_set.getNameToBank().getAt(0);
        EXPECT_EQ(after.patchBank, before.patchBank);
        ASSERT_NE(after.material, nullptr);
        EXPECT_EQ(after.material->getTextureResID(0), find("own/body.tga", ResourceType_Texture));
        // One user for the set's material, one for the container.
        EXPECT_EQ(find("own/body.tga", ResourceType_Texture).getResource()->getLogicClients(), 2u);

        // Loading again replaces the materials instead of losing them.
        m_set.loadResources(*m_actor);
        EXPECT_EQ(find("own/body.tga", ResourceType_Texture).getResource()->getLogicClients(), 3u)
            << "the old material gave its user back; the container took one more";

        // Clearing frees the materials but keeps the entries.
        m_set.clear();
        ASSERT_EQ(m_set.getNameToBank().size(), 3u);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(m_set.getNameToBank().getAt(i).material, nullptr);
        EXPECT_EQ(find("own/body.tga", ResourceType_Texture).getResource()->getLogicClients(), 2u);
    }

    TEST_F(SubAnimSetBankTest, IgnoringTextureLoadingPutsTheBanksInAPrivateContainer)
    {
        m_shared.setIgnoreTexturesLoading(true);
        load();
        const ResourceContainer* bankContainer = m_set.getPrivateContainer();
        ASSERT_NE(bankContainer, nullptr);
        EXPECT_NE(ResourceManager::getptr()->getContainer(bankContainer->getId()), nullptr);
        EXPECT_TRUE(m_actor->getResources().empty()) << "the actor's container does not request them";
        EXPECT_EQ(bankContainer->getResources().size(), 5u) << "three banks, two textures";
        TextureBankResourceID entry;
        EXPECT_TRUE(m_set.getTextureBank(StringID("body"), entry));
        const uint32_t id = bankContainer->getId();
        m_set.clear();
        EXPECT_EQ(m_set.getPrivateContainer(), nullptr);
        EXPECT_EQ(ResourceManager::getptr()->getContainer(id), nullptr);
    }

    TEST_F(SubAnimSetStageTest, SyncOffsetsReachTheHandlesThatAllowThemOnlyWhenTheyChange)
    {
        m_shared.getSubAnimList().push_back(subAnim("free", "shared/free.anm"));
        m_shared.getSubAnimList().push_back(subAnim("locked", "shared/locked.anm"));
        m_shared.getSubAnimList()[1].setAllowSyncOffset(false);
        m_shared.onTemplateLoaded(newContainer());
        m_set.setTemplate(&m_shared);
        struct Step
        {
            float value;
            float free;
        };
        const Step steps[] = {{0.000005f, 0.0f}, {0.5f, 0.5f}, {0.500009f, 0.5f}, {0.25f, 0.25f}};
        for (const Step& step : steps)
        {
            m_set.setSyncOffset(step.value);
            EXPECT_EQ(m_set.getSubAnim(0)->getSyncOffset(), step.free) << step.value;
            EXPECT_EQ(m_set.getSubAnim(1)->getSyncOffset(), 0.0f) << step.value;
        }
    }

    TEST_F(SubAnimSetStageTest, TracksMustHaveOneBoneListPerSkeletonBone)
    {
        m_shared.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("idle", "shared/idle.anm"));
        m_shared.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("walk", "shared/walk.anm"));
        m_shared.onTemplateLoaded(newContainer());
        m_set.getAnimResourcePackage().setSkeletonPath(Path("own/hero.skl"));
        m_set.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("jump", "own/jump.anm"));
        m_set.setTemplate(&m_shared);
        m_set.loadResources(newContainer());

        String8 message;
        EXPECT_FALSE(m_set.checkTracksMatchSkeleton(message)) << "no skeleton";
        EXPECT_TRUE(message.isEmpty());
        putSkeleton("own/hero.skl"); // three bones
        putTrack("own/jump.anm", 3);
        putTrack("shared/idle.anm", 3);
        EXPECT_FALSE(m_set.checkTracksMatchSkeleton(message));
        EXPECT_STREQ(message.cStr(), "shared/walk.anm") << "not loaded";
        putTrack("shared/walk.anm", 2);
        EXPECT_FALSE(m_set.checkTracksMatchSkeleton(message));
        EXPECT_STREQ(message.cStr(), "shared/walk.anm");
        putTrack("shared/walk.anm", 3);
        EXPECT_TRUE(m_set.checkTracksMatchSkeleton(message));
        EXPECT_TRUE(m_set.checkData());
    }

    // Material shader templates served from memory: "skin" is the body bank's own, "glow" the
    // override; the hat bank has the default shader.
    class SubAnimSetShaderTest : public SubAnimSetStageTest
    {
    protected:
        void SetUp() override
        {
            SubAnimSetStageTest::SetUp();
            if (IsSkipped())
                return;
            if (!m_stage.install())
                GTEST_SKIP() << "another Singletons record exists";
            GFXMaterialShader_Template shader;
            EXPECT_TRUE(m_stage.putTemplate("shaders/skin.msh", shader));
            EXPECT_TRUE(m_stage.putTemplate("shaders/glow.msh", shader));
        }
        void TearDown() override
        {
            SubAnimSetStageTest::TearDown();
            m_stage.uninstall();
        }

        /// The template the database holds for the path, without keeping a reference.
        static const GFXMaterialShader_Template* shaderOf(const char* path)
        {
            GFXMaterialShaderManager& shaders = GFXMaterialShaderManager::getInstance();
            return shaders.releaseShader(shaders.requestShader(Path(path)));
        }

        const GFXMaterialShader_Template* shaderOfBank(const char* name) const
        {
            const SubAnimSet::BankTable& banks = m_set.getNameToBank();
            return banks.getAt(static_cast<uint32_t>(banks.find(StringID(name).GetValue()))).material->getShaderTemplate();
        }

        TYG::Test::TemplateFileStage m_stage;
    };

    TEST_F(SubAnimSetShaderTest, AnOverrideReplacesEveryBanksShaderAndAnEmptyOneGivesThemBack)
    {
        TextureBankPath body = bank("body", "own/body.pbk", "own/body.tga");
        body.shaderPath = Path("shaders/skin.msh");
        m_set.getAnimResourcePackage().getTextureBankPath().push_back(body);
        m_shared.getAnimResourcePackage().getTextureBankPath().push_back(bank("hat", "shared/hat.pbk", "shared/hat.tga"));
        m_shared.onTemplateLoaded(newContainer());
        m_set.setTemplate(&m_shared);
        m_set.loadResources(newContainer());

        const GFXMaterialShader_Template* skin = shaderOf("shaders/skin.msh");
        const GFXMaterialShader_Template* glow = shaderOf("shaders/glow.msh");
        ASSERT_NE(skin, nullptr);
        ASSERT_NE(glow, nullptr);
        const GFXMaterialShader_Template* standard = shaderOfBank("hat");
        EXPECT_NE(standard, skin);
        EXPECT_EQ(shaderOfBank("body"), skin);
        EXPECT_EQ(skin->getReferenceCount(), 1u);

        struct Step
        {
            const char* path;
            const GFXMaterialShader_Template* body;
            const GFXMaterialShader_Template* hat;
            uint32_t skinUsers, glowUsers;
        };
        const Step steps[] = {
            {"", skin, standard, 1u, 0u}, // no override yet: nothing to give back
            {"shaders/glow.msh", glow, glow, 0u, 2u},
            {"shaders/glow.msh", glow, glow, 0u, 2u},
            {"", skin, standard, 1u, 0u},
            {"", skin, standard, 1u, 0u},
        };
        for (const Step& step : steps)
        {
            m_set.setShaderOverride(Path(step.path));
            EXPECT_EQ(shaderOfBank("body"), step.body) << step.path;
            EXPECT_EQ(shaderOfBank("hat"), step.hat) << step.path;
            EXPECT_EQ(skin->getReferenceCount(), step.skinUsers) << step.path;
            EXPECT_EQ(glow->getReferenceCount(), step.glowUsers) << step.path;
        }
        m_set.clear();
        EXPECT_EQ(skin->getReferenceCount(), 0u) << "the destroyed material gave its shader back";
    }
}
