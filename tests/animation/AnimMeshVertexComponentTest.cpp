// The anim mesh vertex component: how its instance list is built and sorted, its depth bands,
// its boxes, the frame advance on the global counter with its speed ramp, what it hands the
// animation manager, and the bytes of its template and instance.

#include "AMVTestData.h"
#include "BinaryStream.h"

#include "animation/AnimManager.h"
#include "animation/AnimMeshVertexComponent.h"
#include "animation/AnimMeshVertexResource.h"
#include "application/Singletons.h"
#include "core/random/Seeder.h"
#include "events/EventTrigger.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TYG::test::amv_component_test
{
    namespace
    {
        using Runtime = SingleAnimDataRuntime;
        using TYG::Test::AMVAnimDesc;

        constexpr float kEps = 1e-4f;

        std::string text(const AABB& b)
        {
            return "(" + std::to_string(b.getMin().x()) + ", " + std::to_string(b.getMin().y()) + ")-(" +
                   std::to_string(b.getMax().x()) + ", " + std::to_string(b.getMax().y()) + ")";
        }

        bool near(const AABB& a, const AABB& b)
        {
            return a.getMin().IsEqual(b.getMin(), kEps) && a.getMax().IsEqual(b.getMax(), kEps);
        }

        /// "fly": 4 frames, box (-1, -1)-(1, 1); "land": 3 frames, box (0, 0)-(2, 1).
        const std::vector<AMVAnimDesc> kAnims = {
            {"fly", 4, AABB(Vec2d(-1.0f, -1.0f), Vec2d(1.0f, 1.0f))},
            {"land", 3, AABB(Vec2d(0.0f, 0.0f), Vec2d(2.0f, 1.0f))},
        };

        SingleAnimData entry(const char* anim, float z, uint32_t startFrame = 0, const Vec2d& xy = Vec2d(0.0f, 0.0f))
        {
            SingleAnimData data;
            data.setAnimName(anim != nullptr ? StringID(anim) : StringID());
            data.setPosition(Vec3d(xy.x(), xy.y(), z));
            data.setStartFrame(startFrame);
            data.setScale(Vec2d(1.0f, 1.0f));
            return data;
        }

        Runtime at(uint32_t anim, const Vec3d& pos, const Vec2d& scale = Vec2d(1.0f, 1.0f))
        {
            Runtime r;
            r.setAnim(anim);
            r.setTransform3dFrom(pos, 0.0f, scale, false);
            return r;
        }

        class AMVComponentTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons || AnimManager::getptr() != &m_anims)
                    GTEST_SKIP() << "another Singletons record or animation manager exists";
                m_resource.setOwnerData(TYG::Test::makeAMVData(kAnims));
                m_template.setAMVResource(ResourceID(&m_resource));
                m_component = new AnimMeshVertexComponent;
                m_component->SetActor(&m_actor);
                m_component->setTemplate(&m_template);
                m_actor.addComponent(m_component);
            }

            void stepCounterTo(uint32_t frame)
            {
                while (m_singletons.getFrameCounter() < frame)
                    m_singletons.incrementFrameCounter();
            }

            /// The instances' frames in list order.
            std::vector<uint32_t> frames() const
            {
                std::vector<uint32_t> out;
                for (const Runtime& r : m_component->getAMVList())
                    out.push_back(r.getFrame());
                return out;
            }

            Singletons m_singletons;
            AnimManager m_anims;
            AnimMeshVertexResource m_resource{Path("fx/birds.asc")};
            AnimMeshVertexComponent_Template m_template;
            Actor m_actor; // owns the component; goes first
            AnimMeshVertexComponent* m_component = nullptr;
        };
    }

    // Up to 16 instances only the insertion pass runs: equal depths keep their order. At 17 the
    // partition runs once: with all depths equal its scans stop at every pair, so pairs (i, 16 - i)
    // swap for i < 8 and the list comes out reversed. Any size comes out ascending.
    TEST(AMVSortTest, EqualDepthsKeepTheirOrderUpTo16AndTheIntrosortOrdersTheRest)
    {
        struct Case
        {
            const char* name;
            std::vector<float> z;
            std::vector<uint32_t> order; // empty: only ascending and a permutation
        };
        std::vector<float> equal16(16, 1.0f), equal17(17, 1.0f), mixed, large;
        std::vector<uint32_t> keep16, reverse17;
        for (uint32_t i = 0; i < 16; ++i)
            keep16.push_back(i);
        for (uint32_t i = 17; i-- > 0;)
            reverse17.push_back(i);
        for (uint32_t i = 0; i < 40; ++i)
            mixed.push_back(float((i * 7) % 5));
        Seeder seeder(7);
        for (uint32_t i = 0; i < 1000; ++i)
            large.push_back(float(seeder.GetU32(50)));
        const Case cases[] = {
            {"16 equal", equal16, keep16},
            {"17 equal", equal17, reverse17},
            {"small mixed", {3, 1, 2, 1, 0}, {4, 1, 3, 2, 0}},
            {"40 with repeats", mixed, {}},
            {"1000 seeded", large, {}},
            {"one", {5}, {0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            VectorAnim<Runtime> list;
            for (uint32_t i = 0; i < c.z.size(); ++i)
            {
                list.push_back(at(0, Vec3d(0.0f, 0.0f, c.z[i])));
                list.back().setFrame(i); // the instance's identity
            }
            sortAMVByDepth(list.begin(), list.end());
            std::vector<uint32_t> ids;
            for (uint32_t i = 0; i < list.size(); ++i)
            {
                ids.push_back(list[i].getFrame());
                if (i > 0)
                {
                    EXPECT_LE(list[i - 1].getTransform3d().getZ(), list[i].getTransform3d().getZ()) << "at " << i;
                }
            }
            if (!c.order.empty())
            {
                EXPECT_EQ(ids, c.order);
            }
            std::sort(ids.begin(), ids.end());
            for (uint32_t i = 0; i < ids.size(); ++i)
                ASSERT_EQ(ids[i], i) << "not a permutation";
        }
    }

    // Each entry takes its animation by name (animation 0 for a name the data lacks), starts at the
    // counter plus its start frame, wrapped; the list is sorted by depth. A list that code filled
    // first is kept.
    TEST_F(AMVComponentTest, TheInstanceListIsBuiltFromTheEntriesOnceTheDataIsThere)
    {
        stepCounterTo(10);
        auto& list = m_component->getAnimList();
        list.push_back(entry("fly", 2.0f, 5, Vec2d(1.0f, 2.0f)));
        list.push_back(entry("nope", 0.0f));
        list.push_back(entry("land", 1.0f, 1));
        list[2].setColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
        m_component->onResourceLoaded();

        ASSERT_EQ(m_component->getAMVListSize(), 3u);
        struct Want
        {
            uint32_t anim, frame;
            float z;
        };
        const Want want[] = {{0, 10 % 4, 0.0f}, {1, 11 % 3, 1.0f}, {0, 15 % 4, 2.0f}};
        for (uint32_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(m_component->getAMVAnim(i), want[i].anim);
            EXPECT_EQ(m_component->getAMV(i).getFrame(), want[i].frame);
            EXPECT_EQ(m_component->getAMVTransform(i).getZ(), want[i].z);
        }
        EXPECT_EQ(m_component->getAMVTransform(2).getPos2d(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(m_component->getAMV(1).getColor(), Color(1.0f, 0.0f, 0.0f, 0.5f));
        EXPECT_FLOAT_EQ(m_component->getFrameReference(), 10.0f);

        // Another notification finds the list filled: the entries are not read again.
        m_component->setAMVAnim(0, 1);
        m_component->onResourceLoaded();
        EXPECT_EQ(m_component->getAMVListSize(), 3u);
        EXPECT_EQ(m_component->getAMVAnim(0), 1u);

        // An invalid name goes back to the entry's own name, at frame 0.
        m_component->setAMVFrame(0, 2);
        m_component->setAMVAnimByName(0, StringID());
        EXPECT_EQ(m_component->getAMVAnim(0), 0u) << "entry 0 is fly";
        m_component->setAMVAnimByName(0, StringID("land"));
        EXPECT_EQ(m_component->getAMVAnim(0), 1u);
        EXPECT_EQ(m_component->getAMV(0).getFrame(), 0u);
    }

    TEST_F(AMVComponentTest, PartitionsCutTheSortedListIntoDepthBands)
    {
        struct Band
        {
            uint32_t first, count;
            float z;
        };
        struct Case
        {
            const char* name;
            float threshold;
            bool useEditor;
            std::vector<Band> bands;
        };
        const Case cases[] = {
            {"threshold 2", 2.0f, true, {{0, 2, 0.0f}, {2, 1, 3.0f}, {3, 1, 5.5f}}},
            {"the default 10 builds none", 10.0f, true, {}},
            {"just above the limit", 9.99999f + 1e-5f, true, {}},
            {"at the limit", 9.99999f, true, {{0, 4, 0.0f}}},
            {"template without editor data", 2.0f, false, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_template.setUseEditor(c.useEditor);
            m_component->setPartitionDepthThreshold(c.threshold);
            VectorAnim<Runtime> list;
            for (float z : {0.0f, 1.0f, 3.0f, 5.5f})
                list.push_back(at(0, Vec3d(0.0f, 0.0f, z)));
            m_component->swapAMVList(list, false);
            const auto& bands = m_component->getPartitions();
            ASSERT_EQ(bands.size(), c.bands.size());
            for (uint32_t i = 0; i < bands.size(); ++i)
            {
                EXPECT_EQ(bands[i].first, c.bands[i].first) << i;
                EXPECT_EQ(bands[i].count, c.bands[i].count) << i;
                EXPECT_EQ(bands[i].z, c.bands[i].z) << i;
            }
        }

        // Once code adds an instance the bands are gone for good.
        m_template.setUseEditor(true);
        m_component->setPartitionDepthThreshold(2.0f);
        m_component->computePartitions(false);
        ASSERT_EQ(m_component->getPartitions().size(), 3u);
        m_component->addToAMVList(at(0, Vec3d(0.0f, 0.0f, 9.0f)));
        EXPECT_TRUE(m_component->getPartitions().empty());
        EXPECT_FALSE(m_component->useEditor());
        m_component->computePartitions(false);
        EXPECT_TRUE(m_component->getPartitions().empty());
    }

    // The local box holds every instance's animation box through its transform; an instance of an
    // unknown animation adds nothing. While valid it stands for the instances: scaled, mirrored,
    // turned and moved with the actor.
    TEST_F(AMVComponentTest, BoxesHoldEveryInstanceAndFollowTheActor)
    {
        VectorAnim<Runtime> list;
        list.push_back(at(0, Vec3d(10.0f, 0.0f, 0.0f)));
        list.push_back(at(1, Vec3d(0.0f, 5.0f, 1.0f), Vec2d(2.0f, 2.0f)));
        list.push_back(at(7, Vec3d(-50.0f, -50.0f, 0.0f)));
        m_component->swapAMVList(list, false);
        m_component->updateAABB(true);
        const AABB local(Vec2d(0.0f, -1.0f), Vec2d(11.0f, 7.0f));
        EXPECT_TRUE(near(m_component->getLocalAABB(), local)) << text(m_component->getLocalAABB());

        struct Case
        {
            const char* name;
            bool flip;
            AABB world;
        };
        const Case cases[] = {
            {"scale 2 at (100, 0)", false, AABB(Vec2d(100.0f, -2.0f), Vec2d(122.0f, 14.0f))},
            {"flipped", true, AABB(Vec2d(78.0f, -2.0f), Vec2d(100.0f, 14.0f))},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_actor.setPos(Vec3d(100.0f, 0.0f, 0.0f));
            m_actor.setScale(Vec2d(2.0f, 2.0f));
            m_actor.setIsFlipped(c.flip);
            m_actor.setAABB(AABB(Vec2d(100.0f, 0.0f), Vec2d(100.0f, 0.0f)));
            m_component->Update(0.0f);
            EXPECT_TRUE(near(m_actor.getAABB(), c.world)) << text(m_actor.getAABB());
        }

        // No box and no instances: nothing grows.
        VectorAnim<Runtime> none;
        m_component->swapAMVList(none, false);
        AABB invalid;
        invalid.invalidate();
        m_component->setLocalAABB(invalid);
        const AABB before(Vec2d(1.0f, 1.0f), Vec2d(2.0f, 2.0f));
        m_actor.setAABB(before);
        m_component->updateAABB(false);
        EXPECT_EQ(m_actor.getAABB(), before);
    }

    // A serialized box grows the actor's at load. When the resources are ready editor data
    // replaces it by the instances' box (an empty list keeps it); without editor data it goes.
    TEST_F(AMVComponentTest, TheSerializedBoxStandsUntilTheResourcesAreReady)
    {
        const AABB serialized(Vec2d(-3.0f, -3.0f), Vec2d(-2.0f, -2.0f));
        struct Case
        {
            const char* name;
            bool useEditor;
            const char* anim; // null: no entry
            bool valid;
            AABB box;
        };
        const Case cases[] = {
            {"editor data with an instance", true, "land", true, AABB(Vec2d(0.0f, 0.0f), Vec2d(2.0f, 1.0f))},
            {"editor data, no instance", true, nullptr, true, serialized},
            {"no editor data", false, "land", false, AABB()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_template.setUseEditor(c.useEditor);
            VectorAnim<Runtime> none;
            m_component->swapAMVList(none, false);
            m_component->getAnimList().clear();
            if (c.anim != nullptr)
                m_component->getAnimList().push_back(entry(c.anim, 0.0f));
            m_component->setLocalAABB(serialized);
            m_actor.setAABB(AABB(Vec2d(0.0f, 0.0f), Vec2d(0.0f, 0.0f)));
            m_component->onActorLoaded(0);
            EXPECT_EQ(m_actor.getAABB(), AABB(Vec2d(-3.0f, -3.0f), Vec2d(0.0f, 0.0f)));
            m_component->onResourceLoaded();
            EXPECT_EQ(m_component->getLocalAABB().isValid(), c.valid);
            if (c.valid)
            {
                EXPECT_EQ(m_component->getLocalAABB(), c.box) << text(m_component->getLocalAABB());
            }
            m_component->onResourceUnloaded();
        }
    }

    // The worked example: speed 0.5 from reference 100 at counter 100; then speed 1 wraps every
    // instance at its own frame count.
    TEST_F(AMVComponentTest, FramesFollowTheGlobalCounterAtTheSpeedFactor)
    {
        m_template.setUseDefaultUpdate(true);
        VectorAnim<Runtime> list;
        list.push_back(at(0, Vec3d(0.0f, 0.0f, 0.0f)));
        list.push_back(at(1, Vec3d(0.0f, 0.0f, 0.0f)));
        list.push_back(at(9, Vec3d(0.0f, 0.0f, 0.0f))); // unknown animation: left alone
        m_component->swapAMVList(list, true);
        stepCounterTo(100);
        m_component->setFrameReference(100.0f);
        m_component->setSpeedFactor(0.5f);
        struct Step
        {
            uint32_t counter;
            float reference;
            std::vector<uint32_t> frames;
        };
        const Step half[] = {
            {101, 100.0f, {0, 0, 0}}, {102, 101.0f, {1, 1, 0}}, {103, 102.0f, {2, 2, 0}}, {104, 103.0f, {3, 0, 0}}};
        for (const Step& s : half)
        {
            SCOPED_TRACE(s.counter);
            stepCounterTo(s.counter);
            m_component->Update(1.0f / 60.0f);
            EXPECT_EQ(m_component->getFrameReference(), s.reference);
            EXPECT_EQ(frames(), s.frames);
        }
        m_component->setSpeedFactor(1.0f);
        stepCounterTo(105);
        m_component->Update(1.0f / 60.0f);
        EXPECT_EQ(frames(), (std::vector<uint32_t>{1, 2, 0})) << "two frames behind: two steps, wrapped";
        EXPECT_EQ(m_component->getFrameReference(), 105.0f);
        stepCounterTo(106);
        m_component->Update(1.0f / 60.0f);
        EXPECT_EQ(frames(), (std::vector<uint32_t>{2, 0, 0}));
    }

    // A deactivating trigger ramps the speed down over stopDuration, an activating one back up from
    // the current counter; with stopDuration 0 the speed is never touched.
    TEST_F(AMVComponentTest, TriggersRampTheSpeedOverTheStopDuration)
    {
        m_template.setUseDefaultUpdate(true);
        m_template.setStopDuration(1.0f);
        stepCounterTo(50);
        EventTrigger off;
        off.setActivated(false);
        m_component->onEvent(&off);
        EXPECT_TRUE(m_component->isStopping());
        const float downs[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
        for (float want : downs)
        {
            m_component->Update(0.25f);
            EXPECT_FLOAT_EQ(m_component->getSpeedFactor(), want);
        }
        EventTrigger on;
        on.setActivated(true);
        m_component->onEvent(&on);
        EXPECT_FALSE(m_component->isStopping());
        EXPECT_EQ(m_component->getFrameReference(), 50.0f);
        m_component->Update(0.5f);
        m_component->Update(0.75f);
        EXPECT_FLOAT_EQ(m_component->getSpeedFactor(), 1.0f) << "clamped at the duration";

        m_template.setStopDuration(0.0f);
        m_component->onEvent(&off);
        m_component->Update(0.25f);
        EXPECT_FLOAT_EQ(m_component->getSpeedFactor(), 1.0f);
    }

    // The material is registered when the resources are ready and released when they go. Each draw
    // hands the manager the whole list at the actor's depth plus the depth offset, or one range per
    // band at the band's depth on top; the 2D draw the whole list into the 2D group.
    TEST_F(AMVComponentTest, DrawsHandTheManagerTheListOrOneRangePerBand)
    {
        m_component->getAnimList().push_back(entry("fly", 0.0f));
        m_component->getAnimList().push_back(entry("fly", 1.0f));
        m_component->getAnimList().push_back(entry("land", 3.0f));
        m_component->setPartitionDepthThreshold(2.0f);
        m_actor.setPos(Vec3d(4.0f, 6.0f, 20.0f));
        m_component->setDepthOffset(0.5f);
        m_component->setAlpha(0.5f); // multiplies the parameters' colour factor's alpha
        m_component->onResourceLoaded();
        ASSERT_EQ(m_component->getPartitions().size(), 2u);
        const uint32_t id = static_cast<uint32_t>(m_component->getMaterialId());
        ASSERT_NE(m_anims.findMaterialIndex(id), AnimManager::kInvalidMaterialIndex);
        const Runtime* list = m_component->getAMVList().begin();

        ViewVector views;
        m_component->batchPrimitives(views);
        const auto& world = m_anims.getAMVGroup(AnimManager::kWorldGroup);
        ASSERT_EQ(world.m_usedCount, 2u);
        struct Want
        {
            uint32_t first, end;
            float z;
        };
        const Want bands[] = {{0, 2, 20.5f}, {2, 3, 23.5f}};
        for (uint32_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            const AMVInfo& info = world.m_infos[i];
            EXPECT_EQ(info.m_renderData.getID(), id);
            EXPECT_FLOAT_EQ(info.m_renderData.getZ(), bands[i].z);
            ASSERT_EQ(info.m_elements.size(), 1u);
            EXPECT_EQ(info.m_elements[0].m_amv, m_component->getAnimMeshVertex());
            EXPECT_EQ(info.m_elements[0].m_runtimeBegin, list + bands[i].first);
            EXPECT_EQ(info.m_elements[0].m_runtimeEnd, list + bands[i].end);
            EXPECT_EQ(info.m_elements[0].m_transform.getPos(), Vec3d(4.0f, 6.0f, 20.0f));
            EXPECT_FLOAT_EQ(info.m_elements[0].m_color.w, 0.5f);
        }

        // Code edits end the bands: one range, the whole list.
        m_anims.resetAMV(true);
        m_component->addToAMVList(at(0, Vec3d(0.0f, 0.0f, 9.0f)));
        list = m_component->getAMVList().begin();
        m_component->batchPrimitives(views);
        ASSERT_EQ(world.m_usedCount, 1u);
        EXPECT_EQ(world.m_infos[0].m_elements[0].m_runtimeBegin, list);
        EXPECT_EQ(world.m_infos[0].m_elements[0].m_runtimeEnd, list + 4);
        EXPECT_FLOAT_EQ(world.m_infos[0].m_renderData.getZ(), 20.5f);

        // In 2D the transform drops its depth and turns y down.
        m_anims.resetAMV(true);
        m_actor.setScale(Vec2d(1.0f, 1.0f));
        m_component->batchPrimitives2D(views);
        const auto& flat = m_anims.getAMVGroup(AnimManager::k2DGroup);
        ASSERT_EQ(flat.m_usedCount, 1u);
        const Transform3d& placed = flat.m_infos[0].m_elements[0].m_transform;
        EXPECT_EQ(placed.getZ(), 0.0f);
        EXPECT_TRUE(placed.transformPos(Vec2d(1.0f, 1.0f)).truncateTo2D().IsEqual(Vec2d(5.0f, 5.0f), kEps));

        // Switched off, nothing is handed over.
        m_anims.resetAMV(true);
        m_component->enableDraw(false);
        m_component->batchPrimitives(views);
        m_component->batchPrimitives2D(views);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_usedCount, 0u);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::k2DGroup).m_usedCount, 0u);

        m_component->onResourceUnloaded();
        EXPECT_EQ(m_component->getMaterialId(), -1);
        EXPECT_EQ(m_anims.findMaterialIndex(id), AnimManager::kInvalidMaterialIndex);
    }

    // Instances that code put in while the data is missing have nothing to be filled from: the
    // manager never sees them.
    TEST_F(AMVComponentTest, InstancesWithoutTheirDataAreNotHandedOver)
    {
        m_resource.setOwnerData(nullptr);
        m_component->resizeAMVList(3, true);
        m_component->batchPrimitives(ViewVector());
        m_component->batchPrimitives2D(ViewVector());
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_usedCount, 0u);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::k2DGroup).m_usedCount, 0u);
        // Nor do the frames move or the box count them.
        m_template.setUseDefaultUpdate(true);
        stepCounterTo(5);
        m_component->Update(0.0f);
        EXPECT_EQ(frames(), (std::vector<uint32_t>{0, 0, 0}));
    }

    // Template: base part, useDefaultUpdate, draw2d, amvPath, material, useEditor, spareFlag,
    // useActorScale, stopDuration. Instance: base part, animList, the threshold, then localAABB
    // unless the pass has bit 0x800 or 0x1000.
    TEST(AMVComponentDataTest, TemplateAndInstanceReadAndWriteTheSameBytes)
    {
        AnimMeshVertexComponent_Template written;
        written.setUseDefaultUpdate(true);
        written.setDraw2d(true);
        written.setAMVPath(Path("fx/birds.asc"));
        written.setUseEditor(false);
        written.setUseActorScale(false);
        written.setStopDuration(0.75f);
        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(written, 0x80);
        ASSERT_GE(bytes.size(), 7u);
        // useEditor, spareFlag, useActorScale as 32-bit bools, then 0.75f, big-endian.
        const std::vector<unsigned char> tail = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x3F, 0x40, 0, 0};
        EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 16, bytes.end()), tail);
        const std::vector<unsigned char> again = TYG::Test::roundTrip<AnimMeshVertexComponent_Template>(bytes);
        EXPECT_EQ(again, bytes);
        AnimMeshVertexComponent_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        EXPECT_TRUE(read.useDefaultUpdate());
        EXPECT_TRUE(read.getDraw2d());
        EXPECT_FALSE(read.useEditor());
        EXPECT_FALSE(read.getUseActorScale());
        EXPECT_EQ(read.getStopDuration(), 0.75f);
        EXPECT_EQ(read.getAMVPath(), Path("fx/birds.asc"));

        AnimMeshVertexComponent component;
        component.getAnimList().push_back(entry("fly", 2.0f, 3));
        component.setPartitionDepthThreshold(1.5f);
        component.setLocalAABB(AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f)));
        const std::vector<unsigned char> withBox = TYG::Test::writeBinary(component, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<AnimMeshVertexComponent>(withBox), withBox);
        AnimMeshVertexComponent back;
        ASSERT_TRUE(TYG::Test::readBinary(withBox, back, 0x40));
        ASSERT_EQ(back.getAnimListSize(), 1u);
        EXPECT_EQ(back.getAnimList()[0].getAnimName(), StringID("fly"));
        EXPECT_EQ(back.getAnimList()[0].getStartFrame(), 3u);
        EXPECT_EQ(back.getPartitionDepthThreshold(), 1.5f);
        EXPECT_EQ(back.getLocalAABB(), AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f)));
        for (uint32_t bit : {0x800u, 0x1000u})
        {
            const std::vector<unsigned char> noBox = TYG::Test::writeBinary(component, 0x80 | bit);
            EXPECT_EQ(noBox.size() + 16, withBox.size()) << "the box is four floats";
        }
    }

    TEST(AMVComponentDataTest, ItDrawsInTheTemplatesPassAndIsAGraphicComponent)
    {
        AnimMeshVertexComponent component;
        EXPECT_FALSE(component.needsDraw());
        EXPECT_FALSE(component.needsDraw2D());
        AnimMeshVertexComponent_Template tpl;
        component.setTemplate(&tpl);
        EXPECT_TRUE(component.needsDraw());
        EXPECT_FALSE(component.needsDraw2D());
        tpl.setDraw2d(true);
        EXPECT_FALSE(component.needsDraw());
        EXPECT_TRUE(component.needsDraw2D());
        EXPECT_TRUE(component.is2D());
        EXPECT_TRUE(component.IsClassCRC(GraphicComponent::GetClassCRCStatic()));
        EXPECT_EQ(tpl.getComponentClassCRC(), AnimMeshVertexComponent::GetClassCRCStatic());
    }
}
