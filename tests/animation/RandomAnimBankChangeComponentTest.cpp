#include "animation/RandomAnimBankChangeComponent.h"

#include "BinaryStream.h"
#include "animation/AnimLightComponent.h"
#include "animation/BankIdChange.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "core/random/Seeder.h"
#include "files/resource/ResourceContainer.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TYG::test::random_anim_bank_change_test
{
    namespace
    {
        using Part = RandomAnimBankChangeComponent::strRandomAnimBankPart;
        using PatchEntry = RandomAnimBankChangeComponent_Template::tplRandomPatchNames;

        /// Both random sources the draws use.
        void seedAll(uint32_t seed)
        {
            std::srand(seed);
            Seeder::getSharedSeeder()->SetSeed(seed);
            Seeder::getSharedSeeder()->Reset();
        }

        BankIdChange change(const char* name, std::initializer_list<std::pair<const char*, const char*>> redirects)
        {
            BankIdChange c;
            c.setName(StringID(name));
            for (const auto& r : redirects)
                c.getRedirects().push_back({StringID(r.first), StringID(r.second)});
            return c;
        }

        /// An actor with an AnimLightComponent (unless asked without) whose set plays a set
        /// template holding the given bank-id changes, and the random bank change component,
        /// loaded.
        struct Rig
        {
            Rig(std::vector<BankIdChange> changes, std::vector<PatchEntry> patches, bool withLight = true)
            {
                for (BankIdChange& c : changes)
                    shared.getBankIdChangeList().push_back(c);
                shared.onTemplateLoaded(container);
                for (const PatchEntry& p : patches)
                    componentTemplate.getPatchNamesCanBeRemoved().push_back(p);
                if (withLight)
                {
                    light = new AnimLightComponent;
                    light->getSubAnimSet()->setTemplate(&shared);
                    add(light);
                }
                random = static_cast<RandomAnimBankChangeComponent*>(componentTemplate.createComponent());
                random->setTemplate(&componentTemplate);
                add(random);
                random->onFinalizeLoad();
            }

            SubAnimSet& set() { return *light->getSubAnimSet(); }
            std::vector<uint32_t> activeChanges()
            {
                std::vector<uint32_t> out;
                for (uint32_t i = 0; i < set().getCurrentBankIdChange().size(); ++i)
                    out.push_back(set().getCurrentBankIdChange()[i]);
                return out;
            }
            std::vector<Part> parts() const
            {
                std::vector<Part> out;
                for (uint32_t i = 0; i < random->getBankPartCount(); ++i)
                    out.push_back(*random->getBankPart(i));
                return out;
            }
            /// Removed patch -> replacement, from the light's substitution map.
            std::vector<std::pair<uint32_t, uint32_t>> patchChanges() const
            {
                std::vector<std::pair<uint32_t, uint32_t>> out;
                for (const auto& entry : light->getPatchChangeMap())
                    out.emplace_back(entry.first.GetValue(), entry.second.GetValue());
                return out;
            }

            ResourceContainer container;
            SubAnimSet_Template shared; // outlives the actor's set
            RandomAnimBankChangeComponent_Template componentTemplate;
            Actor actor; // owns the components
            AnimLightComponent* light = nullptr;
            RandomAnimBankChangeComponent* random = nullptr;

        private:
            void add(ActorComponent* component)
            {
                component->SetActor(&actor);
                actor.addComponent(component);
            }
        };

        std::string text(const Part& part)
        {
            return std::to_string(part.bankId.GetValue()) + "/" + std::to_string(part.bankIdChange.GetValue());
        }

        /// The draw rand() gives for groups of the given sizes, taken in order: the index
        /// drawn, the size meaning "none".
        std::vector<uint32_t> expectedDraws(uint32_t seed, const std::vector<uint32_t>& groupSizes)
        {
            std::srand(seed);
            std::vector<uint32_t> out;
            for (uint32_t n : groupSizes)
                out.push_back(Seeder::GetUnseededU32(0, n + 1));
            return out;
        }
    }

    // Changes are grouped by the first id of their first redirect; a later redirect of the same
    // bank does not count, and a change without redirects is never chosen. Groups are drawn in
    // ascending id order, one rand() draw each, with n + 1 equally likely outcomes.
    TEST(RandomAnimBankChangeComponentTest, BanksAreGroupedByFirstRedirectAndDrawnInAscendingIdOrder)
    {
        Rig rig({change("red_hat", {{"hat", "hat_red"}}), change("night", {{"body", "body_dark"}}),
                 change("plain", {}), change("blue_hat", {{"hat", "hat_blue"}, {"body", "body_x"}}),
                 change("rain", {{"body", "body_wet"}})},
                {});
        const StringID hat("hat");
        const StringID body("body");
        const bool hatFirst = hat.GetValue() < body.GetValue();
        struct Group
        {
            StringID bank;
            std::vector<const char*> names; // list order
            std::vector<uint32_t> indices;  // in the set template's list
        };
        const Group hatGroup{hat, {"red_hat", "blue_hat"}, {0, 3}};
        const Group bodyGroup{body, {"night", "rain"}, {1, 4}};
        const Group groups[] = {hatFirst ? hatGroup : bodyGroup, hatFirst ? bodyGroup : hatGroup};

        std::set<std::pair<uint32_t, uint32_t>> seen; // (group, outcome)
        for (uint32_t seed = 1; seed <= 60; ++seed)
        {
            SCOPED_TRACE("seed " + std::to_string(seed));
            rig.random->setRandomizeOnEachActivation(true);
            const std::vector<uint32_t> draws = expectedDraws(seed, {2, 2});
            seedAll(seed);
            rig.random->onBecomeActive();
            ASSERT_EQ(rig.random->getBankPartCount(), 2u);
            std::vector<uint32_t> active;
            for (uint32_t g = 0; g < 2; ++g)
            {
                const Part& part = *rig.random->getBankPart(g);
                EXPECT_EQ(part.bankId, groups[g].bank) << text(part);
                const StringID want = draws[g] < 2 ? StringID(groups[g].names[draws[g]]) : StringID::InvalidId;
                EXPECT_EQ(part.bankIdChange, want) << text(part);
                EXPECT_EQ(part.animComponent, rig.light);
                if (draws[g] < 2)
                    active.push_back(groups[g].indices[draws[g]]);
                seen.insert({g, draws[g]});
            }
            EXPECT_EQ(rig.activeChanges(), active);
        }
        EXPECT_EQ(seen.size(), 6u) << "every group took each change and its default";
    }

    TEST(RandomAnimBankChangeComponentTest, OnlyTheSixBanksWithTheLowestIdsAreDrawn)
    {
        const char* banks[] = {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7"};
        std::vector<BankIdChange> changes;
        std::vector<uint32_t> ids;
        for (const char* bank : banks)
        {
            changes.push_back(change((std::string(bank) + "_alt").c_str(), {{bank, "alt"}}));
            ids.push_back(StringID(bank).GetValue());
        }
        std::sort(ids.begin(), ids.end());
        Rig rig(changes, {});
        for (uint32_t seed : {3u, 11u, 97u})
        {
            SCOPED_TRACE("seed " + std::to_string(seed));
            rig.random->setRandomizeOnEachActivation(true);
            const std::vector<uint32_t> draws = expectedDraws(seed, {1, 1, 1, 1, 1, 1});
            const int nextRand = std::rand(); // the draw after six: the component must stop there
            seedAll(seed);
            rig.random->randomize();
            ASSERT_EQ(rig.random->getBankPartCount(), 6u);
            for (uint32_t i = 0; i < 6; ++i)
            {
                const Part& part = *rig.random->getBankPart(i);
                EXPECT_EQ(part.bankId.GetValue(), ids[i]) << i;
                EXPECT_EQ(part.bankIdChange.isValid(), draws[i] == 0) << i;
            }
            EXPECT_EQ(std::rand(), nextRand);
        }
    }

    // One draw of the shared seeder per entry whatever the probability; 100 always removes,
    // 0 and below (practically) never; a name listed twice is drawn and removed twice.
    TEST(RandomAnimBankChangeComponentTest, PatchesAreRemovedByTheirProbabilities)
    {
        const StringID a("arm_a"), b("arm_b"), c("arm_c"), d("arm_d");
        Rig rig({}, {{a, 100.0f}, {b, 0.0f}, {c, 100.0f}, {a, 250.0f}, {d, -5.0f}});
        for (uint32_t seed = 1; seed <= 50; ++seed)
        {
            SCOPED_TRACE("seed " + std::to_string(seed));
            rig.random->setRandomizeOnEachActivation(true);
            Seeder expected(seed);
            for (int i = 0; i < 5; ++i)
                expected.GetFloat(0.0f, 100.0f);
            seedAll(seed);
            rig.random->onBecomeActive();
            std::vector<uint32_t> removed;
            for (const strRandomPatchName& patch : rig.random->getPatchesToRemove())
            {
                removed.push_back(patch.patchName.GetValue());
                EXPECT_EQ(patch.owner, &rig.componentTemplate);
            }
            EXPECT_EQ(removed, (std::vector<uint32_t>{a.GetValue(), c.GetValue(), a.GetValue()}));
            EXPECT_EQ(Seeder::getSharedSeeder()->getState(), expected.getState()) << "one draw per entry";
            std::vector<std::pair<uint32_t, uint32_t>> want = {{a.GetValue(), StringID::kInvalidValue},
                                                               {c.GetValue(), StringID::kInvalidValue}};
            std::sort(want.begin(), want.end());
            std::vector<std::pair<uint32_t, uint32_t>> got = rig.patchChanges();
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
            EXPECT_TRUE(rig.light->isPatchChangeDirty());
        }
        EXPECT_EQ(rig.random->getBankPartCount(), 0u) << "no bank-id changes, no bank drawn";
    }

    TEST(RandomAnimBankChangeComponentTest, AStoredChoiceIsAppliedAgainWithoutDrawingUnlessAskedTo)
    {
        const StringID arm("arm");
        Rig rig({change("night", {{"body", "body_dark"}}), change("rain", {{"body", "body_wet"}}),
                 change("red_hat", {{"hat", "hat_red"}})},
                {{arm, 50.0f}});
        seedAll(5);
        rig.random->onBecomeActive();
        ASSERT_TRUE(rig.random->isRandomized());
        const std::vector<Part> first = rig.parts();
        const std::vector<uint32_t> firstActive = rig.activeChanges();
        const size_t firstPatches = rig.random->getPatchesToRemove().size();
        ASSERT_EQ(first.size(), 2u);

        // Second activation: the set was changed meanwhile; the same choice comes back and
        // neither source is drawn from.
        rig.set().clearBankIdChange();
        rig.light->setPatchChange(StringID("leg"), StringID("leg_2"));
        seedAll(6);
        const int nextRand = std::rand();
        seedAll(6);
        rig.random->onBecomeActive();
        EXPECT_EQ(rig.activeChanges(), firstActive);
        ASSERT_EQ(rig.parts().size(), first.size());
        for (size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(text(rig.parts()[i]), text(first[i]));
        EXPECT_EQ(rig.random->getPatchesToRemove().size(), firstPatches);
        EXPECT_EQ(rig.patchChanges().size(), firstPatches) << "the patch map holds the stored removals only";
        EXPECT_EQ(std::rand(), nextRand);
        EXPECT_EQ(Seeder::getSharedSeeder()->getState(), 6u);

        // The choice read back (randomized with it) is kept as well.
        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(*rig.random, 0x80);
        Rig loaded({change("night", {{"body", "body_dark"}}), change("rain", {{"body", "body_wet"}}),
                    change("red_hat", {{"hat", "hat_red"}})},
                   {{arm, 50.0f}});
        ASSERT_TRUE(TYG::Test::readBinary(bytes, *loaded.random, 0x40));
        EXPECT_TRUE(loaded.activeChanges().empty()) << "a read without flag bit 0 applies nothing";
        seedAll(99);
        loaded.random->onBecomeActive();
        EXPECT_EQ(loaded.activeChanges(), firstActive);
        const int afterLoaded = std::rand();
        std::srand(99);
        EXPECT_EQ(afterLoaded, std::rand()) << "nothing drawn after the load";

        // A read with flag bit 0 applies the choice at once; such passes leave the count out,
        // so the one held (read before) bounds the entries.
        loaded.set().clearBankIdChange();
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(*rig.random, 0x81), *loaded.random, 0x41));
        EXPECT_EQ(loaded.activeChanges(), firstActive);

        // Asked to draw on each activation, it draws again: one rand() per bank.
        rig.random->setRandomizeOnEachActivation(true);
        seedAll(6);
        rig.random->onBecomeActive();
        const int afterRedraw = std::rand();
        std::srand(6);
        std::rand();
        std::rand();
        EXPECT_EQ(afterRedraw, std::rand());
    }

    TEST(RandomAnimBankChangeComponentTest, WithoutRedirectedBanksOrAnAnimationTheSetIsLeftAsItIs)
    {
        const StringID arm("arm");
        // No redirected bank: nothing drawn for banks, the set's current changes untouched,
        // patches still removed.
        {
            Rig rig({change("plain", {})}, {{arm, 100.0f}});
            rig.set().addBankIdChange(StringID("plain"));
            seedAll(1);
            rig.random->onBecomeActive();
            EXPECT_EQ(rig.random->getBankPartCount(), 0u);
            EXPECT_EQ(rig.activeChanges(), std::vector<uint32_t>{0});
            EXPECT_EQ(rig.patchChanges().size(), 1u);
        }
        // Every bank drawn without a change: the current changes are emptied, none added.
        {
            uint32_t seed = 1;
            while (expectedDraws(seed, {1})[0] != 1)
                ++seed;
            Rig rig({change("night", {{"body", "body_dark"}})}, {});
            rig.set().addBankIdChange(StringID("night"));
            seedAll(seed);
            rig.random->onBecomeActive();
            ASSERT_EQ(rig.random->getBankPartCount(), 1u);
            EXPECT_FALSE(rig.random->getBankPart(0)->bankIdChange.isValid());
            EXPECT_EQ(rig.random->getBankPart(0)->bankId, StringID("body"));
            EXPECT_TRUE(rig.activeChanges().empty());
        }
        // No animation component: no draw, nothing applied, nothing drawn from either source.
        {
            Rig rig({change("night", {{"body", "body_dark"}})}, {{arm, 100.0f}}, false);
            seedAll(4);
            rig.random->onBecomeActive();
            EXPECT_EQ(rig.random->getAnimComponent(), nullptr);
            EXPECT_FALSE(rig.random->isRandomized());
            EXPECT_TRUE(rig.random->getPatchesToRemove().empty());
            EXPECT_EQ(Seeder::getSharedSeeder()->getState(), 4u);
        }
    }

    // A stored name the template no longer lists is forgotten when the draw is applied; an
    // invalid name stays and is applied like the others.
    TEST(RandomAnimBankChangeComponentTest, StoredPatchesTheTemplateNoLongerListsAreErased)
    {
        const StringID old("arm_old"), kept("arm");
        Rig writer({}, {{old, 100.0f}, {kept, 100.0f}, {StringID::InvalidId, 100.0f}});
        seedAll(2);
        writer.random->onBecomeActive();
        ASSERT_EQ(writer.random->getPatchesToRemove().size(), 3u);

        Rig reader({}, {{kept, 100.0f}});
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(*writer.random, 0x80), *reader.random, 0x40));
        reader.random->applyBankChanges();
        const RandomAnimBankChangeComponent::PatchList& patches = reader.random->getPatchesToRemove();
        ASSERT_EQ(patches.size(), 2u);
        EXPECT_EQ(patches[0].patchName, kept);
        EXPECT_FALSE(patches[1].patchName.isValid());
        for (const strRandomPatchName& patch : patches)
            EXPECT_EQ(patch.owner, &reader.componentTemplate);
        std::vector<std::pair<uint32_t, uint32_t>> want = {{kept.GetValue(), StringID::kInvalidValue},
                                                           {StringID::kInvalidValue, StringID::kInvalidValue}};
        std::sort(want.begin(), want.end());
        std::vector<std::pair<uint32_t, uint32_t>> got = reader.patchChanges();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }

    TEST(RandomAnimBankChangeComponentTest, TemplateAndDrawKeepTheirBytesThroughAReadAndAWrite)
    {
        RandomAnimBankChangeComponent_Template written;
        written.getPatchNamesCanBeRemoved().push_back({StringID("arm"), 25.0f});
        written.getPatchNamesCanBeRemoved().push_back({StringID("hat"), 100.0f});
        const std::vector<unsigned char> templateBytes = TYG::Test::writeBinary(written, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<RandomAnimBankChangeComponent_Template>(templateBytes), templateBytes);
        RandomAnimBankChangeComponent_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(templateBytes, read, 0x40));
        ASSERT_EQ(read.getPatchNamesCanBeRemoved().size(), 2u);
        EXPECT_EQ(read.getPatchNamesCanBeRemoved()[1].patchName, StringID("hat"));
        EXPECT_EQ(read.getPatchNamesCanBeRemoved()[0].probability, 25.0f);
        ActorComponent* made = read.createComponent();
        EXPECT_EQ(made->GetObjectClassCRC(), RandomAnimBankChangeComponent::GetClassCRCStatic());
        EXPECT_EQ(read.getComponentClassCRC(), RandomAnimBankChangeComponent::GetClassCRCStatic());
        delete made;

        Rig rig({change("night", {{"body", "body_dark"}}), change("red_hat", {{"hat", "hat_red"}})},
                {{StringID("arm"), 100.0f}});
        seedAll(8);
        rig.random->onBecomeActive();
        const std::vector<unsigned char> drawBytes = TYG::Test::writeBinary(*rig.random, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<RandomAnimBankChangeComponent>(drawBytes), drawBytes);
        RandomAnimBankChangeComponent back;
        ASSERT_TRUE(TYG::Test::readBinary(drawBytes, back, 0x40));
        EXPECT_TRUE(back.isRandomized());
        ASSERT_EQ(back.getBankPartCount(), 2u);
        for (uint32_t i = 0; i < 2; ++i)
            EXPECT_EQ(text(*back.getBankPart(i)), text(*rig.random->getBankPart(i)));
        ASSERT_EQ(back.getPatchesToRemove().size(), 1u);
        EXPECT_EQ(back.getPatchesToRemove()[0].patchName, StringID("arm"));

        // Data claiming more than six banks: at most six entries are read or applied.
        std::vector<unsigned char> claim = drawBytes;
        const unsigned char count[] = {1, 0, 0, 0, 2}; // randomized, then bankPartCount
        auto at = std::search(claim.begin(), claim.end(), std::begin(count), std::end(count));
        ASSERT_NE(at, claim.end());
        at[4] = 200;
        Rig bad({change("night", {{"body", "body_dark"}})}, {});
        TYG::Test::readBinary(claim, *bad.random, 0x40); // short for six entries: may be refused
        EXPECT_EQ(bad.random->getBankPartCount(), 200u);
        EXPECT_EQ(bad.random->getBankPart(6), nullptr);
        bad.random->applyBankChanges();
        EXPECT_LE(bad.activeChanges().size(), 6u);
    }
}
