#include "WorldTestEnv.h"

#include "core/math/AABB.h"
#include "world/ObjectPath.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace TYG
{
    /// Lets a test hold the updating flag the way a running frame does.
    struct WorldUpdateTestAccess
    {
        static void setUpdating(WorldUpdate& worldUpdate, bool updating) { worldUpdate.m_updating = updating; }
    };
}

namespace TYG::test
{
    namespace
    {
        enum class Where
        {
            List2D,
            AlwaysActive,
            Tree,
            Nowhere,
        };

        const char* name(Where w)
        {
            switch (w)
            {
            case Where::List2D: return "2D list";
            case Where::AlwaysActive: return "always-active list";
            case Where::Tree: return "tree";
            case Where::Nowhere: return "nowhere";
            }
            return "?";
        }

        AABB3d box(float x0, float y0, float z0, float x1, float y1, float z1)
        {
            return AABB3d(Vec3d(x0, y0, z0), Vec3d(x1, y1, z1));
        }

        /// The box the tree stored for the element; false when no node lists it.
        bool storedBox(WorldUpdateElement* e, AABB3d& out)
        {
            const N3dTree* node = e->getNode();
            if (node == nullptr)
                return false;
            for (const N3dTree::ItemList* list : {&node->getNormalList(), &node->getOverlappingList()})
                for (uint32_t i = 0; i < list->size(); ++i)
                    if ((*list)[i].getValue() == e)
                    {
                        out = (*list)[i].getAABB();
                        return true;
                    }
            return false;
        }
    }

    class WorldUpdateElementTest : public WorldTest
    {
    protected:
        WorldUpdate& wu() { return m_manager.getWorldUpdate(); }

        bool in2DList(const WorldUpdateElement* e)
        {
            for (const WorldUpdateElement* it = wu().get2DListHead(); it != nullptr; it = it->getPoolNext())
                if (it == e)
                    return true;
            return false;
        }

        /// Checks that the element sits in exactly the expected place and nowhere else.
        void expectPlaced(WorldUpdateElement* e, Where expected, const char* label)
        {
            const bool inAlways = wu().getAlwaysActiveList().find(e) != WorldUpdate::ElementList::kNotFound;
            AABB3d stored;
            const bool inTree = storedBox(e, stored);
            EXPECT_EQ(in2DList(e), expected == Where::List2D) << label << " expected in " << name(expected);
            EXPECT_EQ(inAlways, expected == Where::AlwaysActive) << label << " expected in " << name(expected);
            EXPECT_EQ(inTree, expected == Where::Tree) << label << " expected in " << name(expected);
        }

        /// Walks the 2D list both ways: links and head/tail must agree.
        std::vector<WorldUpdateElement*> list2D()
        {
            std::vector<WorldUpdateElement*> forward;
            for (WorldUpdateElement* it = wu().get2DListHead(); it != nullptr; it = it->getPoolNext())
                forward.push_back(it);
            std::vector<WorldUpdateElement*> backward;
            for (WorldUpdateElement* it = wu().get2DListTail(); it != nullptr; it = it->getPoolPrevious())
                backward.insert(backward.begin(), it);
            EXPECT_EQ(forward, backward);
            return forward;
        }

        std::unique_ptr<Pickable> makeObject(const AABB3d& b = box(0, 0, 0, 1, 1, 1))
        {
            auto p = std::make_unique<Pickable>();
            p->setAABB3d(b);
            m_manager.registerWorldUpdateElement(p.get());
            return p;
        }

        WorldManager m_manager; // outlives the objects made in a test body
    };

