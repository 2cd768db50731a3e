#include "core/serialize/CSerializerObject.h"
#include "core/thread/ThreadInfo.h"
#include "events/EventShow.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/Bind.h"
#include "world/Scene.h"
#include "world/WorldManager.h"
#include "world/WorldUpdateElement.h"
#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace TYG::test::actor_bind_test
{
    namespace
    {
        constexpr float kPi = 3.1415927f;
        constexpr float kTolerance = 1e-3f;

        void expectNear(const Vec3d& actual, const Vec3d& expected, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), kTolerance) << what;
            EXPECT_NEAR(actual.y(), expected.y(), kTolerance) << what;
            EXPECT_NEAR(actual.z(), expected.z(), kTolerance) << what;
        }

        // Keeps the alpha of every EventShow it receives.
        class ShowRecorder : public Actor
        {
        public:
            void onEvent(Event* event) override
            {
                if (event != nullptr && event->IsClassCRC(EventShow::GetClassCRCStatic()))
                    m_alphas.push_back(static_cast<EventShow*>(event)->getAlpha());
                Actor::onEvent(event);
            }
            std::vector<float> m_alphas;
        };

        // A parent and its children in one scene, which owns and deletes them.
        class ActorBindTest : public WorldTest
        {
        protected:
            Actor* addActor(const char* name)
            {
                auto* actor = new Actor;
                actor->setUserFriendly(String8(name));
                m_scene.registerPickable(actor);
                return actor;
            }

            // A data bind naming the sibling "parent", its offsets already loaded.
            static Bind* makeBind(const Vec3d& offset = Vec3d(), float angleOffset = 0.0f)
            {
                auto* bind = new Bind;
                bind->m_parentPath.fromString("parent");
                bind->setInitialPositionOffset(offset);
                bind->setPosOffset(offset);
                bind->setInitialAngleOffset(angleOffset);
                bind->setAngleOffset(angleOffset);
                return bind;
            }

            static void bindByData(Actor* child, Bind* bind)
            {
                child->setDataBind(bind);
                child->bindOnLoad(1);
            }

            static void place(Actor* actor, const Vec3d& pos, float angle)
            {
                actor->setPos(pos);
                actor->setAngle(angle);
                actor->storeTransformAsInitial();
            }

            WorldManager m_manager;
            Scene m_scene;
        };
    }

    TEST_F(ActorBindTest, PlacementFromTheParent)
    {
        struct Case
        {
            const char* name;
            Vec3d parentPos;
            float parentAngle;
            Vec2d parentScale;
            bool parentFlipped;
            bool useParentFlip;
            bool useParentScale;
            bool child2D;
            Vec3d offset;
            float angleOffset;
            Vec3d expectedPos;
            float expectedAngle;
        };
        const Vec3d kStart(-7.0f, -7.0f, 0.0f);
        const Case cases[] = {
            {"rotated and scaled", {100, 50, 0}, kPi / 2, {2, 2}, false, false, false, false, {10, 0, 0}, 0.25f,
             {100, 70, 0}, kPi / 2 + 0.25f},
            {"mirrored with the parent", {100, 50, 0}, kPi / 2, {2, 2}, true, true, false, false, {10, 0, 0}, 0.25f,
             {100, 30, 0}, kPi / 2 + 0.25f},
            {"flipped parent, flip not used", {100, 50, 0}, kPi / 2, {2, 2}, true, false, false, false, {10, 0, 0}, 0.0f,
             {100, 70, 0}, kPi / 2},
            {"non-uniform scale and depth", {100, 50, 5}, 0.0f, {1, 3}, false, false, true, false, {2, 4, 1}, 0.0f,
             {102, 62, 6}, 0.0f},
            {"2D child of a 3D parent stays", {100, 50, 0}, 0.0f, {1, 1}, false, false, false, true, {10, 0, 0}, 0.0f,
             kStart, 0.0f},
        };
        for (const Case& c : cases)
        {
            Actor* parent = addActor("parent");
            parent->setPos(c.parentPos);
            parent->setAngle(c.parentAngle);
            parent->setScale(c.parentScale);
            parent->setIsFlipped(c.parentFlipped);
            Actor* child = addActor("child");
            child->setIs2D(c.child2D);
            child->setPos(kStart);
            Bind* bind = makeBind(c.offset, c.angleOffset);
            bind->m_useParentFlip = c.useParentFlip;
            bind->m_useParentScale = c.useParentScale;

            bindByData(child, bind);

            ASSERT_EQ(child->getParent().getValue(), parent->getRef().getValue()) << c.name;
            expectNear(child->getPos(), c.expectedPos, c.name);
            EXPECT_NEAR(child->getAngle(), c.expectedAngle, kTolerance) << c.name;
            EXPECT_EQ(child->getIsFlipped(), c.useParentFlip && c.parentFlipped) << c.name;
            const Vec2d scale = child->getScale();
            EXPECT_EQ(scale.x() == c.parentScale.x() && scale.y() == c.parentScale.y(),
                      c.useParentScale || (c.parentScale.x() == 1 && c.parentScale.y() == 1))
                << c.name;
            // The parent is where it started: the child's initial placement is the bound one.
            if (!c.child2D)
            {
                parent->storeTransformAsInitial();
                expectNear(child->computeWorldInitialPos(false), c.expectedPos, c.name);
                expectNear(child->computeWorldInitialPos(true), c.expectedPos, c.name);
                EXPECT_NEAR(child->computeWorldInitialAngle(true), c.expectedAngle, kTolerance) << c.name;
            }
            // The anchor is the parent's frame for the pickable's local setters.
            Vec3d anchorPos;
            float anchorAngle = 0.0f;
            bool flip = true;
            Vec2d anchorScale(9.0f, 9.0f);
            child->getParentTransform(anchorPos, anchorAngle, flip, anchorScale);
            expectNear(anchorPos, c.parentPos, c.name);
            EXPECT_TRUE(flip) << "left as the caller set it: " << c.name;
            parent->requestDestruction();
            child->requestDestruction();
            m_scene.flushPendingUnregister();
        }
    }

    TEST_F(ActorBindTest, ChildrenFollowTheParentEachFrame)
    {
        Actor* parent = addActor("parent");
        Actor* follower = addActor("follower");
        Actor* disabled = addActor("disabled");
        Actor* grandChild = addActor("grand");
        place(parent, Vec3d(0, 0, 0), 0.0f);
        bindByData(follower, makeBind(Vec3d(1, 0, 0)));
        bindByData(disabled, makeBind(Vec3d(0, 1, 0)));
        disabled->getParentBind()->setRuntimeDisabled(true);
        // The grandchild hangs on the follower.
        Bind* grandBind = makeBind(Vec3d(0, 2, 0));
        grandBind->m_parentPath.fromString("follower");
        bindByData(grandChild, grandBind);
        grandChild->setAABB3d(AABB3d(Vec3d(0, 0, 0), Vec3d(0, 0, 0)));

        for (int frame = 1; frame <= 3; ++frame)
        {
            parent->setPos(Vec3d(10.0f * frame, 0, 0));
            follower->setAABB3d(AABB3d(follower->getPos(), follower->getPos()));
            parent->update(1.0f / 30.0f);
            follower->update(1.0f / 30.0f);
            expectNear(follower->getPos(), Vec3d(10.0f * frame + 1, 0, 0), "follower");
            expectNear(grandChild->getPos(), Vec3d(10.0f * frame + 1, 2, 0), "grandchild");
            expectNear(disabled->getPos(), Vec3d(0, 1, 0), "a disabled bind is not updated");
        }
        // The parent's box reaches its followers' but not the disabled child's.
        const AABB3d& box = parent->getAABB3d();
        EXPECT_GE(box.getMax().x(), 31.0f);
        EXPECT_LE(box.getMin().y(), 0.0f);

        // Moving the parent to its initial placement while its children keep their own: the
        // reload step puts each child back at its bound initial placement.
        follower->setPos(Vec3d(-50, -50, 0));
        parent->setPos(Vec3d(0, 0, 0));
        parent->updateChildren(false);
        expectNear(follower->getPos(), Vec3d(1, 0, 0), "back with the parent");
    }

    TEST_F(ActorBindTest, BoundAndUnboundObjectsTakeTheirWideScreenOffsetsTogether)
    {
        struct Case
        {
            const char* name;
            int32_t width, height;
            Vec3d expected;
        };
        const Case cases[] = {
            {"2.16", 2436, 1125, Vec3d(14, 2, 0)},
            {"1.78", 1280, 720, Vec3d(10, 2, 0)},
        };
        View view;
        View::setMainView(&view);
        for (const Case& c : cases)
        {
            view.setViewport({0, 0, c.width, c.height});
            Actor* parent = addActor("parent");
            place(parent, Vec3d(0, 0, 0), 0.0f);

            // The bind as a level holds it: the wide-screen offset is added as it is read.
            Bind written;
            written.m_parentPath.fromString("parent");
            written.setInitialPositionOffset(Vec3d(10, 2, 0));
            written.m_wideScreenPosOffset = Vec3d(4, 0, 0);
            auto* bind = new Bind;
            ASSERT_TRUE(readBinary(writeBinary(written, CSerializerObject::kFlagSave), *bind,
                                   CSerializerObject::kFlagLoad));
            Actor* bound = addActor("bound");
            bindByData(bound, bind);

            // The same placement unbound, in the parent's (identity) frame.
            Pickable loose;
            loose.setLocalInitialPos2D(Vec2d(10, 2));
            loose.setOffset19x9(Vec2d(4, 0));
            loose.onLoaded(1);

            expectNear(bound->getPos(), c.expected, c.name);
            expectNear(loose.getPos(), bound->getPos(), c.name);
            parent->requestDestruction();
            bound->requestDestruction();
            m_scene.flushPendingUnregister();
        }
        View::setMainView(nullptr);
    }

    TEST_F(ActorBindTest, AChildUsingTheParentAlphaReceivesItAsEventShow)
    {
        Actor* parent = addActor("parent");
        place(parent, Vec3d(0, 0, 0), 0.0f);
        auto* withAlpha = new ShowRecorder;
        withAlpha->setUserFriendly(String8("with"));
        m_scene.registerPickable(withAlpha);
        auto* without = new ShowRecorder;
        without->setUserFriendly(String8("without"));
        m_scene.registerPickable(without);
        Bind* bind = makeBind(Vec3d(1, 0, 0));
        bind->m_useParentAlpha = true;
        bindByData(withAlpha, bind);
        bindByData(without, makeBind(Vec3d(2, 0, 0)));

        parent->update(1.0f / 30.0f);
        // Once on binding, once per frame; the parent carries no alpha of its own: full alpha.
        EXPECT_EQ(withAlpha->m_alphas, (std::vector<float>{1.0f, 1.0f}));
        EXPECT_TRUE(without->m_alphas.empty());
    }

    TEST_F(ActorBindTest, RemoveWithParentCascades)
    {
        Actor* parent = addActor("parent");
        Actor* child = addActor("child");
        Actor* grandChild = addActor("grand");
        Actor* kept = addActor("kept");
        Bind* bind = makeBind();
        bind->m_removeWithParent = true;
        bindByData(child, bind);
        Bind* grandBind = makeBind();
        grandBind->m_parentPath.fromString("child");
        grandBind->m_removeWithParent = true;
        bindByData(grandChild, grandBind);
        bindByData(kept, makeBind());

        parent->requestDestruction();

        EXPECT_TRUE(child->isDestructionRequested());
        EXPECT_TRUE(grandChild->isDestructionRequested());
        EXPECT_FALSE(kept->isDestructionRequested());
        EXPECT_FALSE(kept->getParent().isValid());
        m_scene.flushPendingUnregister();
    }

    TEST_F(ActorBindTest, RuntimeBindReplacesTheDataBindAndIsNeverSaved)
    {
        Actor* first = addActor("parent");
        Actor* second = addActor("second");
        Actor* child = addActor("child");
        place(first, Vec3d(0, 0, 0), 0.0f);
        place(second, Vec3d(20, 0, 0), kPi / 2);
        bindByData(child, makeBind(Vec3d(3, 0, 0)));
        ASSERT_NE(child->getDataBind(), nullptr);

        child->createParentBind(true, second, Bind::Root, Bind::kNoTypeData, false, false, false);

        EXPECT_EQ(child->getDataBind(), nullptr);
        ASSERT_NE(child->getParentBind(), nullptr);
        EXPECT_TRUE(child->getParentBind()->m_isRuntime);
        EXPECT_FALSE(first->getChildrenBindHandler().hasChild(child->getRef()));
        EXPECT_TRUE(second->getChildrenBindHandler().hasChild(child->getRef()));
        // Bound where it stood: (3, 0) seen from (20, 0) turned a quarter.
        expectNear(child->getPos(), Vec3d(3, 0, 0), "kept its place");
        expectNear(child->getParentBind()->getPosOffset(), Vec3d(0, 17, 0), "offset");
        EXPECT_NEAR(child->getParentBind()->getAngleOffset(), -kPi / 2, kTolerance);
        second->setPos(Vec3d(30, 0, 0));
        child->updateFromParent();
        expectNear(child->getPos(), Vec3d(13, 0, 0), "follows the new parent");

        // Saving drops the run-time bind: the copy has none, the actor is unbound.
        const std::vector<unsigned char> written = writeBinary(*child, CSerializerObject::kFlagSave);
        EXPECT_EQ(child->getParentBind(), nullptr);
        EXPECT_FALSE(second->getChildrenBindHandler().hasChild(child->getRef()));
        Actor copy;
        ASSERT_TRUE(readBinary(written, copy, CSerializerObject::kFlagLoad));
        EXPECT_EQ(copy.getDataBind(), nullptr);
    }

    TEST_F(ActorBindTest, CreateParentBindWithoutAnchorLeavesTheActorAlone)
    {
        Actor* parent = addActor("parent");
        Actor* child = addActor("child");
        bindByData(child, makeBind());
        // No animation component gives the bone: nothing changes.
        child->createParentBind(true, parent, Bind::BoneName, 0x1234u, false, false, false);
        ASSERT_NE(child->getDataBind(), nullptr);
        EXPECT_EQ(child->getParentBind(), child->getDataBind());
        // A zero-scaled parent loses the offset: no bind either.
        Actor* flat = addActor("flat");
        flat->setScale(Vec2d(0, 0));
        child->createParentBind(true, flat, Bind::Root, Bind::kNoTypeData, false, false, false);
        EXPECT_EQ(child->getParentBind(), child->getDataBind());
    }

    TEST_F(ActorBindTest, UnbindOnlyTheRuntimeChildren)
    {
        Actor* parent = addActor("parent");
        Actor* dataChildren[] = {addActor("d0"), addActor("d1")};
        Actor* runtimeChildren[] = {addActor("r0"), addActor("r1")};
        bindByData(dataChildren[0], makeBind());
        runtimeChildren[0]->createParentBind(true, parent, Bind::Root, 0, false, false, false);
        bindByData(dataChildren[1], makeBind());
        runtimeChildren[1]->createParentBind(true, parent, Bind::Root, 0, false, false, false);
        ASSERT_EQ(parent->getChildrenBindHandler().getChildren().size(), 4u);

        parent->unbindChildren(true);

        EXPECT_EQ(parent->getChildrenBindHandler().getChildren().size(), 2u);
        for (Actor* child : dataChildren)
        {
            EXPECT_TRUE(parent->getChildrenBindHandler().hasChild(child->getRef()));
            EXPECT_EQ(child->getParent().getValue(), parent->getRef().getValue());
        }
        for (Actor* child : runtimeChildren)
            EXPECT_FALSE(child->getParent().isValid());

        parent->unbindChildren(false);
        EXPECT_TRUE(parent->getChildrenBindHandler().getChildren().empty());
        for (Actor* child : dataChildren)
            EXPECT_FALSE(child->getParent().isValid());
    }

    TEST_F(ActorBindTest, MovingABoundChildKeepsItsOffsetsConsistent)
    {
        Actor* parent = addActor("parent");
        Actor* child = addActor("child");
        place(parent, Vec3d(10, 20, 0), kPi / 2);
        parent->setScale(Vec2d(2, 2));
        parent->storeTransformAsInitial();
        bindByData(child, makeBind(Vec3d(1, 0, 0)));

        // The child is moved by game code: the parent's next update keeps it there.
        child->setPosUpdatingBind(Vec3d(4, 26, 0));
        child->setAngleUpdatingBind(1.0f);
        parent->updateChildren(false);
        expectNear(child->getPos(), Vec3d(4, 26, 0), "kept by the parent");
        EXPECT_NEAR(child->getAngle(), 1.0f, kTolerance);
        expectNear(child->getParentBind()->getPosOffset(), Vec3d(3, 3, 0), "offset in the parent's frame");

        // A new initial placement is kept as the initial offset; the current one stays.
        child->setWorldInitialPosBound(Vec3d(12, 30, 0), false);
        expectNear(child->computeWorldInitialPos(false), Vec3d(12, 30, 0), "initial placement");
        expectNear(child->getLocalInitialPos(), Vec3d(5, -1, 0), "initial offset");
        expectNear(child->getParentBind()->getPosOffset(), Vec3d(3, 3, 0), "current offset untouched");
        child->resetTransformToInitial();
        expectNear(child->getPos(), Vec3d(12, 30, 0), "reset to the initial placement");

        // The local setters write the offsets.
        child->setLocalPos(Vec3d(0, 1, 0));
        expectNear(child->getPos(), Vec3d(8, 20, 0), "local position through the parent");
        child->setLocalAngle(0.5f);
        parent->updateChildren(false);
        EXPECT_NEAR(child->getAngle(), kPi / 2 + 0.5f, kTolerance);

        // Unbound, the same call keeps the pickable's meaning.
        Actor* loose = addActor("loose");
        loose->setWorldInitialPosBound(Vec3d(7, 8, 0), false);
        expectNear(loose->getLocalInitialPos(), Vec3d(7, 8, 0), "unbound initial position");
    }

    TEST_F(ActorBindTest, BoundChildrenHangBelowTheirParentInTheWorldUpdate)
    {
        Actor* parent = addActor("parent");
        Actor* child = addActor("child");
        Actor* late = addActor("late");
        for (Actor* actor : {parent, child, late})
            actor->prepareForLoad();
        bindByData(child, makeBind());
        for (Actor* actor : {parent, child, late})
            actor->onSceneActive();
        ASSERT_NE(parent->getWorldUpdateElement(), nullptr);
        EXPECT_EQ(child->getWorldUpdateElement()->getParent(), parent->getWorldUpdateElement());

        // A bind made while both run attaches at once; leaving the parent detaches.
        late->createParentBind(true, parent, Bind::Root, 0, false, false, false);
        EXPECT_EQ(late->getWorldUpdateElement()->getParent(), parent->getWorldUpdateElement());
        late->unbindFromParent();
        EXPECT_EQ(late->getWorldUpdateElement()->getParent(), nullptr);

        parent->onSceneInactive();
        EXPECT_EQ(child->getWorldUpdateElement()->getParent(), nullptr);
        parent->onSceneActive();
        EXPECT_EQ(child->getWorldUpdateElement()->getParent(), parent->getWorldUpdateElement());
        for (Actor* actor : {parent, child, late})
            actor->onSceneInactive();
    }

    TEST_F(ActorBindTest, BindLoopsAreRefused)
    {
        Actor* parent = addActor("parent");
        Actor* child = addActor("child");
        bindByData(child, makeBind());
        // The parent asks to hang below its own child: refused, so no placement recursion.
        parent->createParentBind(true, child, Bind::Root, 0, false, false, false);
        EXPECT_FALSE(child->getChildrenBindHandler().hasChild(parent->getRef()));
        EXPECT_FALSE(parent->getParent().isValid());
        child->updateFromParent();
        parent->updateChildren(false);
    }

    TEST_F(ActorBindTest, WorkerThreadBindWaitsForTheMainThreadWhenTheParentRuns)
    {
        struct Case
        {
            const char* name;
            const char* path;
            bool parentRuns;
            bool pendingOnWorker;
            bool boundAtFinalize; // absolute paths name worlds, and this scene is in none
        };
        const Case cases[] = {
            {"parent being loaded too", "parent", false, false, true},
            {"running parent", "parent", true, true, true},
            {"absolute path", "level.isc|parent", false, true, false},
        };
        for (const Case& c : cases)
        {
            Actor* parent = addActor("parent");
            Actor* child = addActor("child");
            place(parent, Vec3d(5, 0, 0), 0.0f);
            if (c.parentRuns)
                parent->onSceneActive();
            Bind* bind = makeBind(Vec3d(1, 0, 0));
            bind->m_parentPath.fromString(c.path);
            child->setDataBind(bind);

            std::thread loader([child] {
                ThreadInfo::registerThreadEngineIndex(6);
                child->bindOnLoad(0);
                ThreadInfo::unregisterThreadEngineIndex();
            });
            loader.join();

            EXPECT_EQ(child->isParentAddPending(), c.pendingOnWorker) << c.name;
            EXPECT_EQ(parent->getChildrenBindHandler().hasChild(child->getRef()), !c.pendingOnWorker) << c.name;

            child->onFinalizeLoad(false);
            EXPECT_FALSE(child->isParentAddPending()) << c.name;
            if (c.boundAtFinalize)
            {
                EXPECT_TRUE(parent->getChildrenBindHandler().hasChild(child->getRef())) << c.name;
                expectNear(child->getPos(), Vec3d(6, 0, 0), c.name);
            }
            if (c.parentRuns)
                parent->onSceneInactive();
            parent->requestDestruction();
            child->requestDestruction();
            m_scene.flushPendingUnregister();
        }
    }
}
