#include "animation/AnimManager.h"
#include "application/Singletons.h"
#include "core/memory/MemoryId.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceManager.h"
#include "render/Camera.h"
#include "render/FrustumDesc.h"
#include "RecordingGFXAdapter.h"
#include "render/View.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/Scheduler.h"
#include "world/SubSceneActor.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"
#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test
{
    namespace
    {
        constexpr float kDt = 1.0f / 30.0f;
        using Range = uint32_t;
        constexpr Range kNone = WorldUpdateElement::kRangeNone;
        constexpr Range kLoading = WorldUpdateElement::kRangeLoading;
        constexpr Range kUpdate = WorldUpdateElement::kRangeUpdate;

        /// The draw step's calls in order: objects batching ("batch <tag>"), the animation
        /// manager's steps by name.
        std::vector<std::string>& drawSteps()
        {
            static std::vector<std::string> steps;
            return steps;
        }

        /// Records the animation manager's steps into drawSteps while it lives.
        struct AnimStepRecorder
        {
            AnimStepRecorder()
            {
                drawSteps().clear();
                AnimManager::setStepObserver([](const char* step) { drawSteps().push_back(step); });
            }
            ~AnimStepRecorder() { AnimManager::setStepObserver(nullptr); }
        };

        /// Counts what the frame pass does to it; updates are journaled by tag.
        class FrameProbe : public Pickable
        {
        public:
            FrameProbe(std::string tag, std::vector<std::string>* journal) : m_tag(std::move(tag)), m_journal(journal) {}

            void update(float dt) override
            {
                ++m_updates;
                m_lastDt = dt;
                m_journal->push_back(m_tag);
                if (m_onUpdate)
                    m_onUpdate();
            }
            void onBecomeActive() override
            {
                ++m_activations;
                Pickable::onBecomeActive();
            }
            void onBecomeInactive() override
            {
                ++m_deactivations;
                Pickable::onBecomeInactive();
            }
            void onResourceUnloaded() override { ++m_releases; }
            void batchPrimitives(const ViewVector&) override
            {
                ++m_batches;
                drawSteps().push_back("batch " + m_tag);
            }
            void batchPrimitives2D(const ViewVector&) override { ++m_batches2D; }

            void resetCounts() { m_updates = m_activations = m_deactivations = m_releases = m_batches = m_batches2D = 0; }
            WorldUpdateElement* element() const { return getWorldUpdateElement(); }
            Range applied() const { return element()->getAppliedRangeState(); }

            std::string m_tag;
            std::vector<std::string>* m_journal;
            std::function<void()> m_onUpdate;
            int m_updates = 0;
            int m_activations = 0;
            int m_deactivations = 0;
            int m_releases = 0;
            int m_batches = 0;
            int m_batches2D = 0;
            float m_lastDt = 0.0f;
        };

        /// x in [x0, x1], y in [y0, y1], z above -1000.
        FrustumDesc boxFrustum(float x0, float x1, float y0 = 0.0f, float y1 = 100.0f)
        {
            FrustumDesc frustum;
            frustum.setPlane(0, Vec3d(-1.0f, 0.0f, 0.0f), -x0);
            frustum.setPlane(1, Vec3d(1.0f, 0.0f, 0.0f), x1);
            frustum.setPlane(2, Vec3d(0.0f, -1.0f, 0.0f), -y0);
            frustum.setPlane(3, Vec3d(0.0f, 1.0f, 0.0f), y1);
            frustum.setPlane(4, Vec3d(0.0f, 0.0f, -1.0f), 1000.0f);
            return frustum;
        }

        struct Options
        {
            uint32_t layer = 0;
            uint32_t group = WorldUpdate::Default;
            bool alwaysActive = false;
            bool register_ = true; // false: the test registers it itself
        };

        AABB3d boxAt(float x) { return AABB3d(Vec3d(x - 1.0f, 49.0f, 0.0f), Vec3d(x + 1.0f, 51.0f, 0.0f)); }

        // With the camera's view frustum over x in [0, 100], update ring 10 and loading ring 20.
        constexpr float kInView = 50.0f;
        constexpr float kInUpdateRing = 105.0f;
        constexpr float kInLoadingRing = 115.0f;
        constexpr float kOutside = 200.0f;
    }

    class WorldUpdateFrameTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            if (Scheduler::get() == nullptr)
            {
                createScheduler();
                m_ownsScheduler = true;
            }
            m_gfx.setScreenAABB(AABB(Vec2d(0.0f, 0.0f), Vec2d(100.0f, 100.0f)));
            setupCamera(m_camera, 0.0f);
            m_view.setActive(true);
            View::addToViews(&m_view);
        }

        void TearDown() override
        {
            for (auto& probe : m_probes)
                release(probe.get());
            m_probes.clear();
            View::removeFromViews(&m_view);
            if (m_ownsScheduler)
                destroyScheduler();
        }

        static void setupCamera(Camera& camera, float x0)
        {
            camera.setUpdateFrustumEnlargeRange(10.0f);
            camera.setLoadingFrustumEnlargeRange(20.0f);
            camera.setFrustumsFromView(boxFrustum(x0, x0 + 100.0f));
        }

        void release(Pickable* object)
        {
            if (object->getWorldUpdateElement() == nullptr)
                return;
            if (object->getWorldUpdateElement()->isRegistered())
                m_worldUpdate.unregisterElementNow(object);
            m_worldUpdate.destroyElement(object);
        }

        FrameProbe* add(const std::string& tag, float x, Options options = {})
        {
            m_probes.push_back(std::make_unique<FrameProbe>(tag, &m_journal));
            FrameProbe* probe = m_probes.back().get();
            probe->setAABB3d(boxAt(x));
            m_worldUpdate.createElement(probe);
            WorldUpdateElement* element = probe->element();
            element->setAllowUpdate(true); // no world here to grant it
            element->setUpdateLayer(options.layer);
            element->setUpdateGroup(options.group);
            if (options.alwaysActive)
                m_worldUpdate.setAlwaysActive(probe, true);
            if (options.register_)
                m_worldUpdate.registerElement(probe, false);
            return probe;
        }

        void moveTo(Pickable* object, float x)
        {
            object->setAABB3d(boxAt(x));
            m_worldUpdate.refreshElement(object);
        }

        /// One whole frame as the world manager runs it.
        void frame(float dt = kDt)
        {
            m_singletons.incrementFrameCounter();
            m_singletons.setFrameTimeStep(dt);
            m_worldUpdate.update(dt);
            m_worldUpdate.draw();
            m_worldUpdate.flushPendingUnregistrations();
        }

        std::string journal()
        {
            std::string text;
            for (const std::string& entry : m_journal)
                text += (text.empty() ? "" : " ") + entry;
            m_journal.clear();
            return text;
        }

        Singletons m_singletons;
        bool m_ownsScheduler = false;
        TYG::Test::RecordingGFXAdapter m_gfx;
        AnimManager m_animManager;
        WorldUpdate m_worldUpdate;
        static Camera& cameraOf(View& view)
        {
            view.createCamera();
            return *view.getCamera();
        }

        View m_view;
        Camera& m_camera = cameraOf(m_view);
        std::vector<std::string> m_journal;
        std::vector<std::unique_ptr<FrameProbe>> m_probes;
    };

    TEST_F(WorldUpdateFrameTest, RangeStateTransitionsFrameByFrame)
    {
        struct Case
        {
            const char* name;
            float from;
            float to;
            Range applied; // after the second frame
            bool active;
            bool requested;
            int activations; // during the second frame
            int deactivations;
            int releases;
            int updates;
        };
        const Case cases[] = {
            {"none -> loading", kOutside, kInLoadingRing, kLoading, false, true, 0, 0, 0, 0},
            {"none -> update", kOutside, kInView, kUpdate, true, true, 1, 0, 0, 1},
            {"loading -> update", kInLoadingRing, kInView, kUpdate, true, true, 1, 0, 0, 1},
            {"update -> loading", kInView, kInLoadingRing, kLoading, false, true, 0, 1, 0, 0},
            {"loading -> loading", kInLoadingRing, kInLoadingRing, kLoading, false, true, 0, 0, 0, 0},
            {"update -> update", kInView, kInUpdateRing, kUpdate, true, true, 0, 0, 0, 1},
            {"update -> none", kInView, kOutside, kNone, false, false, 0, 1, 1, 0},
            {"loading -> none", kInLoadingRing, kOutside, kNone, false, false, 0, 0, 1, 0},
            {"none -> none", kOutside, kOutside, kNone, false, false, 0, 0, 0, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FrameProbe* probe = add(c.name, c.from);
            frame();
            probe->resetCounts();
            moveTo(probe, c.to);
            frame();
            EXPECT_EQ(probe->applied(), c.applied);
            EXPECT_EQ(probe->isActive(), c.active);
            EXPECT_EQ(probe->isRequestedLoading(), c.requested);
            EXPECT_EQ(probe->m_activations, c.activations);
            EXPECT_EQ(probe->m_deactivations, c.deactivations);
            EXPECT_EQ(probe->m_releases, c.releases);
            EXPECT_EQ(probe->m_updates, c.updates);
            release(probe);
        }
    }

    TEST_F(WorldUpdateFrameTest, OneCameraSortsObjectsAndMovingItActivatesAndReleases)
    {
        FrameProbe* view = add("view", kInView);
        FrameProbe* ring = add("ring", kInUpdateRing);
        FrameProbe* loading = add("loading", kInLoadingRing);
        FrameProbe* outside = add("outside", kOutside);

        {
            AnimStepRecorder recorder;
            frame();
        }
        // The animation manager builds its batches once the drawn objects have batched theirs.
        EXPECT_EQ(drawSteps(), (std::vector<std::string>{"batch view", "updateAMV"}));
        EXPECT_EQ(view->m_updates, 1);
        EXPECT_EQ(ring->m_updates, 1);
        EXPECT_TRUE(view->isActive() && ring->isActive());
        EXPECT_FALSE(loading->isActive());
        EXPECT_TRUE(loading->isRequestedLoading());
        EXPECT_EQ(loading->m_updates, 0);
        EXPECT_FALSE(outside->isRequestedLoading());
        EXPECT_EQ(outside->m_activations + outside->m_deactivations + outside->m_updates, 0);
        // Only what the view frustum holds is drawn.
        EXPECT_EQ(view->m_batches, 1);
        EXPECT_EQ(ring->m_batches, 0);

        // Moving right by 100: "view" falls out, "loading" comes into view, "outside" with it.
        setupCamera(m_camera, 100.0f);
        frame();
        struct Expect
        {
            FrameProbe* probe;
            int activations, deactivations, releases, updates;
        };
        for (const Expect& e : {Expect{view, 1, 1, 1, 1}, Expect{ring, 1, 0, 0, 2}, Expect{loading, 1, 0, 0, 1},
                                Expect{outside, 1, 0, 0, 1}})
        {
            SCOPED_TRACE(e.probe->m_tag);
            EXPECT_EQ(e.probe->m_activations, e.activations);
            EXPECT_EQ(e.probe->m_deactivations, e.deactivations);
            EXPECT_EQ(e.probe->m_releases, e.releases);
            EXPECT_EQ(e.probe->m_updates, e.updates);
        }
        EXPECT_FALSE(view->isRequestedLoading());
        EXPECT_EQ(view->applied(), kNone);
    }

    TEST_F(WorldUpdateFrameTest, LayersThenGroupsThenParentsBeforeChildren)
    {
        // Registered in reverse of the expected order.
        add("layer2", kInView, {.layer = 2});
        add("layer1", kInView, {.layer = 1});
        add("layer0-default", kInView, {.layer = 0, .group = WorldUpdate::Default});
        add("layer0-environment", kInView, {.layer = 0, .group = WorldUpdate::Environment});
        frame();
        EXPECT_EQ(journal(), "layer0-environment layer0-default layer1 layer2");
    }

    TEST_F(WorldUpdateFrameTest, ChildrenFollowTheirParentAndReplacedSiblingsComeReversed)
    {
        // Always-active objects are gathered in registration order, which fixes the placement order.
        const Options always{.alwaysActive = true};
        FrameProbe* grandchild = add("grandchild", kOutside, always);
        FrameProbe* first = add("first", kOutside, always);
        FrameProbe* second = add("second", kOutside, always);
        FrameProbe* parent = add("parent", kOutside, always);
        FrameProbe* other = add("other", kOutside, always);
        FrameProbe* late = add("late", kOutside, always); // placed after its parent
        m_worldUpdate.attachChildElement(parent->element(), first->element());
        m_worldUpdate.attachChildElement(parent->element(), second->element());
        m_worldUpdate.attachChildElement(first->element(), grandchild->element());
        m_worldUpdate.attachChildElement(parent->element(), late->element());

        frame();
        // "late" is placed after its parent, so it lands right behind it.
        EXPECT_EQ(journal(), "parent late second first grandchild other");
        frame();
        EXPECT_EQ(journal(), "parent late second first grandchild other") << "the order holds from frame to frame";
        (void)other;
    }

    TEST_F(WorldUpdateFrameTest, ElementLeavingFromMidListIsWalkedBeforeThoseReplacedAtTheTail)
    {
        // The always-active one is gathered first, the two in view after it in tree order.
        FrameProbe* always = add("always", kOutside, {.alwaysActive = true});
        add("one", kInView);
        add("two", kInView - 10.0f);
        auto listed = [this] {
            std::vector<FrameProbe*> order;
            for (const WorldUpdateElement* e = m_worldUpdate.getLayerLists()[0].m_groupHead[WorldUpdate::Default];
                 e != nullptr; e = e->getGroupNext())
                order.push_back(static_cast<FrameProbe*>(e->getObject()));
            return order;
        };
        frame();
        const std::vector<FrameProbe*> first = listed();
        ASSERT_EQ(first.size(), 3u);
        ASSERT_EQ(first[0], always);
        frame();
        EXPECT_EQ(listed(), first) << "an unchanged frame keeps the order";
        journal();

        // The middle one leaves: unlinking and appending the others puts it first, so it is
        // deactivated before anything is updated.
        FrameProbe* leaving = first[1];
        FrameProbe* staying = first[2];
        bool leftBeforeFirstUpdate = false;
        always->m_onUpdate = [&] { leftBeforeFirstUpdate = !leaving->isActive(); };
        moveTo(leaving, kOutside);
        frame();
        EXPECT_TRUE(leftBeforeFirstUpdate);
        EXPECT_EQ(leaving->m_deactivations, 1);
        EXPECT_EQ(journal(), "always " + staying->m_tag);
        EXPECT_EQ(listed(), (std::vector<FrameProbe*>{always, staying}));
    }

    TEST_F(WorldUpdateFrameTest, ChildWhoseParentMovedToAnotherLayerStillUpdatesAndLeaves)
    {
        FrameProbe* parent = add("parent", kInView);
        FrameProbe* child = add("child", kInView);
        m_worldUpdate.attachChildElement(parent->element(), child->element());
        child->element()->setUpdateLayer(1); // the link stays across layers

        frame();
        EXPECT_EQ(journal(), "parent child");
        EXPECT_TRUE(child->isActive());

        moveTo(child, kOutside);
        frame();
        EXPECT_FALSE(child->isActive()) << "it must still be taken out of the update";
        EXPECT_FALSE(child->isRequestedLoading());
    }

    TEST_F(WorldUpdateFrameTest, LayerChangedWhileLinkedLeavesNoStaleListEnd)
    {
        FrameProbe* moved = add("moved", kInView);
        frame(); // linked as the only element of layer 0's default group
        const WorldUpdateElement* element = moved->element();
        moved->element()->setUpdateLayer(1);
        release(moved); // taken out of its list while its flags name another layer
        for (uint32_t layer = 0; layer < m_worldUpdate.getLayerLists().size(); ++layer)
            for (uint32_t group = 0; group < 2; ++group)
            {
                EXPECT_NE(m_worldUpdate.getLayerLists()[layer].m_groupHead[group], element) << layer << group;
                EXPECT_NE(m_worldUpdate.getLayerLists()[layer].m_groupTail[group], element) << layer << group;
            }
    }

    TEST_F(WorldUpdateFrameTest, PausedLayerActivatesWithTheFrameStepOnceAndStillDraws)
    {
        m_worldUpdate.setLayersActive(0, false);
        FrameProbe* paused = add("paused", kInView, {.layer = 0});
        FrameProbe* running = add("running", kInView, {.layer = 1});

        frame(0.05f);
        EXPECT_TRUE(paused->isActive());
        EXPECT_EQ(paused->m_updates, 1);
        EXPECT_FLOAT_EQ(paused->m_lastDt, 0.05f);
        frame(0.05f);
        frame(0.05f);
        EXPECT_EQ(paused->m_updates, 1) << "only the entering update";
        EXPECT_EQ(paused->m_batches, 3);
        EXPECT_EQ(running->m_updates, 3);

        m_worldUpdate.setAllLayersActive(true);
        frame(0.05f);
        EXPECT_EQ(paused->m_updates, 2);
    }

    TEST_F(WorldUpdateFrameTest, UpdateOnlyOnChangeUpdatesOnceAfterEachChange)
    {
        FrameProbe* probe = add("probe", kInView);
        probe->element()->setUpdateOnlyOnChange(true);
        frame();
        frame();
        EXPECT_EQ(probe->m_updates, 0);
        EXPECT_TRUE(probe->isActive());
        EXPECT_EQ(probe->m_batches, 2) << "drawn all the same";

        probe->element()->setHasChangedForUpdate();
        frame();
        frame();
        EXPECT_EQ(probe->m_updates, 1);
    }

    TEST_F(WorldUpdateFrameTest, LowUpdateWithoutViewsDropsToLoadingRange)
    {
        FrameProbe* seen = add("seen", kInView);
        FrameProbe* unseen = add("unseen", kInUpdateRing);
        FrameProbe* normal = add("normal", kInUpdateRing);
        seen->element()->setIsLowUpdate(true);
        unseen->element()->setIsLowUpdate(true);

        frame();
        EXPECT_TRUE(seen->isActive());
        EXPECT_TRUE(normal->isActive());
        EXPECT_FALSE(unseen->isActive());
        EXPECT_TRUE(unseen->isRequestedLoading()) << "kept loaded";
        EXPECT_EQ(unseen->applied(), kLoading);

        moveTo(seen, kInUpdateRing);
        frame();
        EXPECT_FALSE(seen->isActive());
        EXPECT_EQ(seen->m_deactivations, 1);
        EXPECT_EQ(seen->m_releases, 0);
    }

    TEST_F(WorldUpdateFrameTest, DependentWaitsOneFrameForItsDependencyToBeInUpdateRange)
    {
        FrameProbe* dependency = add("dependency", kInView);
        FrameProbe* dependent = add("dependent", kInView);
        m_worldUpdate.addUpdateDependency(dependency, dependent);

        frame();
        EXPECT_TRUE(dependency->isActive());
        EXPECT_EQ(dependent->applied(), kLoading) << "the dependency was not in update range yet";
        frame();
        EXPECT_TRUE(dependent->isActive());

        moveTo(dependency, kInLoadingRing);
        frame();
        EXPECT_TRUE(dependent->isActive()) << "decided on the dependency's state of the last frame";
        frame();
        EXPECT_EQ(dependent->applied(), kLoading);
        EXPECT_FALSE(dependent->isActive());
    }

    TEST_F(WorldUpdateFrameTest, SecondViewRaisesStateAndAddsItself)
    {
        m_view.setMaskId(1);
        View farView;
        setupCamera(cameraOf(farView), 100.0f); // view x in [100, 200]
        farView.setMaskId(2);
        farView.setActive(true);
        View::addToViews(&farView);

        // In the first view's loading ring, in the second view's sight.
        FrameProbe* raised = add("raised", kInLoadingRing);
        // In sight of both.
        FrameProbe* shared = add("shared", 100.0f);
        // The second view only sees its own mask.
        FrameProbe* maskedOut = add("maskedOut", 150.0f);
        maskedOut->element()->setViewMask(1);

        frame();
        EXPECT_TRUE(raised->isActive());
        EXPECT_EQ(raised->m_updates, 1) << "placed once";
        ASSERT_EQ(raised->element()->getViews().size(), 1u);
        EXPECT_EQ(raised->element()->getViews()[0], &farView);
        ASSERT_EQ(shared->element()->getViews().size(), 2u);
        EXPECT_EQ(shared->element()->getViews()[0], &m_view);
        EXPECT_EQ(shared->element()->getViews()[1], &farView);
        EXPECT_EQ(shared->m_updates, 1);
        EXPECT_FALSE(maskedOut->isRequestedLoading()) << "no view that may see it fetched it";

        View::removeFromViews(&farView);
    }

    TEST_F(WorldUpdateFrameTest, ViewWithoutCameraKeepsEverythingInLoadingRange)
    {
        m_view.destroyCamera();
        m_view.setMaskId(1);
        m_view.setFrustumDesc(boxFrustum(-1000.0f, 1000.0f, -1000.0f, 1000.0f));
        FrameProbe* near = add("near", kInView);
        FrameProbe* masked = add("masked", kOutside);
        masked->element()->setViewMask(2); // no mask test without a camera

        frame();
        for (FrameProbe* probe : {near, masked})
        {
            SCOPED_TRACE(probe->m_tag);
            EXPECT_EQ(probe->applied(), kLoading);
            EXPECT_FALSE(probe->isActive());
            EXPECT_TRUE(probe->isRequestedLoading());
            EXPECT_TRUE(probe->element()->getViews().empty());
        }
    }

    TEST_F(WorldUpdateFrameTest, EverySliceOfAViewResultIsClassifiedOnceInTreeOrder)
    {
        // Results of one and two elements go whole to the last job; longer ones are cut in three.
        for (uint32_t count = 1; count <= 7; ++count)
        {
            SCOPED_TRACE(count);
            for (uint32_t i = 0; i < count; ++i)
                add("e" + std::to_string(i), 10.0f * static_cast<float>(i) + 5.0f);

            WorldUpdate::ElementList treeOrder;
            m_worldUpdate.getTree().collectInFrustum(m_camera.getLoadingFrustum(), treeOrder);
            std::string expected;
            for (WorldUpdateElement* element : treeOrder)
                expected += (expected.empty() ? "" : " ") + static_cast<FrameProbe*>(element->getObject())->m_tag;

            frame();
            EXPECT_EQ(journal(), expected);
            for (auto& probe : m_probes)
                release(probe.get());
            m_probes.clear();
        }
    }

    TEST_F(WorldUpdateFrameTest, TwoDimensionalElementsAreUpdatedAndSeenOnScreenOnly)
    {
        FrameProbe* onScreen = add("onScreen", kInView, {.register_ = false});
        FrameProbe* offScreen = add("offScreen", kOutside, {.register_ = false});
        for (FrameProbe* probe : {onScreen, offScreen})
        {
            probe->setIs2D(true);
            m_worldUpdate.registerElement(probe, false);
        }
        frame();
        EXPECT_EQ(onScreen->m_updates, 1);
        EXPECT_EQ(offScreen->m_updates, 1) << "2D objects update while any camera view may show them";
        EXPECT_EQ(onScreen->m_batches2D, 1);
        EXPECT_EQ(offScreen->m_batches2D, 0);
    }

    TEST_F(WorldUpdateFrameTest, UnregistrationDuringUpdateWaitsForTheFlushAndLeavesTheDrawLists)
    {
        FrameProbe* victim = add("victim", kInView);
        FrameProbe* killer = add("killer", kInView, {.layer = 1}); // updated after the victim
        killer->m_onUpdate = [&] { m_worldUpdate.unregisterElement(victim); };

        m_singletons.incrementFrameCounter();
        m_worldUpdate.update(kDt);
        EXPECT_TRUE(victim->element()->isRegistered());
        EXPECT_TRUE(victim->isActive());
        ASSERT_EQ(m_worldUpdate.getPendingUnregistrations().size(), 1u);
        const auto& drawList = m_worldUpdate.get3DDrawList();
        EXPECT_NE(std::find(drawList.begin(), drawList.end(), victim), drawList.end());

        m_worldUpdate.flushPendingUnregistrations();
        EXPECT_FALSE(victim->element()->isRegistered());
        EXPECT_FALSE(victim->isActive());
        EXPECT_FALSE(victim->isRequestedLoading());
        EXPECT_EQ(std::find(drawList.begin(), drawList.end(), victim), drawList.end());
        EXPECT_TRUE(m_worldUpdate.getPendingUnregistrations().empty());
        m_worldUpdate.draw();
        EXPECT_EQ(victim->m_batches, 0);
        EXPECT_EQ(killer->m_batches, 1);
    }

    class WorldUpdateReadinessTest : public WorldUpdateFrameTest
    {
    protected:
        /// Gives the object a texture that stays unloaded until setLoaded.
        ResourceID holdBack(Pickable* object)
        {
            // One path per call: resources are shared by path.
            const std::string path = "frame/held" + std::to_string(++m_heldCount) + ".tga";
            const ResourceID id = object->addResource(ResourceType_Texture, Path(path.c_str()));
            object->requestLoading();
            return id;
        }
        static void setLoaded(Pickable* object, const ResourceID& id)
        {
            id.getResource()->setPhysicallyLoaded(true);
            object->updatePhysicalReady();
        }
        void TearDown() override
        {
            for (auto& probe : m_probes)
            {
                probe->releaseLoading();
                probe->getResourceContainer().clear();
            }
            WorldUpdateFrameTest::TearDown();
        }

        ResourceManager m_resourceManager;
        int m_heldCount = 0;
    };

    TEST_F(WorldUpdateReadinessTest, ViewFlagClearsOnlyForUnloadedObjectsItSeesInUpdateRange)
    {
        FrameProbe* ring = add("ring", kInUpdateRing);
        holdBack(ring);
        frame();
        EXPECT_TRUE(m_view.isPhysicalReady()) << "not seen through the view frustum";
        EXPECT_EQ(ring->applied(), kLoading) << "not loaded: kept in loading range";

        FrameProbe* seen = add("seen", kInView);
        const ResourceID id = holdBack(seen);
        frame();
        EXPECT_FALSE(m_view.isPhysicalReady());
        EXPECT_FALSE(seen->isActive());
        setLoaded(seen, id);
        frame();
        EXPECT_TRUE(m_view.isPhysicalReady());
        EXPECT_TRUE(seen->isActive());
    }

    TEST_F(WorldUpdateReadinessTest, FrustumReadinessChecksAlwaysActiveAndFollowsSinglePieceHolders)
    {
        const FrustumDesc frustum = boxFrustum(0.0f, 100.0f);
        FrameProbe* far = add("far", kOutside, {.alwaysActive = true});
        const ResourceID farId = holdBack(far);
        FrameProbe* near = add("near", kInView);
        near->requestLoading();
        EXPECT_FALSE(m_worldUpdate.isFrustumPhysicalReady(frustum, 0xFFFFFFFFu)) << "always active, wherever it is";
        EXPECT_TRUE(m_worldUpdate.isFrustumPhysicalReady(frustum, 0)) << "no shared mask bit: not asked";
        setLoaded(far, farId);
        EXPECT_TRUE(m_worldUpdate.isFrustumPhysicalReady(frustum, 0xFFFFFFFFu));

        // A single-piece holder answers for the pieces of its sub-scene, nested ones included.
        Scene outerScene, innerScene;
        auto* holder = new (MemoryId::ID_NEW) SubSceneActor;
        auto* nested = new (MemoryId::ID_NEW) SubSceneActor;
        holder->setIsSinglePiece(true);
        nested->setIsSinglePiece(true);
        holder->setSubScene(&outerScene);
        nested->setSubScene(&innerScene);
        holder->setAABB3d(boxAt(kInView));
        m_worldUpdate.createElement(holder);
        m_worldUpdate.registerElement(holder, false);
        holder->requestLoading();
        nested->requestLoading();
        outerScene.registerPickable(nested);
        m_worldUpdate.createElement(nested);
        FrameProbe* piece = add("piece", kOutside, {.register_ = false});
        innerScene.registerPickable(piece);
        const ResourceID pieceId = holdBack(piece);

        EXPECT_FALSE(m_worldUpdate.isFrustumPhysicalReady(frustum, 0xFFFFFFFFu));
        setLoaded(piece, pieceId);
        EXPECT_TRUE(m_worldUpdate.isFrustumPhysicalReady(frustum, 0xFFFFFFFFu));

        innerScene.unregisterPickable(piece);
        release(holder);
        release(nested);
        holder->setSubScene(nullptr);
        nested->setSubScene(nullptr);
        delete holder; // the outer scene owns the nested holder

    }
}