    TEST_F(WorldUpdateElementTest, PoolsGrowBy512AndAReturnedElementIsReusedLast)
    {
        ASSERT_EQ(wu().getPoolCount(), 1u);
        const WorldUpdateElement* firstOfPool0 = wu().getPool(0).m_freeHead;

        std::vector<std::unique_ptr<Pickable>> objects;
        for (uint32_t i = 0; i < WorldUpdate::kElementsPerPool; ++i)
            objects.push_back(makeObject());
        EXPECT_EQ(wu().getPoolCount(), 1u);
        EXPECT_EQ(wu().getPool(0).m_freeHead, nullptr);
        EXPECT_EQ(wu().getPool(0).m_freeTail, nullptr);
        EXPECT_EQ(objects[0]->getWorldUpdateElement(), firstOfPool0);

        objects.push_back(makeObject());
        ASSERT_EQ(wu().getPoolCount(), 2u);
        EXPECT_EQ(objects.back()->getWorldUpdateElement()->getPoolIndex(), 1u);

        // Two returned to the full pool 0: the one returned first is taken first.
        WorldUpdateElement* e3 = objects[3]->getWorldUpdateElement();
        WorldUpdateElement* e7 = objects[7]->getWorldUpdateElement();
        m_manager.unregisterWorldUpdateElement(objects[3].get());
        m_manager.unregisterWorldUpdateElement(objects[7].get());
        EXPECT_EQ(objects[3]->getWorldUpdateElement(), nullptr);
        EXPECT_TRUE(e3->isFree());
        EXPECT_EQ(e3->getObject(), nullptr);
        EXPECT_EQ(e3->getUpdateGroup(), uint32_t(WorldUpdate::None));
        EXPECT_EQ(wu().getPool(0).m_freeHead, e3);
        EXPECT_EQ(wu().getPool(0).m_freeTail, e7);

        auto again = makeObject();
        EXPECT_EQ(again->getWorldUpdateElement(), e3);
        EXPECT_EQ(wu().getPool(0).m_freeHead, e7);
        EXPECT_EQ(e7->getPoolPrevious(), nullptr);
    }

    TEST_F(WorldUpdateElementTest, AFreshElementTakesTheObjectAndDefaultsAndAReturnedOneGoesToTheTail)
    {
        WorldUpdateElement* head = wu().getPool(0).m_freeHead;
        auto a = makeObject(box(1, 2, 3, 4, 5, 6));
        WorldUpdateElement* e = a->getWorldUpdateElement();
        ASSERT_EQ(e, head);
        EXPECT_EQ(e->getObject(), a.get());
        EXPECT_EQ(e->getAABB(), box(1, 2, 3, 4, 5, 6));
        EXPECT_EQ(e->getUpdateGroup(), uint32_t(WorldUpdate::Default));
        EXPECT_EQ(e->getUpdateLayer(), 0u);
        EXPECT_EQ(e->getViewMask(), WorldUpdateElement::kAllViews);
        EXPECT_FALSE(e->isFree());
        EXPECT_FALSE(e->isRegistered());
        EXPECT_FALSE(e->getAllowUpdate()); // in no world
        EXPECT_FALSE(e->isSubSceneActor());
        EXPECT_EQ(static_cast<N3dTreeElement*>(e)->getValue(), e);

        SubSceneActor holder;
        m_manager.registerWorldUpdateElement(&holder);
        EXPECT_TRUE(holder.getWorldUpdateElement()->isSubSceneActor());

        // Returned to the tail: the next object takes the element after it, not this one.
        m_manager.unregisterWorldUpdateElement(a.get());
        EXPECT_EQ(wu().getPool(0).m_freeTail, e);
        auto b = makeObject();
        EXPECT_NE(b->getWorldUpdateElement(), e);
    }

    TEST_F(WorldUpdateElementTest, RegistrationPlacesEachElementInExactlyOnePlace)
    {
        struct Case
        {
            const char* label;
            bool is2D;
            bool alwaysActive;
            bool throughHolder;
            Where expected;
        };
        const Case cases[] = {
            {"3D", false, false, false, Where::Tree},
            {"3D always active", false, true, false, Where::AlwaysActive},
            {"2D", true, false, false, Where::List2D},
            {"2D always active", true, true, false, Where::List2D},
            {"through holder", false, false, true, Where::Nowhere},
            {"through holder, always active", false, true, true, Where::AlwaysActive},
            {"2D through holder, always active", true, true, true, Where::AlwaysActive},
        };
        for (const Case& c : cases)
        {
            auto p = makeObject(box(10, 10, 0, 12, 12, 1));
            p->setIs2D(c.is2D);
            wu().setAlwaysActive(p.get(), c.alwaysActive);
            WorldUpdateElement* e = p->getWorldUpdateElement();
            m_manager.addToWorldUpdate(p.get(), c.throughHolder);
            EXPECT_TRUE(e->isRegistered()) << c.label;
            expectPlaced(e, c.expected, c.label);

            m_manager.removeFromWorldUpdate(p.get());
            EXPECT_FALSE(e->isRegistered()) << c.label;
            expectPlaced(e, Where::Nowhere, c.label);
            EXPECT_EQ(wu().get2DListHead(), nullptr) << c.label;
            EXPECT_EQ(wu().get2DListTail(), nullptr) << c.label;
        }
    }

