// The pet component: parts resolved to animations by name and letter, UV variants, pets sorted
// by depth, frames on the global counter, the seeded random parts, and the template's bytes.

#include "AMVTestData.h"
#include "BinaryStream.h"

#include "animation/AnimManager.h"
#include "animation/AnimMeshVertexComponent.h"
#include "animation/AnimMeshVertexPetComponent.h"
#include "animation/AnimMeshVertexResource.h"
#include "application/Singletons.h"
#include "core/random/Seeder.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::amv_pet_component_test
{
    namespace
    {
        using TYG::Test::AMVAnimDesc;

        const AABB kBox(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f));

        AnimMeshVertexPetData petData(std::vector<AnimMeshVertexPetPart> parts, float z = 0.0f)
        {
            AnimMeshVertexPetData data;
            for (const AnimMeshVertexPetPart& part : parts)
                data.parts.push_back(part);
            data.position = Vec3d(1.0f, 2.0f, z);
            return data;
        }

        uint32_t animOf(const AnimMeshVertex& data, const char* name) { return data.getAnimIndex(StringID(name)); }

        /// Base parts head and body; animations idle and walk. The data: idle_head_A (30 frames),
        /// idle_head_B, idle_body_A, walk_head_A, walk_head_B, walk_body_A, and idle_head_C whose
        /// patches use uvIndex 4. Three UV quads; the variants of uvIndex 0 are 0, 4, 8.
        class PetTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons || AnimManager::getptr() != &m_anims)
                    GTEST_SKIP() << "another Singletons record or animation manager exists";
                setData({{"idle_head_A", 30, kBox},
                         {"idle_head_B", 4, kBox},
                         {"idle_body_A", 4, kBox},
                         {"walk_head_A", 4, kBox},
                         {"walk_head_B", 4, kBox},
                         {"walk_body_A", 4, kBox},
                         {"idle_head_C", 4, kBox, 4}},
                        3, {{0, 4, 8}, {}, {}, {}, {4, 8}});
                m_amvTemplate.setAMVResource(ResourceID(&m_resource));
                m_amv = new AnimMeshVertexComponent;
                add(m_amv, &m_amvTemplate);
                for (const char* part : {"head", "body"})
                    m_template.getBaseParts().push_back(String8(part));
                for (const char* anim : {"idle", "walk"})
                    m_template.getAnimList().push_back(String8(anim));
                m_pets = new AnimMeshVertexPetComponent;
                add(m_pets, &m_template);
            }

            void setData(const std::vector<AMVAnimDesc>& anims, uint32_t uvQuads,
                         const std::vector<std::vector<uint32_t>>& variants)
            {
                m_resource.setOwnerData(TYG::Test::makeAMVData(anims, uvQuads, variants));
            }

            const AnimMeshVertex& data() const { return *m_amv->getAnimMeshVertex(); }

            void add(ActorComponent* component, ActorComponent_Template* tpl)
            {
                component->SetActor(&m_actor);
                component->setTemplate(tpl);
                m_actor.addComponent(component);
            }

            std::vector<uint32_t> anims() const
            {
                std::vector<uint32_t> out;
                for (const SingleAnimDataRuntime& r : m_amv->getAMVList())
                    out.push_back(r.getAnim());
                return out;
            }

            Singletons m_singletons;
            AnimManager m_anims;
            AnimMeshVertexResource m_resource{Path("pets/pets.asc")};
            AnimMeshVertexComponent_Template m_amvTemplate;
            AnimMeshVertexPetComponent_Template m_template;
            Actor m_actor; // owns the components; goes first
            AnimMeshVertexComponent* m_amv = nullptr;
            AnimMeshVertexPetComponent* m_pets = nullptr;
        };
    }

    // A part's animation is "<anim>_<part>_<letter>"; a part with variant -1 has no instance.
    TEST_F(PetTest, PartsTakeTheAnimationsOfTheirLettersAndFollowTheAnimName)
    {
        m_pets->onResourceLoaded();
        ASSERT_EQ(m_pets->getAMVComponent(), m_amv);
        struct Case
        {
            const char* name;
            std::vector<AnimMeshVertexPetPart> parts;
            std::vector<const char*> idle, walk;
        };
        const Case cases[] = {
            {"B head, A body", {{'B', 0}, {'A', 0}}, {"idle_head_B", "idle_body_A"}, {"walk_head_B", "walk_body_A"}},
            {"no head", {{'B', -1}, {'A', 0}}, {"idle_body_A"}, {"walk_body_A"}},
            {"C head has no walk", {{'C', 0}, {'A', 0}}, {"idle_head_C", "idle_body_A"}, {"idle_head_C", "walk_body_A"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            VectorAnim<SingleAnimDataRuntime> none;
            m_amv->swapAMVList(none, true);
            const int32_t i = m_pets->addPet(petData(c.parts));
            ASSERT_GE(i, 0);
            const AnimMeshVertexPetAnim& pet = m_pets->getPets()[static_cast<uint32_t>(i)];
            ASSERT_EQ(pet.count, c.idle.size());
            ASSERT_EQ(m_amv->getAMVListSize(), c.idle.size());
            for (uint32_t k = 0; k < c.idle.size(); ++k)
                EXPECT_EQ(m_amv->getAMVAnim(pet.first + k), animOf(data(), c.idle[k])) << k;
            EXPECT_EQ(m_amv->getAMVTransform(pet.first).getPos(), Vec3d(1.0f, 2.0f, 0.0f));

            for (uint32_t k = 0; k < pet.count; ++k)
                m_amv->setAMVFrame(pet.first + k, 3);
            ASSERT_TRUE(m_pets->setPetAnim(static_cast<uint32_t>(i), StringID("walk")));
            // A part the new animation lacks keeps its instance as it was; the others start over.
            for (uint32_t k = 0; k < c.walk.size(); ++k)
            {
                EXPECT_EQ(m_amv->getAMVAnim(pet.first + k), animOf(data(), c.walk[k])) << k;
                const bool started = std::string(c.walk[k]).rfind("walk", 0) == 0;
                EXPECT_EQ(m_amv->getAMV(pet.first + k).getFrame(), started ? 0u : 3u) << k;
            }
            EXPECT_FALSE(m_pets->setPetAnim(static_cast<uint32_t>(i), StringID("run")));
        }
        EXPECT_EQ(m_pets->addPet(petData({{'A', 0}})), -1) << "one part for two base parts";
    }

    // A part of variant v >= 1 redirects each uvIndex of its first frame to the v-th entry of
    // that index's variants, when there is one. A uvIndex past the table is not written.
    TEST_F(PetTest, UVVariantsRedirectThePartsOwnUVsOnly)
    {
        setData({{"idle_head_B", 2, kBox, 0},
                 {"idle_body_A", 2, kBox, 4},
                 {"idle_head_D", 2, kBox, 40}},
                3, std::vector<std::vector<uint32_t>>(41, std::vector<uint32_t>{0, 4}));
        m_pets->onResourceLoaded();
        struct Case
        {
            const char* name;
            AnimMeshVertexPetPart head, body;
            std::vector<std::pair<uint32_t, uint32_t>> redirected;
        };
        const Case cases[] = {
            {"variant 1 on the head", {'B', 1}, {'A', 0}, {{0, 4}}},
            {"variant 1 on both", {'B', 1}, {'A', 1}, {{0, 4}, {4, 4}}},
            {"variant 2 of two entries", {'B', 2}, {'A', 0}, {}},
            {"uvIndex 40 past the 12 entries", {'D', 1}, {'A', 0}, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const int32_t i = m_pets->addPet(petData({c.head, c.body}));
            ASSERT_GE(i, 0);
            const auto& table = m_pets->getPets()[static_cast<uint32_t>(i)].uvRedirect;
            ASSERT_EQ(table.size(), 12u);
            for (uint32_t j = 0; j < table.size(); ++j)
            {
                uint32_t want = j;
                for (const auto& [from, to] : c.redirected)
                    if (from == j)
                        want = to;
                EXPECT_EQ(table[j], want) << j;
            }
        }
        m_pets->applyUVRedirects();
        for (const AnimMeshVertexPetAnim& pet : m_pets->getPets())
            for (uint32_t k = 0; k < pet.count; ++k)
                EXPECT_EQ(m_amv->getAMV(pet.first + k).getUVRedirectPtr(), &pet.uvRedirect);
    }

    // Pets at depths 5, 1, 3: their ranges follow in the order 1, 3, 5 and the pet list keeps its
    // order. Instances of no pet are dropped by a rebuild; a sorted list is not rebuilt.
    TEST_F(PetTest, PetsSortByDepthAndOnlyARebuildDropsForeignInstances)
    {
        m_pets->onResourceLoaded();
        m_amv->addToAMVList(SingleAnimDataRuntime()); // no pet's
        for (float z : {1.0f, 3.0f})
            m_pets->addPet(petData({{'B', 0}, {'A', 0}}, z));
        m_pets->sortPetsByDepth();
        EXPECT_EQ(m_amv->getAMVListSize(), 5u) << "already sorted: kept";

        VectorAnim<SingleAnimDataRuntime> none;
        m_amv->swapAMVList(none, true);
        AnimMeshVertexPetComponent fresh;
        fresh.SetActor(&m_actor);
        fresh.setTemplate(&m_template);
        fresh.onResourceLoaded();
        m_amv->addToAMVList(SingleAnimDataRuntime());
        for (float z : {5.0f, 1.0f, 3.0f})
            fresh.addPet(petData({{'B', 0}, {'A', 0}}, z));
        fresh.sortPetsByDepth();
        ASSERT_EQ(m_amv->getAMVListSize(), 6u) << "the foreign instance is gone";
        const uint32_t firsts[] = {4, 0, 2};
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(fresh.getPets()[i].first, firsts[i]) << i;
        const float depths[] = {1, 1, 3, 3, 5, 5};
        for (uint32_t k = 0; k < 6; ++k)
            EXPECT_EQ(m_amv->getAMVTransform(k).getZ(), depths[k]) << k;
        EXPECT_EQ(anims()[0], animOf(data(), "idle_head_B"));
        EXPECT_EQ(anims()[1], animOf(data(), "idle_body_A"));
    }

    // A pet without instances sorts by its own position's depth (its first is another pet's, or
    // past the list): here it goes first and its neighbours keep their ranges.
    TEST_F(PetTest, APetWithoutInstancesSortsByItsOwnDepth)
    {
        m_pets->onResourceLoaded();
        m_pets->addPet(petData({{'B', 0}, {'A', 0}}, 3.0f));
        m_pets->addPet(petData({{'B', 0}, {'A', 0}}, 1.0f));
        m_pets->addPet(petData({{'B', -1}, {'A', -1}}, 0.0f));
        ASSERT_EQ(m_pets->getPets()[2].count, 0);
        m_pets->sortPetsByDepth();
        EXPECT_EQ(m_pets->getPets()[2].first, 0u);
        EXPECT_EQ(m_pets->getPets()[1].first, 0u);
        EXPECT_EQ(m_pets->getPets()[0].first, 2u);
        EXPECT_EQ(m_amv->getAMVTransform(0).getZ(), 1.0f);
        EXPECT_EQ(m_amv->getAMVTransform(3).getZ(), 3.0f);
        uint32_t frame = 7;
        EXPECT_TRUE(m_pets->setPetFrame(2, frame)) << "skipped";
    }

    // Every frame each pet shows the counter wrapped at the frame count of its first instance's
    // animation; one of 0 frames shows the counter itself.
    TEST_F(PetTest, UpdateShowsTheCounterWrappedAtThePetsFrameCount)
    {
        setData({{"idle_head_A", 30, kBox}, {"idle_body_A", 4, kBox}, {"idle_head_B", 0, kBox}}, 1, {});
        m_pets->onResourceLoaded();
        const int32_t thirty = m_pets->addPet(petData({{'A', 0}, {'A', 0}}));
        const int32_t empty = m_pets->addPet(petData({{'B', 0}, {'A', 0}}));
        ASSERT_GE(empty, 0);
        while (m_singletons.getFrameCounter() < 95)
            m_singletons.incrementFrameCounter();
        m_pets->Update(1.0f / 60.0f);
        for (uint32_t k = 0; k < 2; ++k)
        {
            EXPECT_EQ(m_amv->getAMV(m_pets->getPets()[thirty].first + k).getFrame(), 5u) << k;
            EXPECT_EQ(m_amv->getAMV(m_pets->getPets()[empty].first + k).getFrame(), 95u) << k;
        }
        EXPECT_EQ(m_pets->petFrameCount(static_cast<uint32_t>(thirty)), 30u);
        uint32_t frame = 64;
        EXPECT_TRUE(m_pets->setPetFrame(static_cast<uint32_t>(thirty), frame));
        EXPECT_EQ(frame, 4u) << "wrapped in place";
        EXPECT_FALSE(m_pets->setPetFrame(9, frame));
        EXPECT_EQ(m_pets->petFrameCount(9), 0xFFFFFFFFu);
    }

    // Letters A, B, C: the letter draw lies in [0, 2) and rounds (A below 0.5, C from 1.5); then
    // the variant draw over the letter's variant count. A part without letters draws nothing.
    // The shared generator is seeded from the engine's seeder: a seeded run repeats its pets.
    TEST_F(PetTest, RandomPartsDrawTheLetterThenTheVariantFromTheSeededGenerator)
    {
        m_template.getBaseParts().push_back(String8("tail"));
        m_pets->onResourceLoaded();
        auto run = [&](std::vector<AnimMeshVertexPetComponent::PartList>& out) {
            Seeder::getSharedSeeder()->SetSeed(1234);
            Seeder::getSharedSeeder()->Reset();
            AnimMeshVertexPetComponent::resetSharedGenerator();
            for (uint32_t n = 0; n < 200; ++n)
            {
                AnimMeshVertexPetComponent::PartList parts;
                m_pets->randomizePetParts(parts);
                out.push_back(parts);
            }
        };
        std::vector<AnimMeshVertexPetComponent::PartList> first, second;
        run(first);
        run(second);

        Seeder probe(1234);
        const Seeder expected(probe.GetU32());
        uint32_t seen[3] = {0, 0, 0};
        for (uint32_t n = 0; n < first.size(); ++n)
        {
            SCOPED_TRACE(n);
            ASSERT_EQ(first[n].size(), 3u);
            const float r = expected.GetFloat(0.0f, 2.0f);
            const char letter = r < 0.5f ? 'A' : (r < 1.5f ? 'B' : 'C');
            // idle_head_A and idle_head_B use uvIndex 0 (three variants), idle_head_C uvIndex 4
            // (two).
            const float v = letter == 'C' ? 2.0f : 3.0f;
            const int32_t variant = static_cast<int32_t>(expected.GetFloat(0.0f, v));
            EXPECT_EQ(first[n][0].letter, letter);
            EXPECT_EQ(first[n][0].variant, variant);
            ++seen[letter - 'A'];
            // body has only A: the letter draw is GetFloat(0, 0) = 0, then one variant of three.
            expected.GetFloat(0.0f, 0.0f);
            EXPECT_EQ(first[n][1].letter, 'A');
            EXPECT_EQ(first[n][1].variant, static_cast<int32_t>(expected.GetFloat(0.0f, 3.0f)));
            // tail has no animation at all: left out, no draw.
            EXPECT_EQ(first[n][2].letter, 'A');
            EXPECT_EQ(first[n][2].variant, -1);
            EXPECT_EQ(first[n][0].letter, second[n][0].letter);
            EXPECT_EQ(first[n][0].variant, second[n][0].variant);
        }
        for (uint32_t l = 0; l < 3; ++l)
            EXPECT_GT(seen[l], 0u) << char('A' + l);
        EXPECT_GT(seen[1], seen[0]) << "the end letters come half as often";
        EXPECT_GT(seen[1], seen[2]);
    }

    // The resource step builds the listed pets, then one random pet per position playing the
    // animation of its position's rank (wrapped), sorts them and points them at their tables.
    TEST_F(PetTest, TheResourceStepBuildsListedAndRandomPets)
    {
        m_template.getPetList().push_back(petData({{'B', 0}, {'A', 0}}, 4.0f));
        m_template.getRandomPetPosList().push_back(Vec3d(0.0f, 0.0f, 2.0f));
        m_template.getRandomPetPosList().push_back(Vec3d(0.0f, 0.0f, 3.0f));
        Seeder::getSharedSeeder()->SetSeed(99);
        Seeder::getSharedSeeder()->Reset();
        AnimMeshVertexPetComponent::resetSharedGenerator();
        m_pets->onResourceLoaded();
        ASSERT_EQ(m_pets->getPets().size(), 3u);
        const auto& pets = m_pets->getPets();
        // Body A exists for both animations, so every random pet has a body instance.
        EXPECT_GE(pets[1].count, 1);
        EXPECT_GE(pets[2].count, 1);
        EXPECT_EQ(pets[0].first, pets[1].count + pets[2].count) << "the deepest pet comes last";
        EXPECT_EQ(m_amv->getAMVAnim(pets[2].first + pets[2].count - 1), animOf(data(), "walk_body_A"));
        EXPECT_EQ(m_amv->getAMVAnim(pets[1].first + pets[1].count - 1), animOf(data(), "idle_body_A"));
        for (const AnimMeshVertexPetAnim& pet : pets)
            for (uint32_t k = 0; k < pet.count; ++k)
                EXPECT_EQ(m_amv->getAMV(pet.first + k).getUVRedirectPtr(), &pet.uvRedirect);
    }

    TEST(PetComponentAloneTest, WithoutAnAnimMeshVertexComponentNothingIsBuilt)
    {
        Actor actor;
        AnimMeshVertexPetComponent_Template tpl;
        tpl.getBaseParts().push_back(String8("head"));
        tpl.getAnimList().push_back(String8("idle"));
        tpl.getPetList().push_back(petData({{'A', 0}}));
        auto* pets = new AnimMeshVertexPetComponent;
        pets->SetActor(&actor);
        pets->setTemplate(&tpl);
        actor.addComponent(pets);
        pets->onResourceLoaded();
        EXPECT_TRUE(pets->getPets().empty());
        EXPECT_EQ(pets->addPet(petData({{'A', 0}})), -1);
        EXPECT_EQ(pets->addRandomPet(Vec3d(0.0f, 0.0f, 0.0f)), -1);
        EXPECT_FALSE(pets->setPetAnim(0, StringID("idle")));
        EXPECT_EQ(pets->petFrameCount(0), 0xFFFFFFFFu);
        EXPECT_FALSE(pets->IsClassCRC(GraphicComponent::GetClassCRCStatic()));
        EXPECT_TRUE(pets->needsUpdate());
        tpl.setAllowUpdate(false);
        EXPECT_FALSE(pets->needsUpdate());
    }

    // Base part, allowUpdate, baseParts, animList, petList, randomPetPosList, sparePetList.
    TEST(PetComponentDataTest, TheTemplateReadsAndWritesTheSameBytes)
    {
        AnimMeshVertexPetComponent_Template written;
        written.setAllowUpdate(false);
        written.getBaseParts().push_back(String8("head"));
        written.getAnimList().push_back(String8("walk"));
        written.getPetList().push_back(petData({{'C', 2}, {'A', -1}}, 7.0f));
        written.getPetList()[0].angle = 0.5f;
        written.getPetList()[0].scale = Vec2d(2.0f, 3.0f);
        written.getRandomPetPosList().push_back(Vec3d(1.0f, 2.0f, 3.0f));
        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(written, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<AnimMeshVertexPetComponent_Template>(bytes), bytes);
        // The random positions, then the empty spare list.
        const std::vector<unsigned char> tail = {0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0};
        ASSERT_GE(bytes.size(), tail.size());
        EXPECT_EQ(std::vector<unsigned char>(bytes.end() - tail.size(), bytes.end()), tail);

        AnimMeshVertexPetComponent_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        EXPECT_FALSE(read.getAllowUpdate());
        ASSERT_EQ(read.getBaseParts().size(), 1u);
        EXPECT_STREQ(read.getBaseParts()[0].cStr(), "head");
        ASSERT_EQ(read.getPetList().size(), 1u);
        const AnimMeshVertexPetData& pet = read.getPetList()[0];
        ASSERT_EQ(pet.parts.size(), 2u);
        EXPECT_EQ(pet.parts[0].letter, 'C');
        EXPECT_EQ(pet.parts[0].variant, 2);
        EXPECT_EQ(pet.parts[1].variant, -1);
        EXPECT_EQ(pet.position, Vec3d(1.0f, 2.0f, 7.0f));
        EXPECT_EQ(pet.angle, 0.5f);
        EXPECT_EQ(pet.scale, Vec2d(2.0f, 3.0f));
        std::unique_ptr<ActorComponent> component(read.createComponent());
        EXPECT_TRUE(component->IsClassCRC(AnimMeshVertexPetComponent::GetClassCRCStatic()));
    }
}
