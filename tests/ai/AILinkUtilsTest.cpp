#include "ai/utils/AILinkUtils.h"

#include "AnimCharacterFixture.h"

#include "animation/AnimGameplayEvent.h"
#include "animation/AnimatedComponent.h"
#include "camera/CameraControllerManager.h"
#include "core/object/IdServer.h"
#include "core/object/LinkManager.h"
#include "core/string/String8.h"
#include "events/EventGeneric.h"
#include "events/EventPlayerModeChanged.h"
#include "events/EventReset.h"
#include "events/EventShow.h"
#include "events/EventStickOnPolyline.h"
#include "events/EventTrigger.h"
#include "files/resource/ResourceContainer.h"
#include "frieze/Frise.h"
#include "gameplay/GenericDetectorComponent.h"
#include "gameplay/LinkComponent.h"
#include "gameplay/PrefetchTargetComponent.h"
#include "render/GraphicComponent.h"
#include "world/Bind.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace TYG::test::ai_link_utils_test
{
    namespace
    {
        std::string& received()
        {
            static std::string text;
            return text;
        }

        // Notes its name for every event it gets; may run an extra step on receipt.
        class RecordingActor : public Actor
        {
        public:
            void onEvent(Event* event) override
            {
                received() += getUserFriendly().cStr();
                received() += ' ';
                if (m_onReceive)
                    m_onReceive();
                Actor::onEvent(event);
            }
            std::function<void()> m_onReceive;
        };
    }

    // One scene "level.isc" holding the owner, actors a, b, c, two friezes and a group whose
    // sub-scene holds "deep". The scenes own their objects.
    class AILinkUtilsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            top.setPath(Path("world/level.isc"));
            owner = make("owner");
            a = make("a");
            b = make("b");
            c = make("c");
            deep = make("deep");
            frieze1 = new Frise;
            frieze1->setUserFriendly(String8("f1"));
            frieze2 = new Frise;
            frieze2->setUserFriendly(String8("f2"));
            group = new SubSceneActor;
            group->setUserFriendly(String8("group"));
            group->setPos(Vec3d(0.0f, 0.0f, 3.0f));
            for (Pickable* pickable : {static_cast<Pickable*>(owner), static_cast<Pickable*>(a),
                                       static_cast<Pickable*>(b), static_cast<Pickable*>(c),
                                       static_cast<Pickable*>(frieze1), static_cast<Pickable*>(frieze2),
                                       static_cast<Pickable*>(group)})
                top.registerPickable(pickable);
            group->setSubScene(&groupScene);
            groupScene.registerPickable(deep);
            link.SetActor(owner);
            world.addScene(&top);
            groupScene.setWorld(&world);
            manager.addWorld(&world);
            received().clear();
        }
        void TearDown() override
        {
            manager.removeWorld(&world);
            world.removeScene(&top);
            received().clear();
        }

        static RecordingActor* make(const char* name)
        {
            auto* actor = new RecordingActor;
            actor->setUserFriendly(String8(name));
            return actor;
        }

        ChildEntry* addLink(const char* path, const char* tag = nullptr)
        {
            ChildEntry* entry = link.addChild(ObjectPath(String8(path)));
            if (entry != nullptr && tag != nullptr)
                entry->addTagValue(TagValue{StringID(tag), String8("1")});
            return entry;
        }

        static std::string names(const std::function<BaseObject*()>& next)
        {
            std::string text;
            while (BaseObject* object = next())
            {
                text += static_cast<Pickable*>(object)->getUserFriendly().cStr();
                text += ' ';
            }
            return text;
        }

        std::unique_ptr<IdServer> idServer = std::make_unique<IdServer>();
        WorldManager manager;
        World world;
        // Destroyed in reverse: top (deleting the group, which unlinks groupScene) goes first.
        Scene groupScene;
        Scene top;
        SubSceneActor* group = nullptr;
        RecordingActor* owner = nullptr;
        RecordingActor* a = nullptr;
        RecordingActor* b = nullptr;
        RecordingActor* c = nullptr;
        RecordingActor* deep = nullptr;
        Frise* frieze1 = nullptr;
        Frise* frieze2 = nullptr;
        LinkComponent link;
    };

    TEST_F(AILinkUtilsTest, TheGettersFilterTheEntriesByKindAndTag)
    {
        addLink("a");
        addLink("f1");
        addLink("missing");
        addLink("f2", "T");
        addLink("b", "T");
        addLink("group|deep");

        struct Case
        {
            const char* what;
            std::function<BaseObject*(AIUtils::LinkIterator&)> next;
            const char* expected;
        };
        const StringID tag("T");
        const Case cases[] = {
            {"actors", [](AIUtils::LinkIterator& it) { return it.getNextActor(); }, "a b deep "},
            {"objects", [](AIUtils::LinkIterator& it) { return it.getNextObject(); }, "a f1 f2 b deep "},
            {"tagged actors", [&](AIUtils::LinkIterator& it) { return it.getNextActorWithTag(tag); }, "b "},
            {"tagged objects", [&](AIUtils::LinkIterator& it) { return it.getNextObjectWithTag(tag); }, "f2 b "},
        };
        for (const Case& c : cases)
        {
            AIUtils::LinkIterator it(&link, false);
            EXPECT_EQ(it.getChildCount(), 6u) << c.what;
            EXPECT_EQ(names([&] { return c.next(it); }), c.expected) << c.what;
            EXPECT_EQ(c.next(it), nullptr) << c.what << ": stays exhausted";
        }

        // Each hit names the entry behind it.
        AIUtils::LinkIterator it(&link, false);
        ASSERT_EQ(it.getNextObject(), a);
        EXPECT_EQ(it.getCurrentChildEntry(), &link.getChildren()[0]);
        ASSERT_EQ(it.getNextActorWithTag(tag), b);
        EXPECT_EQ(it.getCurrentChildEntry(), &link.getChildren()[4]);
        EXPECT_EQ(it.getNextComponent<LinkComponent>(), nullptr);

        AIUtils::LinkIterator none(nullptr, false);
        EXPECT_EQ(none.getNextObject(), nullptr);
        EXPECT_EQ(none.getCurrentChildEntry(), nullptr);
    }

    TEST_F(AILinkUtilsTest, FriezesOnlyAreConsumedAndResetShowsThemAgain)
    {
        addLink("f1");
        addLink("f2");
        AIUtils::LinkIterator it(&link, false);
        EXPECT_EQ(it.getNextActor(), nullptr);
        EXPECT_EQ(it.getNextObject(), nullptr); // every entry was consumed by the actor search
        addLink("a");
        it.reset(); // also takes the new count
        EXPECT_EQ(names([&] { return it.getNextObject(); }), "f1 f2 a ");
    }

    TEST_F(AILinkUtilsTest, LinksAddedWhileWalkingAreNotVisitedAndNothingDangles)
    {
        addLink("a");
        addLink("b");
        // a adds enough links to move the list; the walk must read the moved list.
        a->m_onReceive = [&] {
            for (int i = 0; i < 64; ++i)
                addLink("c");
        };
        AIUtils::LinkIterator it(&link, false);
        EventReset event;
        while (BaseObject* object = it.getNextActor())
            static_cast<Pickable*>(object)->onEvent(&event);
        EXPECT_EQ(received(), "a b ");
        EXPECT_EQ(link.getChildren().size(), 66u);
    }

    TEST_F(AILinkUtilsTest, LinkedChildActorByIndex)
    {
        addLink("a");
        addLink("f1");
        owner->addComponent(new LinkComponent);
        LinkComponent* own = owner->GetComponent<LinkComponent>();
        ASSERT_NE(own, nullptr);
        own->addChild(ObjectPath(String8("a")));
        own->addChild(ObjectPath(String8("f1")));
        EXPECT_EQ(AIUtils::getLinkedChildActor(owner, 0), a);
        EXPECT_EQ(AIUtils::getLinkedChildActor(owner, 1), nullptr); // a frieze
        EXPECT_EQ(AIUtils::getLinkedChildActor(owner, 2), nullptr);
        EXPECT_EQ(AIUtils::getLinkedChildActor(a, 0), nullptr);      // no link component
        EXPECT_EQ(AIUtils::getLinkedChildActor(nullptr, 0), nullptr);
    }

    TEST_F(AILinkUtilsTest, BindActorMakesARuntimeBindWithTheGivenSettings)
    {
        AIUtils::bindActor(a, owner, Bind::BoneName, 0x1234u, true, false, true);
        const Bind* bind = a->getParentBind();
        ASSERT_NE(bind, nullptr);
        EXPECT_TRUE(bind->m_isRuntime);
        EXPECT_EQ(bind->m_type, Bind::BoneName);
        EXPECT_EQ(bind->m_typeData, 0x1234u);
        EXPECT_TRUE(bind->m_useParentScale);
        EXPECT_FALSE(bind->m_useParentFlip);
        EXPECT_FALSE(bind->m_useParentAlpha);
        EXPECT_TRUE(bind->m_removeWithParent);
        EXPECT_EQ(bind->getPosOffset(), Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(owner->getChildrenBindHandler().hasChild(a->getRef()));

        owner->unbindChildren(true); // run-time binds are the ones this drops
        EXPECT_FALSE(owner->getChildrenBindHandler().hasChild(a->getRef()));
    }

    TEST_F(AILinkUtilsTest, BoundChildrenGetTheEventEvenWhenTheyUnbindDuringTheSend)
    {
        for (RecordingActor* child : {a, b, c})
            AIUtils::bindActor(child, owner, Bind::Root, 0, false, false, false);
        EventReset event;

        AIUtils::ActorBindIterator counting(owner, false);
        EXPECT_EQ(counting.getChildrenCount(), 3u);
        AIUtils::sendEventToBoundChildren(owner, &event);
        EXPECT_EQ(received(), "a b c ");

        struct Case
        {
            const char* what;
            std::function<void()> onA; // what a does when it gets the event
            const char* expected;
        };
        const Case cases[] = {
            // The last child takes a's place and the walk moves on past it.
            {"a leaves", [&] { a->unbindFromParent(); }, "a b "},
            // The list empties under the walk: it ends instead of running past the end.
            {"a drops everyone", [&] { owner->unbindChildren(false); }, "a "},
        };
        for (const Case& each : cases)
        {
            owner->unbindChildren(false);
            for (RecordingActor* child : {a, b, c})
                AIUtils::bindActor(child, owner, Bind::Root, 0, false, false, false);
            a->m_onReceive = each.onA;
            received().clear();
            AIUtils::sendEventToBoundChildren(owner, &event);
            EXPECT_EQ(received(), each.expected) << each.what;
        }
        a->m_onReceive = nullptr;

        AIUtils::ActorBindIterator none(nullptr, false);
        EXPECT_EQ(none.getNext(), nullptr);
        AIUtils::sendEventToBoundChildren(owner, nullptr);
    }

    TEST_F(AILinkUtilsTest, BoundChildrenWhoseActorIsGoneAreSkipped)
    {
        AIUtils::bindActor(a, owner, Bind::Root, 0, false, false, false);
        auto gone = std::make_unique<RecordingActor>();
        gone->setUserFriendly(String8("gone"));
        owner->getChildrenBindHandler().addChild(gone.get(), false);
        AIUtils::bindActor(b, owner, Bind::Root, 0, false, false, false);
        gone.reset(); // its reference stays listed, dead

        AIUtils::ActorBindIterator it(owner, false);
        EXPECT_EQ(it.getChildrenCount(), 3u);
        EXPECT_EQ(it.getNext(), a);
        EXPECT_EQ(it.getNext(), b);
        EXPECT_EQ(it.getNext(), nullptr);
        EventReset event;
        AIUtils::sendEventToBoundChildren(owner, &event);
        EXPECT_EQ(received(), "a b ");
    }

    TEST_F(AILinkUtilsTest, FindByNameSearchesSubScenesDepthFirst)
    {
        EXPECT_EQ(AIUtils::findPickableByName(&top, String8("b")), b);
        EXPECT_EQ(AIUtils::findPickableByName(&top, String8("deep")), deep);
        EXPECT_EQ(AIUtils::findPickableInSubScene(group, String8("deep")), deep);
        EXPECT_EQ(AIUtils::findPickableInSubScene(group, String8("b")), nullptr);
        EXPECT_EQ(AIUtils::findPickableByName(&top, String8("nobody")), nullptr);
        EXPECT_EQ(AIUtils::findPickableByName(nullptr, String8("b")), nullptr);

        EXPECT_EQ(AIUtils::getSubSceneHolderDepth(deep), 3.0f);
        EXPECT_EQ(AIUtils::getSubSceneHolderDepth(b), 0.0f);
        EXPECT_EQ(AIUtils::getSubSceneHolderDepth(nullptr), 0.0f);
    }

    TEST_F(AILinkUtilsTest, ActorFromReference)
    {
        EXPECT_EQ(getActorFromObjectRef(a->getRef()), a);
        EXPECT_EQ(getActorFromObjectRef(frieze1->getRef()), nullptr);
        EXPECT_EQ(getActorFromObjectRef(ObjectRef()), nullptr);
    }

    TEST_F(AILinkUtilsTest, WorldUpdateBindingAndAlwaysActive)
    {
        c->setIs2D(true);
        for (Pickable* pickable : {static_cast<Pickable*>(owner), static_cast<Pickable*>(a),
                                   static_cast<Pickable*>(b), static_cast<Pickable*>(c)})
        {
            manager.registerWorldUpdateElement(pickable);
            manager.addToWorldUpdate(pickable, false);
        }

        AIUtils::bindUpdate(owner, a);
        AIUtils::bindUpdateToRef(a, b->getRef());
        EXPECT_TRUE(AIUtils::isUpdateBound(owner, a));
        EXPECT_TRUE(AIUtils::isUpdateBound(owner, b)); // through a
        EXPECT_FALSE(AIUtils::isUpdateBound(b, owner));
        AIUtils::unbindUpdate(owner, b); // b's update parent is a: nothing changes
        EXPECT_TRUE(AIUtils::isUpdateBound(a, b));
        AIUtils::unbindUpdateFromRef(a, b->getRef());
        EXPECT_FALSE(AIUtils::isUpdateBound(owner, b));
        EXPECT_FALSE(AIUtils::isUpdateBound(nullptr, b));

        AIUtils::setAlwaysActive(a, true);
        EXPECT_TRUE(AIUtils::isAlwaysActive(a));
        AIUtils::setAlwaysActive(a, false);
        EXPECT_FALSE(AIUtils::isAlwaysActive(a));
        AIUtils::setAlwaysActive(c, true); // 2D objects are left alone
        EXPECT_FALSE(AIUtils::isAlwaysActive(c));
        AIUtils::setAlwaysActive(nullptr, true);
        EXPECT_FALSE(AIUtils::isAlwaysActive(nullptr));
        EXPECT_FALSE(AIUtils::isAlwaysActive(frieze1)); // no element

        for (Pickable* pickable : {static_cast<Pickable*>(owner), static_cast<Pickable*>(a),
                                   static_cast<Pickable*>(b), static_cast<Pickable*>(c)})
        {
            manager.removeFromWorldUpdate(pickable);
            manager.unregisterWorldUpdateElement(pickable);
        }
    }

    TEST_F(AILinkUtilsTest, SavedObjectsAreDisabledSpawnedOnesDestroyed)
    {
        a->setSerializable(true);
        b->setSerializable(false);
        AIUtils::disableOrDestroy(a);
        AIUtils::disableOrDestroy(b);
        AIUtils::disableOrDestroy(nullptr);
        EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(a->isDestructionRequested());
        EXPECT_TRUE(b->isDestructionRequested());
    }

    TEST_F(AILinkUtilsTest, ShowEventAndLinkedBoxes)
    {
        AIUtils::sendShowEvent(a, 0.5f);
        AIUtils::sendShowEvent(nullptr, 0.5f);
        EXPECT_EQ(received(), "a ");

        a->setAABB(AABB(Vec2d(5.0f, 5.0f), Vec2d(6.0f, 7.0f)));
        frieze1->setAABB(AABB(Vec2d(-4.0f, -1.0f), Vec2d(-3.0f, 0.0f)));
        owner->setAABB(AABB(Vec2d(-1.0f, -1.0f), Vec2d(1.0f, 1.0f)));
        addLink("a");
        addLink("f1");
        addLink("missing");
        AIUtils::growAABBWithLinkedChildren(&link);
        EXPECT_EQ(owner->getAABB().getMin(), Vec2d(-4.0f, -1.0f));
        EXPECT_EQ(owner->getAABB().getMax(), Vec2d(6.0f, 7.0f));
        AIUtils::growAABBWithLinkedChildren(nullptr);
    }

    // c detects a ("Detect") and links b untagged; owner links a but has no detector.
    TEST_F(AILinkUtilsTest, TransferDetectLinksAddsADetectLinkToTheNewObject)
    {
        struct LinkManagerScope
        {
            ~LinkManagerScope() { LinkManager::destroy(); }
        } scope;
        ASSERT_NE(LinkManager::create(), nullptr);
        auto* detector = new GenericDetectorComponent;
        auto* detectorLinks = new LinkComponent;
        c->addComponent(detector);
        c->addComponent(detectorLinks);
        detector->SetActor(c);
        detectorLinks->SetActor(c);
        detectorLinks->addChild(ObjectPath(String8("a")))->addTagValue(TagValue{StringID("Detect"), String8("1")});
        detectorLinks->addChild(ObjectPath(String8("b")));
        detectorLinks->onSceneActive();
        auto* ownerLinks = new LinkComponent;
        owner->addComponent(ownerLinks);
        ownerLinks->SetActor(owner);
        ownerLinks->addChild(ObjectPath(String8("a")))->addTagValue(TagValue{StringID("Detect"), String8("1")});
        ownerLinks->onSceneActive();

        EXPECT_FALSE(AIUtils::transferDetectLinks(nullptr, deep));
        EXPECT_FALSE(AIUtils::transferDetectLinks(deep, b)); // nothing links deep
        EXPECT_FALSE(AIUtils::transferDetectLinks(b, deep)); // c's entry for b has no "Detect" tag
        EXPECT_EQ(detectorLinks->getChildren().size(), 2u);
        EXPECT_EQ(ownerLinks->getChildren().size(), 1u);

        EXPECT_TRUE(AIUtils::transferDetectLinks(a, owner));
        ASSERT_EQ(detectorLinks->getChildren().size(), 3u);
        const ChildEntry& added = detectorLinks->getChildren()[2];
        EXPECT_EQ(detectorLinks->resolveChild(added.getPath()), owner);
        EXPECT_TRUE(added.hasTag(StringID("Detect")));
        EXPECT_TRUE(added.isRuntime());
        EXPECT_EQ(detectorLinks->resolveChild(detectorLinks->getChildren()[0].getPath()), a);
        EXPECT_EQ(ownerLinks->getChildren().size(), 1u);
        const GenericDetectorComponent::ActorRefList& detected = detector->getDetectedActors();
        ASSERT_EQ(detected.size(), 2u);
        EXPECT_EQ(detected[0], a->getRef());
        EXPECT_EQ(detected[1], owner->getRef());
    }

    TEST_F(AILinkUtilsTest, CameraFrameDataComesFromThePrefetchBoxElseFromCameraManagerOne)
    {
        struct ManagersScope
        {
            ~ManagersScope() { CameraControllerManager::destroyManagers(); }
        } scope;
        const AABB3d prefetchBox(Vec3d(-1.0f, -2.0f, 0.0f), Vec3d(3.0f, 4.0f, 1.0f));
        auto* prefetch = new PrefetchTargetComponent;
        prefetch->setAABB3d(prefetchBox);
        a->addComponent(prefetch);
        prefetch->SetActor(a);
        const AABB3d ownBox(Vec3d(5.0f, 5.0f, 0.0f), Vec3d(7.0f, 8.0f, 2.0f));
        b->setAABB3d(ownBox);
        frieze1->setAABB3d(ownBox);

        AABB3d box;
        float distance = -1.0f;
        float fov = -1.0f;
        // No manager 1: only the box is known.
        AIUtils::getCameraFrameData(b, box, distance, fov);
        EXPECT_EQ(box.getMin(), ownBox.getMin());
        EXPECT_EQ(box.getMax(), ownBox.getMax());
        EXPECT_EQ(distance, -1.0f);
        EXPECT_EQ(fov, -1.0f);

        CameraControllerManager::create<CameraControllerManager>(4)->setCamData(CamData{{}, {}, {}, 0.1f, 3.0f});
        CameraControllerManager* cameras = CameraControllerManager::create<CameraControllerManager>(1);
        ASSERT_NE(cameras, nullptr);
        cameras->setCamData(CamData{Vec3d(1.0f, 2.0f, 3.0f), {}, {}, 0.5f, 12.0f});
        for (Pickable* pickable : {static_cast<Pickable*>(b), static_cast<Pickable*>(frieze1)})
        {
            box = AABB3d();
            AIUtils::getCameraFrameData(pickable, box, distance, fov);
            EXPECT_EQ(box.getMin(), ownBox.getMin());
            EXPECT_EQ(box.getMax(), ownBox.getMax());
            EXPECT_EQ(distance, 12.0f);
            EXPECT_EQ(fov, 0.5f);
        }
        // The manager's own data is only copied.
        EXPECT_EQ(cameras->getCamData().pos, Vec3d(1.0f, 2.0f, 3.0f));

        AIUtils::getCameraFrameData(a, box, distance, fov);
        EXPECT_EQ(box.getMin(), prefetchBox.getMin());
        EXPECT_EQ(box.getMax(), prefetchBox.getMax());
        EXPECT_EQ(distance, 0.0f);
        EXPECT_FLOAT_EQ(fov, 0.7853982f);

        AIUtils::getCameraFrameData(nullptr, box, distance, fov);
        EXPECT_EQ(distance, 0.0f);
    }

    // Front from the origin at speed 1, each object fading over 2 s: a at 3, the group's deep
    // at 6, f1 at 4; b draws nothing.
    TEST_F(AILinkUtilsTest, FadeByDistanceSetsEachObjectsAlphaAndTellsWhenAllAreDone)
    {
        auto graphicOf = [](Actor* actor) {
            auto* graphic = new GraphicComponent;
            actor->addComponent(graphic);
            return graphic;
        };
        GraphicComponent* aGraphic = graphicOf(a);
        GraphicComponent* deepGraphic = graphicOf(deep);
        GraphicComponent* groupGraphic = graphicOf(group);
        groupGraphic->setAlpha(0.25f);
        a->setPos(Vec3d(3.0f, 0.0f, 0.0f));
        deep->setPos(Vec3d(0.0f, -6.0f, 0.0f));
        frieze1->setPos(Vec3d(0.0f, 4.0f, 9.0f));
        b->setPos(Vec3d(50.0f, 0.0f, 0.0f));
        const Vec2d center(0.0f, 0.0f);

        struct Case
        {
            bool fadeIn;
            float time;
            float aAlpha, deepAlpha, friezeAlpha;
            bool aDone, groupDone, friezeDone;
        };
        const Case cases[] = {
            {true, 100.0f, 1.0f, 1.0f, 1.0f, true, true, true},
            {true, 4.0f, 0.5f, 0.0f, 0.0f, false, false, false},
            {true, 7.0f, 1.0f, 0.5f, 1.0f, true, false, true},
            {false, 100.0f, 0.0f, 0.0f, 0.0f, true, true, true},
            {false, 4.0f, 0.5f, 1.0f, 1.0f, false, false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "fadeIn " << c.fadeIn << " time " << c.time);
            EXPECT_EQ(AIUtils::fadeByDistance(a, c.fadeIn, center, 1.0f, c.time, 2.0f), c.aDone);
            EXPECT_EQ(AIUtils::fadeByDistance(group, c.fadeIn, center, 1.0f, c.time, 2.0f), c.groupDone);
            EXPECT_EQ(AIUtils::fadeByDistance(frieze1, c.fadeIn, center, 1.0f, c.time, 2.0f), c.friezeDone);
            EXPECT_FLOAT_EQ(aGraphic->getAlpha(), c.aAlpha);
            EXPECT_FLOAT_EQ(deepGraphic->getAlpha(), c.deepAlpha);
            EXPECT_FLOAT_EQ(frieze1->getAlpha(), c.friezeAlpha);
            // The holder's own graphics are left alone; what draws nothing counts as done.
            EXPECT_FLOAT_EQ(groupGraphic->getAlpha(), 0.25f);
            EXPECT_TRUE(AIUtils::fadeByDistance(b, c.fadeIn, center, 1.0f, c.time, 2.0f));
            EXPECT_TRUE(AIUtils::fadeByDistance(nullptr, c.fadeIn, center, 1.0f, c.time, 2.0f));
        }
    }

    // The animated component answers for itself whatever the light component says.
    TEST(AILinkUtilsAnimTest, AnimFinishedAsksTheAnimatedComponentFirst)
    {
        struct Case
        {
            bool hasLight, lightFinished, hasAnimated, mainNodeFinished, expected;
        };
        const Case cases[] = {
            {false, false, false, false, false}, {true, true, false, false, true},
            {true, false, false, false, false},  {true, true, true, false, false},
            {true, false, true, true, true},     {false, false, true, true, true},
        };
        TYG::Test::AnimCharacter character;
        character.addChainTrack({});
        for (const Case& c : cases)
        {
            AnimLightComponent light;
            character.playEntryOn(light, c.lightFinished);
            AnimatedComponent animated;
            animated.setMainNodeFinished(c.mainNodeFinished);
            character.playEntryOn(animated, !c.mainNodeFinished);
            EXPECT_EQ(AIUtils::isAnimFinished(c.hasLight ? &light : nullptr, c.hasAnimated ? &animated : nullptr),
                      c.expected)
                << c.hasLight << c.lightFinished << c.hasAnimated << c.mainNodeFinished;
        }
    }

    // The template knows banks "night" (0) and "rain" (1).
    TEST(AILinkUtilsAnimTest, SubAnimBankChangeIsAcceptedOnlyForATemplateBank)
    {
        SubAnimSet_Template bankTemplate;
        for (const char* name : {"night", "rain"})
        {
            BankIdChange change;
            change.setName(StringID(name));
            bankTemplate.getBankIdChangeList().push_back(change);
        }
        ResourceContainer templateContainer;
        bankTemplate.onTemplateLoaded(templateContainer);
        AnimLightComponent light;
        SubAnimSet* set = light.getSubAnimSet();
        // A set reports a change from its creation and each new template until its owner has
        // read it, as the component does on load.
        set->resetBankChanged();

        EXPECT_FALSE(AIUtils::changeSubAnimBank(nullptr, StringID("rain")));
        EXPECT_FALSE(AIUtils::changeSubAnimBank(&light, StringID("rain"))); // no template yet
        set->setTemplate(&bankTemplate);
        set->resetBankChanged();
        EXPECT_FALSE(AIUtils::changeSubAnimBank(&light, StringID::InvalidId));
        EXPECT_FALSE(AIUtils::changeSubAnimBank(&light, StringID("snow")));
        EXPECT_TRUE(set->getCurrentBankIdChange().empty());

        EXPECT_TRUE(AIUtils::changeSubAnimBank(&light, StringID("rain")));
        EXPECT_TRUE(AIUtils::changeSubAnimBank(&light, StringID("night")));
        // Each request replaces the pending one.
        ASSERT_EQ(set->getCurrentBankIdChange().size(), 1u);
        EXPECT_EQ(set->getCurrentBankIdChange()[0], 0u);
        // An unknown bank leaves nothing pending, but the flag of the earlier change stays.
        EXPECT_TRUE(AIUtils::changeSubAnimBank(&light, StringID("snow")));
        EXPECT_TRUE(set->getCurrentBankIdChange().empty());
    }

    TEST(AILinkUtilsEventTest, MatchEventComparesClassThenKeyValue)
    {
        EventTrigger on;
        on.setActivated(true);
        EventTrigger off;
        off.setActivated(false);
        EventPlayerModeChanged derivedOn;
        derivedOn.setActivated(true);
        EventGeneric jump;
        jump.setId(StringID("jump"));
        EventGeneric jump2;
        jump2.setId(StringID("jump"));
        EventGeneric duck;
        duck.setId(StringID("duck"));
        EventStickOnPolyline stuck;
        stuck.setSticked(true);
        EventStickOnPolyline loose;
        loose.setSticked(false);
        EventReset reset1;
        EventReset reset2;
        AnimGameplayEvent endMarker;
        endMarker.setName(StringID("end"));
        AnimGameplayEvent endMarker2;
        endMarker2.setName(StringID("end"));
        AnimGameplayEvent startMarker;
        startMarker.setName(StringID("start"));
        AnimMarkerEvent anyMarker;
        anyMarker.setName(StringID("end"));

        struct Case
        {
            const char* what;
            const Event* reference;
            const Event* received;
            bool match;
        };
        const Case cases[] = {
            {"trigger states differ", &on, &off, false},
            {"trigger states equal", &on, &on, true},
            {"subclass received", &on, &derivedOn, true},
            {"base received for a subclass", &derivedOn, &on, false},
            {"generic ids equal", &jump, &jump2, true},
            {"generic ids differ", &jump, &duck, false},
            {"sticked differs", &stuck, &loose, false},
            {"plain class", &reset1, &reset2, true},
            {"marker names equal", &endMarker, &endMarker2, true},
            {"marker names differ", &endMarker, &startMarker, false},
            {"base marker class matches on the class", &anyMarker, &startMarker, true},
            {"base marker received for a gameplay marker", &endMarker, &anyMarker, false},
            {"other class", &reset1, &on, false},
            {"no reference", nullptr, &on, false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(AIUtils::matchEvent(c.reference, c.received), c.match) << c.what;
    }

    TEST(AILinkUtilsEventTest, DistanceFadeAlphaFollowsTheFrontAndStaysFinite)
    {
        struct Case
        {
            bool fadeIn;
            float distance, speed, time, fadeTime;
            float alpha;
        };
        const Case cases[] = {
            {true, 10.0f, 5.0f, 2.0f, 1.0f, 0.0f},   // the front has just arrived
            {true, 10.0f, 5.0f, 2.5f, 1.0f, 0.5f},
            {false, 10.0f, 5.0f, 2.5f, 1.0f, 0.5f},
            {true, 10.0f, 5.0f, 1e9f, 1.0f, 1.0f},   // clamped
            {false, 10.0f, 5.0f, 0.0f, 1.0f, 1.0f},
            {true, 10.0f, 0.0f, 5.0f, 1.0f, 0.0f},   // a still front never arrives
            {true, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f},    // but the centre is reached at once
            {true, 10.0f, 5.0f, 2.0f, 0.0f, 1.0f},   // no fade time: a step
            {true, 10.0f, 5.0f, 1.9f, 0.0f, 0.0f},
        };
        for (const Case& c : cases)
        {
            const float alpha = AIUtils::getDistanceFadeAlpha(c.fadeIn, c.distance, c.speed, c.time, c.fadeTime);
            EXPECT_TRUE(std::isfinite(alpha));
            EXPECT_FLOAT_EQ(alpha, c.alpha) << c.distance << " " << c.speed << " " << c.time << " " << c.fadeTime;
        }
    }
}