    TEST_F(WorldUpdateElementTest, The2DListKeepsOrderAndLinksWhenAnyEntryLeaves)
    {
        struct Case
        {
            const char* label;
            uint32_t removed;
        };
        for (const Case& c : {Case{"head", 0}, Case{"middle", 1}, Case{"tail", 2}})
        {
            std::vector<std::unique_ptr<Pickable>> objects;
            std::vector<WorldUpdateElement*> expected;
            for (int i = 0; i < 3; ++i)
            {
                objects.push_back(makeObject());
                objects.back()->setIs2D(true);
                m_manager.addToWorldUpdate(objects.back().get(), false);
                expected.push_back(objects.back()->getWorldUpdateElement());
            }
            EXPECT_EQ(list2D(), expected) << c.label;
            m_manager.removeFromWorldUpdate(objects[c.removed].get());
            expected.erase(expected.begin() + c.removed);
            EXPECT_EQ(list2D(), expected) << c.label;
            for (auto& o : objects)
                m_manager.removeFromWorldUpdate(o.get());
            EXPECT_TRUE(list2D().empty()) << c.label;
        }
    }

    TEST_F(WorldUpdateElementTest, UnregisteringDuringTheUpdateWaitsForTheFlushAndRegisteringCancelsIt)
    {
        auto p = makeObject();
        WorldUpdateElement* e = p->getWorldUpdateElement();
        m_manager.addToWorldUpdate(p.get(), false);

        WorldUpdateTestAccess::setUpdating(wu(), true);
        m_manager.removeFromWorldUpdate(p.get());
        m_manager.removeFromWorldUpdate(p.get());
        EXPECT_TRUE(e->isRegistered());
        expectPlaced(e, Where::Tree, "pending");
        EXPECT_EQ(wu().getPendingUnregistrations().size(), 1u);

        // Registered again (even claiming a holder now): the pending removal is dropped and
        // the element stays where it was, so a later removal still finds it there.
        e->setCurrentRangeState(WorldUpdateElement::kRangeUpdate);
        e->setAppliedRangeState(WorldUpdateElement::kRangeUpdate);
        m_manager.addToWorldUpdate(p.get(), true);
        EXPECT_TRUE(wu().getPendingUnregistrations().empty());
        EXPECT_FALSE(e->isRegisteredThroughHolder());
        expectPlaced(e, Where::Tree, "cancelled");
        EXPECT_TRUE(p->isRequestedLoading());
        EXPECT_TRUE(p->isActive());

        m_manager.removeFromWorldUpdate(p.get());
        WorldUpdateTestAccess::setUpdating(wu(), false);
        EXPECT_TRUE(e->isRegistered());
        wu().flushPendingUnregistrations();
        EXPECT_FALSE(e->isRegistered());
        EXPECT_FALSE(p->isActive());
        EXPECT_FALSE(p->isRequestedLoading());
        EXPECT_EQ(e->getCurrentRangeState(), 0u);
        EXPECT_EQ(e->getAppliedRangeState(), 0u);
        expectPlaced(e, Where::Nowhere, "flushed");
        EXPECT_TRUE(wu().getPendingUnregistrations().empty());
    }

    TEST_F(WorldUpdateElementTest, AlwaysActiveMovesBetweenTreeAndListAndTakesTheCurrentBox)
    {
        auto p = makeObject(box(0, 0, 0, 1, 1, 1));
        WorldUpdateElement* e = p->getWorldUpdateElement();
        m_manager.addToWorldUpdate(p.get(), false);
        expectPlaced(e, Where::Tree, "registered");

        WorldUpdate::setPickableAlwaysActive(p.get(), true);
        EXPECT_TRUE(wu().isAlwaysActive(p.get()));
        expectPlaced(e, Where::AlwaysActive, "always active");

        p->setAABB3d(box(900, 900, 5, 901, 901, 6));
        WorldUpdate::setPickableAlwaysActive(p.get(), false);
        expectPlaced(e, Where::Tree, "back");
        AABB3d stored;
        ASSERT_TRUE(storedBox(e, stored));
        EXPECT_EQ(stored, box(900, 900, 5, 901, 901, 6));
        EXPECT_EQ(e->getAABB(), stored);

        // 2D objects are left alone by the common form.
        auto flat = makeObject();
        flat->setIs2D(true);
        WorldUpdate::setPickableAlwaysActive(flat.get(), true);
        EXPECT_FALSE(wu().isAlwaysActive(flat.get()));
        EXPECT_FALSE(wu().isAlwaysActive(nullptr));
    }

