#include "ai/AIManager.h"
#include "core/containers/SafeArray.h"
#include "core/object/IdServer.h"
#include "world/Actor.h"
#include "world/DepthRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace TYG::test::AIManagerTest
{
    // Actors register handles on construction; the id server outlives them.
    class AIManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_NE(AIManager::create(), nullptr); }
        void TearDown() override
        {
            // Records still registered are not freed by the manager.
            AIManager* manager = AIManager::get();
            for (uint32_t i = 0; i < manager->getDepthRanges().size(); ++i)
            {
                const AIManager::ActorMap& actors = manager->getDepthRanges()[i].actors;
                for (AIManager::ActorMap::iterator it = actors.begin(); it != actors.end(); ++it)
                    delete it->second;
            }
            AIManager::destroy();
            actors.clear();
        }

        Actor* make()
        {
            actors.push_back(std::make_unique<Actor>());
            return actors.back().get();
        }

        static std::vector<Actor*> listed(float z)
        {
            SafeArray<Actor*> out;
            AIManager::get()->getActorsInDepthRange(DepthRange(z), out);
            std::vector<Actor*> result;
            for (uint32_t i = 0; i < out.size(); ++i)
                result.push_back(out[i]);
            return result;
        }

        std::unique_ptr<IdServer> idServer = std::make_unique<IdServer>();
        std::vector<std::unique_ptr<Actor>> actors;
    };

    TEST_F(AIManagerTest, SingletonLivesFromCreateToDestroy)
    {
        EXPECT_EQ(AIManager::get(), AIManager::get());
        AIManager::destroy();
        EXPECT_EQ(AIManager::get(), nullptr);
        ASSERT_NE(AIManager::create(), nullptr);
    }

    TEST_F(AIManagerTest, RecordsAreSharedWithinARangeAndKeptAcrossMoves)
    {
        AIManager& manager = *AIManager::get();
        Actor* a = make();
        Actor* b = make();
        const ActorRef refA(a->getRef());
        const ActorRef refB(b->getRef());

        // 0.4 and -0.4 share range 0; 0.5 and 1.4 share range 1.
        AIData* first = manager.addActor(refA, DepthRange(0.4f));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->faction, 0);
        EXPECT_EQ(manager.addActor(refA, DepthRange(-0.4f)), first);
        EXPECT_EQ(listed(0.0f), std::vector<Actor*>{a});
        manager.addActor(refB, DepthRange(0.5f));
        EXPECT_EQ(listed(1.4f), std::vector<Actor*>{b});
        EXPECT_EQ(manager.getDepthRanges().size(), 2u);

        // A move keeps the record; the emptied range disappears.
        first->faction = 3;
        manager.changeDepth(refA, DepthRange(0.0f), DepthRange(2.0f));
        EXPECT_EQ(manager.getAIData(refA, DepthRange(0.0f)), nullptr);
        EXPECT_EQ(manager.getAIData(refA, DepthRange(2.0f)), first);
        EXPECT_EQ(first->faction, 3);
        EXPECT_EQ(manager.getDepthRanges().size(), 2u);
        EXPECT_TRUE(listed(0.0f).empty());

        // Equal ranges: nothing happens, even for an actor not registered.
        Actor* c = make();
        manager.changeDepth(ActorRef(c->getRef()), DepthRange(5.0f), DepthRange(5.2f));
        EXPECT_EQ(manager.getAIData(ActorRef(c->getRef()), DepthRange(5.0f)), nullptr);
        // Otherwise an unregistered actor becomes registered with a new record.
        manager.changeDepth(ActorRef(c->getRef()), DepthRange(5.0f), DepthRange(1.0f));
        AIData* moved = manager.getAIData(ActorRef(c->getRef()), DepthRange(1.0f));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->faction, 0);

        // Removing what is not there does no harm; removing the last actor drops the range.
        manager.removeActor(refA, DepthRange(7.0f));
        manager.removeActor(refB, DepthRange(2.0f));
        manager.removeActor(refA, DepthRange(2.0f));
        EXPECT_TRUE(listed(2.0f).empty());
        EXPECT_EQ(manager.getDepthRanges().size(), 1u);
    }

    TEST_F(AIManagerTest, ListingSkipsActorsThatAreGone)
    {
        AIManager& manager = *AIManager::get();
        Actor* a = make();
        Actor* b = make();
        const ActorRef refA(a->getRef());
        manager.addActor(refA, DepthRange(0.0f));
        manager.addActor(ActorRef(b->getRef()), DepthRange(0.0f));
        actors.front().reset();
        EXPECT_EQ(listed(0.0f), std::vector<Actor*>{b});
        // The stale entry stays until it is removed.
        EXPECT_NE(manager.getAIData(refA, DepthRange(0.0f)), nullptr);

        // The output is appended to, not cleared.
        SafeArray<Actor*> out;
        out.push_back(nullptr);
        manager.getActorsInDepthRange(DepthRange(0.0f), out);
        manager.getActorsInDepthRange(DepthRange(9.0f), out);
        EXPECT_EQ(out.size(), 2u);
    }

    // Seeded random adds, removes, moves and deaths, checked after every step against a plain
    // model filtered by range and sorted by handle.
    TEST_F(AIManagerTest, DepthRangeQueriesMatchABruteForceFilter)
    {
        AIManager& manager = *AIManager::get();
        constexpr uint32_t kActorCount = 24;
        for (uint32_t i = 0; i < kActorCount; ++i)
            make();
        std::vector<Actor*> raw;
        std::vector<ActorRef> refs;
        for (const auto& actor : actors)
        {
            raw.push_back(actor.get());
            refs.emplace_back(actor->getRef());
        }

        std::map<uint32_t, float> registered;  // actor index -> reference depth
        std::vector<bool> alive(kActorCount, true);
        std::mt19937 random(20261217u);
        std::uniform_real_distribution<float> depth(-3.0f, 3.0f);

        for (uint32_t step = 0; step < 600; ++step)
        {
            const uint32_t index = random() % kActorCount;
            const ActorRef& ref = refs[index];
            const DepthRange range(depth(random));
            const auto known = registered.find(index);
            switch (random() % 8)
            {
                case 0:
                case 1:
                case 2:
                    if (known != registered.end() && DepthRange(known->second) != range)
                        break;  // one range per actor, as the components keep it
                    manager.addActor(ref, range);
                    registered[index] = range.getReferenceDepth();
                    break;
                case 3:
                case 4:
                    if (known == registered.end())
                        break;
                    manager.removeActor(ref, DepthRange(known->second));
                    registered.erase(known);
                    break;
                case 5:
                case 6:
                    if (known == registered.end())
                        break;
                    manager.changeDepth(ref, DepthRange(known->second), range);
                    known->second = range.getReferenceDepth();
                    break;
                default:
                    if (alive[index] && random() % 4 == 0)
                    {
                        actors[index].reset();
                        alive[index] = false;
                    }
                    break;
            }

            for (int32_t reference = -4; reference <= 4; ++reference)
            {
                std::vector<std::pair<uint32_t, Actor*>> expected;
                for (const auto& [i, z] : registered)
                {
                    if (alive[i] && DepthRange(z) == DepthRange(static_cast<float>(reference)))
                        expected.emplace_back(refs[i].getValue(), raw[i]);
                }
                std::sort(expected.begin(), expected.end());
                std::vector<Actor*> want;
                for (const auto& entry : expected)
                    want.push_back(entry.second);
                ASSERT_EQ(listed(static_cast<float>(reference)), want) << "step " << step << " range " << reference;
            }
        }
    }
}