namespace TYG::test
{
    TEST_F(WorldUpdateReadinessTest, SinglePiecePiecesWaitForEachOtherThenFollowTheirHolder)
    {
        Scene subScene;
        auto* holder = new (MemoryId::ID_NEW) SubSceneActor;
        holder->setIsSinglePiece(true);
        holder->setSubScene(&subScene);
        holder->setAABB3d(boxAt(kInView));
        m_worldUpdate.createElement(holder);
        holder->getWorldUpdateElement()->setAllowUpdate(true);
        m_worldUpdate.registerElement(holder, false);

        // The holder speaks for its pieces, wherever they are.
        FrameProbe* slow = add("slow", kOutside, {.register_ = false});
        FrameProbe* quick = add("quick", kOutside, {.register_ = false});
        for (FrameProbe* piece : {slow, quick})
        {
            subScene.registerPickable(piece);
            m_worldUpdate.registerElement(piece, true);
        }
        const ResourceID slowId = holdBack(slow);

        frame();
        frame();
        EXPECT_TRUE(holder->isActive());
        for (FrameProbe* piece : {slow, quick})
        {
            SCOPED_TRACE(piece->m_tag);
            EXPECT_EQ(piece->applied(), kLoading);
            EXPECT_FALSE(piece->isActive());
            EXPECT_TRUE(piece->isRequestedLoading());
        }

        setLoaded(slow, slowId);
        frame();
        EXPECT_TRUE(slow->isActive());
        EXPECT_TRUE(quick->isActive()) << "all pieces enter together";
        EXPECT_EQ(quick->m_activations, 1);

        holder->disable();
        frame();
        EXPECT_FALSE(quick->isActive()) << "a disabled holder holds its pieces in loading range";
        EXPECT_EQ(quick->applied(), kLoading);

        for (FrameProbe* piece : {slow, quick})
            subScene.unregisterPickable(piece);
        release(holder);
        holder->setSubScene(nullptr);
        delete holder;
    }
}