    TEST_F(WorldUpdateElementTest, RefreshFollowsTheBoxInTheTreeAndGrowsTheHolder)
    {
        auto p = makeObject(box(-3000, -1900, -900, -2990, -1890, -890));
        WorldUpdateElement* e = p->getWorldUpdateElement();
        m_manager.addToWorldUpdate(p.get(), false);
        const N3dTree* before = e->getNode();

        const AABB3d moved = box(2000, 1500, 800, 2010, 1510, 810);
        p->setAABB3d(moved);
        wu().refreshElement(p.get());
        AABB3d stored;
        ASSERT_TRUE(storedBox(e, stored));
        EXPECT_EQ(stored, moved);
        EXPECT_EQ(e->getAABB(), moved);
        EXPECT_NE(e->getNode(), before);

        // A piece of a holder: only its copy moves, and the holder's box grows to hold it.
        SubSceneActor holder;
        holder.setAABB3d(box(0, 0, 0, 10, 10, 1));
        m_manager.registerWorldUpdateElement(&holder);
        m_manager.addToWorldUpdate(&holder, false);
        holder.setActive(true);
        Scene subScene;
        holder.setSubScene(&subScene);
        auto piece = makeObject(box(1, 1, 0, 2, 2, 1));
        piece->setScene(&subScene);
        m_manager.addToWorldUpdate(piece.get(), true);

        piece->setAABB3d(box(40, 50, 0, 41, 51, 1));
        wu().refreshElement(piece.get());
        EXPECT_EQ(piece->getWorldUpdateElement()->getAABB(), box(40, 50, 0, 41, 51, 1));
        expectPlaced(piece->getWorldUpdateElement(), Where::Nowhere, "piece");
        EXPECT_TRUE(holder.getAABB().contains(piece->getAABB()));
        ASSERT_TRUE(storedBox(holder.getWorldUpdateElement(), stored));
        EXPECT_EQ(stored, holder.getAABB3d());
        EXPECT_EQ(stored.getMax().x(), 41.f);

        piece->setScene(nullptr);
        holder.setSubScene(nullptr);
        m_manager.removeFromWorldUpdate(&holder);
    }

    TEST_F(WorldUpdateElementTest, UpdateParentsLinkOnlyWithinALayerAndNeverFormACycle)
    {
        auto a = makeObject();
        auto b = makeObject();
        auto c = makeObject();
        auto other = makeObject();
        other->setUpdateLayer(3);
        WorldUpdateElement* ea = a->getWorldUpdateElement();
        WorldUpdateElement* eb = b->getWorldUpdateElement();
        WorldUpdateElement* ec = c->getWorldUpdateElement();
        WorldUpdateElement* eo = other->getWorldUpdateElement();

        wu().attachChildElement(ea, eb);
        wu().attachChildElement(eb, ec);
        ASSERT_EQ(eb->getParent(), ea);
        ASSERT_EQ(ec->getParent(), eb);
        EXPECT_TRUE(wu().hasDescendant(ea, ec));
        EXPECT_FALSE(wu().hasDescendant(ec, ea));

        struct Case
        {
            const char* label;
            WorldUpdateElement* parent;
            WorldUpdateElement* child;
        };
        const Case refused[] = {
            {"itself", ea, ea},
            {"direct cycle", eb, ea},
            {"deep cycle", ec, ea},
            {"other layer as parent", eo, ea},
            {"other layer as child", ec, eo},
        };
        for (const Case& r : refused)
        {
            const WorldUpdateElement* oldParent = r.child->getParent();
            const uint32_t oldCount = r.parent->getChildren().size();
            wu().attachChildElement(r.parent, r.child);
            EXPECT_EQ(r.child->getParent(), oldParent) << r.label;
            EXPECT_EQ(r.parent->getChildren().size(), oldCount) << r.label;
        }

        // Re-parenting leaves the old parent's children.
        wu().attachChildElement(ea, ec);
        EXPECT_EQ(ec->getParent(), ea);
        EXPECT_FALSE(eb->hasChildren());
        WorldUpdate::PickableList objects;
        wu().getChildObjects(ea, objects);
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[0], b.get());
        EXPECT_EQ(objects[1], c.get());

        wu().detachChildElement(eb, ec); // not its parent: nothing
        EXPECT_EQ(ec->getParent(), ea);
        wu().detachAllChildren(ea);
        EXPECT_FALSE(ea->hasChildren());
        EXPECT_EQ(eb->getParent(), nullptr);
        EXPECT_EQ(ec->getParent(), nullptr);

