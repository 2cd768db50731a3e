#include "events/EventTeleport.h"
#include "world/Bind.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "SceneTestObjects.h"
#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test::sub_scene_actor_test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;
        constexpr uint32_t kLoad = 0x40;
        constexpr uint32_t kSave = 0x80;
        constexpr float kHalfPi = 1.57079632679f;

        void expectNear(const Vec3d& actual, const Vec3d& expected, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), 1e-4f) << what;
            EXPECT_NEAR(actual.y(), expected.y(), 1e-4f) << what;
            EXPECT_NEAR(actual.z(), expected.z(), 1e-4f) << what;
        }
    }

    class SubSceneActorTest : public SceneFixture
    {
    protected:
        // A top scene holding one holder at (10, 0, 0) whose sub-scene holds two pieces:
        // "a" at (12, 0, 0) and "b" at (10, 3, 1). The holder owns its sub-scene.
        void build()
        {
            holder = new (MemoryId::ID_NEW) SubSceneActor;
            holder->setUserFriendly(String8("holder"));
            holder->setPos(Vec3d(10.0f, 0.0f, 0.0f));
            top.registerPickable(holder);
            sub = new (MemoryId::ID_NEW) Scene;
            a = make<SceneProbeActor>("a");
            b = make<SceneProbeActor>("b");
            a->setPos(Vec3d(12.0f, 0.0f, 0.0f));
            b->setPos(Vec3d(10.0f, 3.0f, 1.0f));
            sub->registerPickable(a);
            sub->registerPickable(b);
            ASSERT_TRUE(holder->attachSubScene(sub));
        }

        Scene top;
        SubSceneActor* holder = nullptr;
        Scene* sub = nullptr;
        SceneProbeActor* a = nullptr;
        SceneProbeActor* b = nullptr;
    };

    // ---------------------------------------------------------------- serialization

    TEST_F(SubSceneActorTest, FieldsAndEmbeddedSceneRoundTripByteForByte)
    {
        SubSceneActor source;
        Scene* embedded = new (MemoryId::ID_NEW) Scene;
        SceneProbeActor* piece = make<SceneProbeActor>("piece");
        piece->setTemplatePath(Path("actors/piece.act"));
        embedded->registerPickable(piece);
        ASSERT_TRUE(source.attachSubScene(embedded));
        source.setSubScenePath(Path("pieces/door.isc"));
        source.setIsSceneEmbeded(true);
        source.setIsSinglePiece(true);
        source.setIsSpawnedHolder(true);
        source.setTailFlag(false);
        source.setViewMode(SubSceneActor::kViewModeMask4);

        const Bytes written = writeBinary(source, kSave);
        EXPECT_EQ(roundTrip<SubSceneActor>(written), written);

        SubSceneActor copy;
        ASSERT_TRUE(readBinary(written, copy, kLoad));
        EXPECT_EQ(copy.getSubScenePath(), Path("pieces/door.isc"));
        EXPECT_TRUE(copy.isSceneEmbeded());
        EXPECT_TRUE(copy.isSinglePiece());
        EXPECT_TRUE(copy.isSpawnedHolder());
        EXPECT_FALSE(copy.getTailFlag());
        EXPECT_EQ(copy.getViewMode(), SubSceneActor::kViewModeMask4);
        EXPECT_EQ(copy.getViewMask(), 4u);
        ASSERT_NE(copy.getSubScene(), nullptr);
        EXPECT_TRUE(copy.ownsSubScene());
        EXPECT_EQ(copy.getSubScene()->getSubSceneActorHolder(), &copy);
        ASSERT_EQ(copy.getSubScene()->getActors().size(), 1u);
        EXPECT_EQ(copy.getSubScene()->getActors()[0]->getUserFriendly(), String8("piece"));

        // Not embedded: the held scene is not part of the data.
        source.setIsSceneEmbeded(false);
        SubSceneActor plain;
        ASSERT_TRUE(readBinary(writeBinary(source, kSave), plain, kLoad));
        EXPECT_EQ(plain.getSubScene(), nullptr);
        EXPECT_EQ(plain.getSubScenePath(), Path("pieces/door.isc"));
    }

    TEST_F(SubSceneActorTest, ViewModeOutOfRangeReadsAsAll)
    {
        SubSceneActor source;
        source.setViewMode(9);
        SubSceneActor copy;
        copy.setViewMode(SubSceneActor::kViewModeMask1);
        ASSERT_TRUE(readBinary(writeBinary(source, kSave), copy, kLoad));
        EXPECT_EQ(copy.getViewMode(), SubSceneActor::kViewModeAll);
        EXPECT_EQ(copy.getViewMask(), 0xFFFFFFFFu);
    }

    TEST_F(SubSceneActorTest, BindAndNamePassCarriesThemBack)
    {
        constexpr uint32_t kBindPass = 0x20;
        SubSceneActor source;
        source.setUserFriendly(String8("group"));
        Bind* bind = new Bind;
        bind->m_parentPath = ObjectPath(String8("parent"));
        bind->m_useParentScale = true;
        source.setDataBind(bind);

        SubSceneActor copy;
        ASSERT_TRUE(readBinary(writeBinary(source, kBindPass), copy, kBindPass));
        EXPECT_EQ(copy.getUserFriendly(), String8("group"));
        ASSERT_NE(copy.getDataBind(), nullptr);
        EXPECT_TRUE(copy.getDataBind()->m_useParentScale);
        EXPECT_EQ(copy.getDataBind()->m_parentPath.getStrId(), String8("parent"));
    }

    // ---------------------------------------------------------------- lifecycle

    TEST_F(SubSceneActorTest, HolderDrivesItsSceneThroughEveryStage)
    {
        build();
        struct Case
        {
            const char* stage;
            std::function<void()> run;
            const char* journal; // the pieces' calls, in order
        };
        const Case cases[] = {
            {"load", [&] { top.onLoaded(); }, "a.loaded b.loaded a.reregister b.reregister"},
            {"finalize", [&] { top.onFinalizeLoad(); }, "a.finalize b.finalize"},
            {"active", [&] { top.onSceneActive(); }, "a.sceneActive b.sceneActive"},
            {"inactive", [&] { top.deactivateObjects(); top.onSceneInactive(); }, "a.sceneInactive b.sceneInactive"},
            {"unload", [&] { top.unloadResources(); }, "a.unload b.unload"},
            {"destroy", [&] { top.clearContents(); }, "a.onDestroy a.destroyed b.onDestroy b.destroyed"},
        };
        for (const Case& c : cases)
        {
            probeJournal().clear();
            c.run();
            EXPECT_EQ(probeJournalText(), c.journal) << c.stage;
            if (std::string(c.stage) != "destroy")
            {
                EXPECT_TRUE(sub->isOnLoaded()) << c.stage;
                EXPECT_EQ(sub->isActive(), std::string(c.stage) == "active") << c.stage;
            }
        }
        EXPECT_TRUE(top.getActors().empty());
    }

    TEST_F(SubSceneActorTest, SceneArrivingLateIsBroughtToTheHolderStage)
    {
        SubSceneActor* late = new (MemoryId::ID_NEW) SubSceneActor;
        top.registerPickable(late);
        top.onLoaded();
        top.onFinalizeLoad();
        top.onSceneActive();
        ASSERT_TRUE(late->getIsSceneActive());

        Scene* arriving = new (MemoryId::ID_NEW) Scene;
        arriving->setPath(Path("pieces/late.isc"));
        arriving->registerPickable(make<SceneProbeActor>("late"));
        probeJournal().clear();
        ASSERT_TRUE(late->attachSubScene(arriving));
        EXPECT_EQ(probeJournalText(), "late.loaded late.finalize late.sceneActive");
        EXPECT_EQ(late->getSubScenePath(), Path("pieces/late.isc"));
        EXPECT_TRUE(arriving->isFinalizedLoad());
        EXPECT_TRUE(arriving->isActive());

        // The stepped variants only mark the sub-scene.
        probeJournal().clear();
        late->onSceneInactiveStep();
        EXPECT_FALSE(arriving->isActive());
        EXPECT_EQ(probeJournalText("late"), "");
        top.clearContents();
    }

    TEST_F(SubSceneActorTest, WorldListsTheSubSceneWhileItIsHeld)
    {
        Scene borrowed;
        World world;
        Scene* root = new (MemoryId::ID_NEW) Scene;
        world.addScene(root);
        SubSceneActor* inWorld = new (MemoryId::ID_NEW) SubSceneActor;
        root->registerPickable(inWorld);

        ASSERT_TRUE(inWorld->setSubScene(&borrowed));
        ASSERT_EQ(world.getSceneCount(), 2u);
        EXPECT_EQ(world.getSceneAt(1), &borrowed);
        EXPECT_EQ(borrowed.getWorld(), &world);
        inWorld->setSubScene(nullptr); // a borrowed scene leaves the world with the link
        EXPECT_EQ(world.getSceneCount(), 1u);

        Scene* owned = new (MemoryId::ID_NEW) Scene;
        ASSERT_TRUE(inWorld->attachSubScene(owned));
        EXPECT_EQ(world.getSceneCount(), 2u);
        // The world deletes its root, the root its holder, the holder its scene.
    }

    TEST_F(SubSceneActorTest, HolderWithoutSceneGoesThroughItsLifeEmpty)
    {
        SubSceneActor* empty = new (MemoryId::ID_NEW) SubSceneActor;
        empty->setSubScenePath(Path("pieces/missing.isc"));
        empty->setPos(Vec3d(4.0f, 5.0f, 6.0f));
        top.registerPickable(empty);
        top.onLoaded();
        top.onFinalizeLoad();
        top.onSceneActive();
        empty->update(1.0f / 30.0f);
        empty->setPos(Vec3d(7.0f, 5.0f, 6.0f));
        empty->setScale(Vec2d(2.0f, 2.0f));
        empty->setIsFlipped(true);
        EventTeleport teleport;
        teleport.setApplyPosAndAngle(false);
        empty->onEvent(&teleport);
        empty->updateSubSceneBounds();
        EXPECT_EQ(empty->getSubScene(), nullptr);
        EXPECT_EQ(empty->getSubSceneBounds(), AABB3d(Vec3d(7.0f, 5.0f, 6.0f)));
        top.deactivateObjects();
        top.onSceneInactive();
        top.clearContents();
    }

    // ---------------------------------------------------------------- placement

    TEST_F(SubSceneActorTest, MovingTurningScalingAndFlippingTheHolderPlacesItsPieces)
    {
        struct Case
        {
            const char* what;
            std::function<void(SubSceneActor&)> change;
            Vec3d a, b;
            float angle; // of both pieces
            Vec2d scale;
            bool flipped;
        };
        const Case cases[] = {
            {"move", [](SubSceneActor& h) { h.setPos(Vec3d(15.0f, 0.0f, 0.0f)); },
             Vec3d(17.0f, 0.0f, 0.0f), Vec3d(15.0f, 3.0f, 1.0f), 0.0f, Vec2d(1.0f, 1.0f), false},
            {"zero move", [](SubSceneActor& h) { h.setPos(Vec3d(10.0f, 0.0f, 0.0f)); },
             Vec3d(12.0f, 0.0f, 0.0f), Vec3d(10.0f, 3.0f, 1.0f), 0.0f, Vec2d(1.0f, 1.0f), false},
            {"depth", [](SubSceneActor& h) { h.setDepth(2.0f); },
             Vec3d(12.0f, 0.0f, 2.0f), Vec3d(10.0f, 3.0f, 3.0f), 0.0f, Vec2d(1.0f, 1.0f), false},
            {"turn", [](SubSceneActor& h) { h.setAngle(kHalfPi); },
             Vec3d(10.0f, 2.0f, 0.0f), Vec3d(7.0f, 0.0f, 1.0f), kHalfPi, Vec2d(1.0f, 1.0f), false},
            {"move and turn", [](SubSceneActor& h) { h.setPosAndAngle(Vec3d(15.0f, 0.0f, 0.0f), kHalfPi); },
             Vec3d(15.0f, 2.0f, 0.0f), Vec3d(12.0f, 0.0f, 1.0f), kHalfPi, Vec2d(1.0f, 1.0f), false},
            {"scale", [](SubSceneActor& h) { h.setScale(Vec2d(2.0f, 2.0f)); },
             Vec3d(14.0f, 0.0f, 0.0f), Vec3d(10.0f, 6.0f, 1.0f), 0.0f, Vec2d(2.0f, 2.0f), false},
            {"scale one axis", [](SubSceneActor& h) { h.setScale(Vec2d(1.0f, 3.0f)); },
             Vec3d(12.0f, 0.0f, 0.0f), Vec3d(10.0f, 9.0f, 1.0f), 0.0f, Vec2d(1.0f, 3.0f), false},
            {"flip", [](SubSceneActor& h) { h.setIsFlipped(true); },
             Vec3d(8.0f, 0.0f, 0.0f), Vec3d(10.0f, 3.0f, 1.0f), 0.0f, Vec2d(1.0f, 1.0f), true},
            {"turned then scaled", [](SubSceneActor& h) { h.setAngle(kHalfPi); h.setScale(Vec2d(2.0f, 2.0f)); },
             Vec3d(10.0f, 4.0f, 0.0f), Vec3d(4.0f, 0.0f, 1.0f), kHalfPi, Vec2d(2.0f, 2.0f), false},
        };
        for (const Case& c : cases)
        {
            build();
            c.change(*holder);
            expectNear(a->getPos(), c.a, c.what);
            expectNear(b->getPos(), c.b, c.what);
            EXPECT_NEAR(a->getAngle(), c.angle, 1e-5f) << c.what;
            EXPECT_NEAR(b->getAngle(), c.angle, 1e-5f) << c.what;
            EXPECT_NEAR(a->getScale().x(), c.scale.x(), 1e-5f) << c.what;
            EXPECT_NEAR(a->getScale().y(), c.scale.y(), 1e-5f) << c.what;
            EXPECT_EQ(a->getIsFlipped(), c.flipped) << c.what;
            top.clearContents();
        }
    }

    // Scaling an axis to 0 flattens the pieces onto the holder; scaling it back restores their
    // spread and size (measured against the scale before the collapse), not a near-zero copy.
    TEST_F(SubSceneActorTest, ScaledToZeroAndBackRestoresThePieces)
    {
        struct Case
        {
            const char* what;
            std::vector<Vec2d> steps;
            Vec3d a, b;
            Vec2d scale;
        };
        const Case cases[] = {
            {"both axes", {Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)}, Vec3d(12.0f, 0.0f, 0.0f), Vec3d(10.0f, 3.0f, 1.0f), Vec2d(1.0f, 1.0f)},
            {"back larger", {Vec2d(0.0f, 0.0f), Vec2d(2.0f, 2.0f)}, Vec3d(14.0f, 0.0f, 0.0f), Vec3d(10.0f, 6.0f, 1.0f), Vec2d(2.0f, 2.0f)},
            {"x only", {Vec2d(0.0f, 1.0f), Vec2d(2.0f, 1.0f)}, Vec3d(14.0f, 0.0f, 0.0f), Vec3d(10.0f, 3.0f, 1.0f), Vec2d(2.0f, 1.0f)},
            {"from a scaled holder", {Vec2d(2.0f, 2.0f), Vec2d(0.0f, 2.0f), Vec2d(1.0f, 4.0f)},
             Vec3d(12.0f, 0.0f, 0.0f), Vec3d(10.0f, 12.0f, 1.0f), Vec2d(1.0f, 4.0f)},
            {"one axis after the other", {Vec2d(0.0f, 1.0f), Vec2d(0.0f, 0.0f), Vec2d(1.0f, 0.0f), Vec2d(1.0f, 1.0f)},
             Vec3d(12.0f, 0.0f, 0.0f), Vec3d(10.0f, 3.0f, 1.0f), Vec2d(1.0f, 1.0f)},
        };
        for (const Case& c : cases)
        {
            build();
            for (const Vec2d& step : c.steps)
                holder->setScale(step);
            expectNear(a->getPos(), c.a, c.what);
            expectNear(b->getPos(), c.b, c.what);
            EXPECT_NEAR(a->getScale().x(), c.scale.x(), 1e-5f) << c.what;
            EXPECT_NEAR(a->getScale().y(), c.scale.y(), 1e-5f) << c.what;
            top.clearContents();
        }
    }

    TEST_F(SubSceneActorTest, SinglePieceHolderFollowsItsPiecesBounds)
    {
        build();
        a->setAABB3d(AABB3d(Vec3d(11.0f, -1.0f, 0.0f), Vec3d(13.0f, 1.0f, 0.0f)));
        b->setAABB3d(AABB3d(Vec3d(9.0f, 2.0f, 1.0f), Vec3d(11.0f, 4.0f, 1.0f)));
        holder->updateSubSceneBounds();
        EXPECT_EQ(holder->getAABB3d(), AABB3d(Vec3d(9.0f, -1.0f, 0.0f), Vec3d(13.0f, 4.0f, 1.0f)));

        // Only a single piece recomputes every frame.
        a->setAABB3d(AABB3d(Vec3d(11.0f, -1.0f, 0.0f), Vec3d(20.0f, 1.0f, 0.0f)));
        holder->update(1.0f / 30.0f);
        EXPECT_EQ(holder->getSubSceneBounds().getMax().x(), 13.0f);
        holder->setIsSinglePiece(true);
        holder->update(1.0f / 30.0f);
        EXPECT_EQ(holder->getSubSceneBounds().getMax().x(), 20.0f);
        EXPECT_EQ(holder->getAABB3d().getMax().x(), 20.0f);

        // A holder inside the single piece, at any depth, knows it.
        SubSceneActor* nested = new (MemoryId::ID_NEW) SubSceneActor;
        sub->registerPickable(nested);
        EXPECT_TRUE(nested->isInsideSinglePiece());
        holder->setIsSinglePiece(false);
        EXPECT_FALSE(nested->isInsideSinglePiece());
        top.clearContents();
    }

    TEST_F(SubSceneActorTest, TeleportPutsPiecesBackRelativeToTheHolder)
    {
        build();
        for (Pickable* piece : {static_cast<Pickable*>(a), static_cast<Pickable*>(b)})
            piece->storeTransformAsInitial();
        a->setPos(Vec3d(40.0f, 40.0f, 0.0f));
        // The holder goes to (20, 0, 0) itself, then each piece to its initial place around it.
        EventTeleport teleport;
        teleport.setApplyPosAndAngle(true);
        teleport.setPos(Vec3d(20.0f, 0.0f, 0.0f));
        holder->onEvent(&teleport);
        expectNear(a->getPos(), Vec3d(22.0f, 0.0f, 0.0f), "a");
        expectNear(b->getPos(), Vec3d(20.0f, 3.0f, 1.0f), "b");
        top.clearContents();
    }

    // ---------------------------------------------------------------- nesting limit

    TEST_F(SubSceneActorTest, SceneThatContainsItsHolderIsRefused)
    {
        build();
        // The holder's own scene, and the top scene seen from a holder inside the sub-scene.
        EXPECT_FALSE(holder->setSubScene(&top));
        EXPECT_EQ(holder->getSubScene(), nullptr);
        EXPECT_EQ(top.getSubSceneActorHolder(), nullptr);

        build();
        SubSceneActor* inner = new (MemoryId::ID_NEW) SubSceneActor;
        sub->registerPickable(inner);
        EXPECT_FALSE(inner->setSubScene(&top));
        EXPECT_FALSE(inner->setSubScene(sub));
        EXPECT_EQ(inner->getSubScene(), nullptr);
        // A refused scene is never taken over: the holder's own sub-scene is untouched.
        EXPECT_EQ(holder->getSubScene(), sub);
        EXPECT_EQ(sub->getSubSceneActorHolder(), holder);
        top.clearContents();
    }

    TEST_F(SubSceneActorTest, NestingDeeperThanTheLimitIsRefused)
    {
        constexpr uint32_t kLevels = SubSceneActor::kMaxNestingDepth + 1;
        std::vector<std::unique_ptr<Scene>> scenes;
        std::vector<SubSceneActor*> holders; // owned by their scenes
        scenes.push_back(std::make_unique<Scene>());
        for (uint32_t level = 0; level < kLevels; ++level)
        {
            holders.push_back(new (MemoryId::ID_NEW) SubSceneActor);
            scenes.back()->registerPickable(holders.back());
            scenes.push_back(std::make_unique<Scene>());
            const bool accepted = holders.back()->setSubScene(scenes.back().get());
            EXPECT_EQ(accepted, level < SubSceneActor::kMaxNestingDepth) << level;
            EXPECT_EQ(holders.back()->getNestingDepth(), level);
        }
        EXPECT_EQ(holders.back()->getSubScene(), nullptr);

        // A whole chain placed under a holder counts its own depth too: the top scene holds the
        // limit's levels below it, one too many under another holder; the next one fits exactly.
        Scene outer;
        SubSceneActor* outerHolder = new (MemoryId::ID_NEW) SubSceneActor;
        outer.registerPickable(outerHolder);
        EXPECT_FALSE(outerHolder->setSubScene(scenes[0].get()));
        EXPECT_EQ(scenes[0]->getSubSceneActorHolder(), nullptr);
        holders[0]->setSubScene(nullptr);
        EXPECT_TRUE(outerHolder->setSubScene(scenes[1].get()));
        outerHolder->setSubScene(nullptr);

        for (uint32_t level = 0; level < kLevels; ++level)
            holders[level]->setSubScene(nullptr);
    }
}