        // A destroyed element leaves its parent and children.
        wu().attachChildElement(ea, eb);
        wu().attachChildElement(eb, ec);
        m_manager.unregisterWorldUpdateElement(b.get());
        EXPECT_FALSE(ea->hasChildren());
        EXPECT_EQ(ec->getParent(), nullptr);
    }

    TEST_F(WorldUpdateElementTest, DependenciesStayMirrored)
    {
        auto a = makeObject();
        auto b = makeObject();
        auto c = makeObject();
        WorldUpdateElement* ea = a->getWorldUpdateElement();
        WorldUpdateElement* eb = b->getWorldUpdateElement();
        WorldUpdateElement* ec = c->getWorldUpdateElement();
        auto deps = [](WorldUpdateElement* e) {
            return std::vector<WorldUpdateElement*>(e->getUpdateDependencies().begin(), e->getUpdateDependencies().end());
        };
        auto dependents = [](WorldUpdateElement* e) {
            return std::vector<WorldUpdateElement*>(e->getUpdateDependents().begin(), e->getUpdateDependents().end());
        };

        wu().addUpdateDependency(a.get(), c.get());
        wu().addUpdateDependency(b.get(), c.get());
        wu().addUpdateDependency(a.get(), c.get()); // once only
        wu().addUpdateDependency(a.get(), b.get());
        EXPECT_EQ(deps(ec), (std::vector<WorldUpdateElement*>{ea, eb}));
        EXPECT_EQ(dependents(ea), (std::vector<WorldUpdateElement*>{ec, eb}));
        EXPECT_EQ(deps(eb), (std::vector<WorldUpdateElement*>{ea}));

        wu().removeUpdateDependency(a.get(), c.get());
        EXPECT_EQ(deps(ec), (std::vector<WorldUpdateElement*>{eb}));
        EXPECT_EQ(dependents(ea), (std::vector<WorldUpdateElement*>{eb}));
        wu().removeUpdateDependency(c.get(), a.get()); // no such link
        EXPECT_EQ(dependents(ea), (std::vector<WorldUpdateElement*>{eb}));

        m_manager.unlinkUpdateDependents(b.get());
        EXPECT_TRUE(dependents(eb).empty());
        EXPECT_TRUE(deps(ec).empty());
        m_manager.unlinkUpdateDependencies(b.get());
        EXPECT_TRUE(deps(eb).empty());
        EXPECT_TRUE(dependents(ea).empty());

        // A destroyed element is in nobody's lists.
        wu().addUpdateDependency(a.get(), b.get());
        wu().addUpdateDependency(b.get(), c.get());
        m_manager.unregisterWorldUpdateElement(b.get());
        EXPECT_TRUE(dependents(ea).empty());
        EXPECT_TRUE(deps(ec).empty());
    }

    TEST_F(WorldUpdateElementTest, ListedDependenciesResolveByPathAndLinkEachListing)
    {
        Scene scene;
        Pickable follower, leader;
        follower.setUserFriendly(String8("follower"));
        leader.setUserFriendly(String8("leader"));
        scene.registerPickable(&follower);
        scene.registerPickable(&leader);
        m_manager.registerWorldUpdateElement(&follower);
        m_manager.registerWorldUpdateElement(&leader);
        for (const char* text : {"leader", "missing", "leader"})
            follower.getUpdateDependencyList().push_back(ObjectPath(String8(text)));

        m_manager.linkUpdateDependencies(&follower);
        WorldUpdateElement* ef = follower.getWorldUpdateElement();
        WorldUpdateElement* el = leader.getWorldUpdateElement();
        ASSERT_EQ(ef->getUpdateDependencies().size(), 2u); // the miss links nothing
        EXPECT_EQ(ef->getUpdateDependencies()[0], el);
        EXPECT_EQ(ef->getUpdateDependencies()[1], el);
        EXPECT_EQ(el->getUpdateDependents().size(), 2u);

        m_manager.unlinkUpdateDependencies(&follower);
        EXPECT_TRUE(ef->getUpdateDependencies().empty());
        EXPECT_TRUE(el->getUpdateDependents().empty());

        scene.unregisterPickable(&follower);
        scene.unregisterPickable(&leader);
    }

    TEST_F(WorldUpdateElementTest, LayerAndGroupSettersKeepTheirRange)
    {
        struct Case
        {
            uint32_t requested;
            uint32_t expected;
        };
        auto p = makeObject();
        WorldUpdateElement* e = p->getWorldUpdateElement();
        for (const Case& c : {Case{4, 4}, Case{5, 4}, Case{0, 0}, Case{15, 0}, Case{0xFFFFFFFFu, 0}, Case{2, 2}})
        {
            p->setUpdateLayer(c.requested);
            EXPECT_EQ(e->getUpdateLayer(), c.expected) << c.requested;
        }
        p->setUpdateGroup(0x13); // 4 bits kept
        EXPECT_EQ(e->getUpdateGroup(), 3u);
        EXPECT_EQ(e->getUpdateLayer(), 2u);

        for (uint32_t layer = 0; layer < 5; ++layer)
            EXPECT_TRUE(wu().isLayerActive(layer)) << layer;
        wu().setLayersActive(2, false);
        for (uint32_t layer = 0; layer < 5; ++layer)
            EXPECT_EQ(wu().isLayerActive(layer), layer > 2) << layer;
        wu().setLayersActive(100, true);
        for (uint32_t layer = 0; layer < 5; ++layer)
            EXPECT_TRUE(wu().isLayerActive(layer)) << layer;
        wu().setAllLayersActive(false);
        for (uint32_t layer = 0; layer < 5; ++layer)
            EXPECT_FALSE(wu().isLayerActive(layer)) << layer;
        EXPECT_FALSE(wu().isLayerActive(5));
    }

    TEST_F(WorldUpdateElementTest, ADestructionOnAnotherThreadLeavesOtherElementsToTheMainThread)
    {
        auto parent = makeObject();
        auto child = makeObject();
        auto dependent = makeObject();
        auto doomed = makeObject();
        WorldUpdateElement* ep = parent->getWorldUpdateElement();
        WorldUpdateElement* ec = child->getWorldUpdateElement();
        WorldUpdateElement* ed = dependent->getWorldUpdateElement();
        WorldUpdateElement* ex = doomed->getWorldUpdateElement();
        wu().attachChildElement(ep, ex);
        wu().attachChildElement(ex, ec);
        wu().addUpdateDependency(doomed.get(), dependent.get());
        wu().addUpdateDependency(parent.get(), doomed.get());

        std::thread loader([&] {
            m_manager.unlinkUpdateDependencies(doomed.get());
            m_manager.unregisterWorldUpdateElement(doomed.get());
        });
        loader.join();

        EXPECT_EQ(doomed->getWorldUpdateElement(), nullptr);
        EXPECT_FALSE(ex->isFree()); // not reusable while others still point at it
        EXPECT_EQ(ep->getChildren().size(), 1u);
        EXPECT_EQ(ec->getParent(), ex);
        EXPECT_EQ(ed->getUpdateDependencies().size(), 1u);
        EXPECT_EQ(ep->getUpdateDependents().size(), 1u);
        EXPECT_EQ(wu().getDeferredOpCount(), 2u);
        doomed.reset();

        wu().flushPendingUnregistrations();
        EXPECT_EQ(wu().getDeferredOpCount(), 0u);
        EXPECT_TRUE(ex->isFree());
        EXPECT_FALSE(ep->hasChildren());
        EXPECT_EQ(ec->getParent(), nullptr);
        EXPECT_TRUE(ed->getUpdateDependencies().empty());
        EXPECT_TRUE(ep->getUpdateDependents().empty());
        EXPECT_EQ(wu().getPool(0).m_freeTail, ex);
    }

    TEST_F(WorldUpdateElementTest, TwoThreadsTakeDistinctElementsFromThePools)
    {
        constexpr uint32_t kEach = 400; // together more than one pool
        std::vector<std::unique_ptr<Pickable>> mine;
        std::vector<std::unique_ptr<Pickable>> theirs;
        for (uint32_t i = 0; i < kEach; ++i)
        {
            mine.push_back(std::make_unique<Pickable>());
            theirs.push_back(std::make_unique<Pickable>());
        }
        std::thread loader([&] {
            for (auto& p : theirs)
                m_manager.registerWorldUpdateElement(p.get());
        });
        for (auto& p : mine)
            m_manager.registerWorldUpdateElement(p.get());
        loader.join();

        std::set<WorldUpdateElement*> all;
        for (auto* list : {&mine, &theirs})
            for (auto& p : *list)
            {
                ASSERT_NE(p->getWorldUpdateElement(), nullptr);
                EXPECT_EQ(p->getWorldUpdateElement()->getObject(), p.get());
                all.insert(p->getWorldUpdateElement());
            }
        EXPECT_EQ(all.size(), 2 * kEach);
        EXPECT_EQ(wu().getPoolCount(), 2u);
    }
}
