#include "events/EventDestroySpawned.h"
#include "events/EventPause.h"
#include "events/EventQueryPosition.h"
#include "events/EventTeleport.h"
#include "events/EventTimeFactor.h"
#include "gameplay/LinkComponent.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/Scene.h"
#include "world/WorldManager.h"
#include "ProbeComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace TYG::test::actor_lifecycle_test
{
    namespace
    {
        /// An actor whose template comes from the test instead of the template database.
        class TemplatedActor : public Actor
        {
        public:
            Actor_Template* requestTemplate(const Path&) override { return m_template; }
            Actor_Template* m_template = nullptr;
        };

        /// 'A', 'B', 'C' name the three probe classes; '0' a null template entry.
        ActorComponent_Template* makeTemplate(char kind, const std::string& tag, bool update = true,
                                              bool draw = false, bool draw2D = false)
        {
            auto setUp = [&](auto* t) {
                t->m_tag = tag;
                t->m_needsUpdate = update;
                t->m_needsDraw = draw;
                t->m_needsDraw2D = draw2D;
                return t;
            };
            switch (kind)
            {
            case 'A': return setUp(new ProbeComponent_Template);
            case 'B': return setUp(new ProbeComponentB_Template);
            case 'C': return setUp(new ProbeComponentC_Template);
            default: return nullptr;
            }
        }

        ProbeComponent* makeComponent(char kind, const std::string& tag)
        {
            ProbeComponent* c = kind == 'A'   ? new ProbeComponent
                                : kind == 'B' ? static_cast<ProbeComponent*>(new ProbeComponentB)
                                              : static_cast<ProbeComponent*>(new ProbeComponentC);
            c->m_tag = tag;
            return c;
        }

        std::string componentTags(const Actor& actor)
        {
            std::string text;
            for (uint64_t i = 0; i < actor.GetAllComponents().size(); ++i)
            {
                const auto* probe = static_cast<const ProbeComponent*>(actor.GetAllComponents()[i]);
                text += (text.empty() ? "" : " ") + (probe != nullptr ? probe->m_tag : std::string("null"));
            }
            return text;
        }

        std::string listTags(const Actor::ComponentList& list)
        {
            std::string text;
            for (uint64_t i = 0; i < list.size(); ++i)
                text += (text.empty() ? "" : " ") + static_cast<const ProbeComponent*>(list[i])->m_tag;
            return text;
        }

        class ActorLifecycleTest : public GameWorldTest
        {
        protected:
            /// The actor's template: one component template per entry of kinds, tagged "t<kind>".
            void useTemplate(TemplatedActor& actor, const std::string& kinds)
            {
                for (char kind : kinds)
                    m_template.getComponents().push_back(makeTemplate(kind, std::string("t") + kind));
                actor.m_template = &m_template;
                actor.setTemplatePath(Path("world/actors/probe.act"));
            }

            Actor_Template m_template;
        };
    }

    TEST_F(ActorLifecycleTest, ComponentsFollowTheTemplateAfterLoading)
    {
        struct Case
        {
            const char* name;
            std::vector<std::pair<char, const char*>> data; // class kind, tag
            const char* templateKinds;
            const char* expected;  // component tags after onLoaded
            const char* loaded;    // components told onActorLoaded, in order
            const char* destroyed; // components destroyed by the match
        };
        const Case cases[] = {
            {"reused and created in template order", {{'A', "dA"}, {'B', "dB"}}, "BCA", "dB tC dA",
             "dB.loaded tC.loaded dA.loaded", ""},
            {"a class the template dropped goes, the rest keep order", {{'A', "dA"}, {'C', "dC"}, {'B', "dB"}}, "AB",
             "dA dB", "dA.loaded dB.loaded", "dC.destroyed"},
            {"the first of duplicates stays", {{'A', "dA1"}, {'A', "dA2"}, {'B', "dB"}}, "BA", "dB dA1",
             "dB.loaded dA1.loaded", "dA2.destroyed"},
            {"a null template entry is dropped without a call", {{'A', "dA"}}, "A0B", "dA tB",
             "dA.loaded tB.loaded", ""},
            {"no data: everything created", {}, "CA", "tC tA", "tC.loaded tA.loaded", ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            probeJournal().clear();
            {
                Actor_Template templ;
                TemplatedActor actor;
                for (char kind : std::string(c.templateKinds))
                    templ.getComponents().push_back(makeTemplate(kind, std::string("t") + kind));
                actor.m_template = &templ;
                actor.setTemplatePath(Path("world/actors/probe.act"));
                for (const auto& [kind, tag] : c.data)
                    actor.addComponent(makeComponent(kind, tag));

                actor.onLoaded(1);

                EXPECT_EQ(componentTags(actor), c.expected);
                EXPECT_EQ(probeJournalText(".loaded"), c.loaded);
                EXPECT_EQ(probeJournalText(".destroyed"), c.destroyed);
                EXPECT_NE(actor.getActorStateBits() & Actor::kComponentsLoaded, 0);
                for (uint64_t i = 0; i < actor.GetAllComponents().size(); ++i)
                {
                    EXPECT_EQ(actor.GetAllComponents()[i]->GetActor(), &actor);
                    EXPECT_NE(actor.GetAllComponents()[i]->getTemplate(), nullptr);
                }
                actor.onDestroy(false);
            }
        }
    }

    TEST_F(ActorLifecycleTest, GetComponentFindsDerivedClassesInListOrder)
    {
        TemplatedActor actor;
        useTemplate(actor, "BA");
        actor.onLoaded(1);
        // B derives from the plain probe and comes first.
        EXPECT_EQ(static_cast<ProbeComponent*>(actor.GetComponent<ProbeComponent>())->m_tag, "tB");
        EXPECT_EQ(actor.GetComponentOrder<ProbeComponent>(), 0u);
        EXPECT_EQ(actor.GetComponentOrder<ProbeComponentC>(), Actor::kNoComponent);
        EXPECT_EQ(actor.GetComponent<ProbeComponentC>(), nullptr);
        EXPECT_EQ(actor.getComponentByClassCRC(ProbeComponentB::GetClassCRCStatic()), actor.GetAllComponents()[0]);
        actor.onDestroy(false);
    }

    TEST_F(ActorLifecycleTest, LifecycleReachesComponentsInOrder)
    {
        TemplatedActor actor;
        useTemplate(actor, "AB");

        actor.onLoaded(1);
        actor.onFinalizeLoad(false);
        EXPECT_EQ(actor.getActorStateBits() & (Actor::kComponentsLoaded | Actor::kComponentsFinalized),
                  Actor::kComponentsLoaded | Actor::kComponentsFinalized);
        actor.onSceneActive();
        actor.onSceneActive(); // a repeated activation reaches nobody
        actor.onBecomeActive();
        EXPECT_EQ(actor.getActorStateBits() & (Actor::kComponentsActive | Actor::kComponentsSceneActive),
                  Actor::kComponentsActive | Actor::kComponentsSceneActive);
        actor.onResourceLoaded();
        actor.onBecomeInactive();
        actor.onSceneInactive();
        EXPECT_EQ(actor.getActorStateBits() & (Actor::kComponentsActive | Actor::kComponentsSceneActive), 0);
        actor.unloadResources(false);
        EXPECT_EQ(actor.getActorStateBits() & Actor::kComponentsFinalized, 0);
        actor.onDestroy(false);

        EXPECT_EQ(probeJournalText(),
                  "tA.loaded tB.loaded tA.finalize tB.finalize tA.sceneActive tB.sceneActive tA.active tB.active "
                  "tA.resourceLoaded tB.resourceLoaded tA.postResourceLoaded tB.postResourceLoaded "
                  "tA.inactive tB.inactive tA.sceneInactive tB.sceneInactive tA.unload tB.unload "
                  "tA.clear tB.clear tA.destroyed tB.destroyed");
        EXPECT_TRUE(actor.GetAllComponents().empty());
        EXPECT_TRUE(actor.getUpdateComponents().empty());
        EXPECT_EQ(actor.getActorStateBits() & Actor::kComponentsLoaded, 0);
    }

    TEST_F(ActorLifecycleTest, DestroyTakesListenersOutBeforeTheComponentsGo)
    {
        m_gameInterface.getEventFactory()->RegisterObject<EventPause>(EventPause::GetClassCRCStatic());
        TemplatedActor actor;
        useTemplate(actor, "A");
        actor.onLoaded(1);
        IEventListener* listener = actor.GetAllComponents()[0];
        actor.registerEvent(EventPause::GetClassCRCStatic(), listener);
        ASSERT_TRUE(actor.isEventRegistered(EventPause::GetClassCRCStatic(), listener));

        actor.onDestroy(false);
        EXPECT_TRUE(actor.getEventRegistry().getEntries().empty());
        EventPause pause(false);
        actor.onEvent(&pause); // must not reach the deleted component
        EXPECT_EQ(probeJournalText(".event"), "");
    }

    TEST_F(ActorLifecycleTest, UpdateListsAndTimeFactor)
    {
        TemplatedActor actor;
        m_template.getComponents().push_back(makeTemplate('A', "upd"));
        m_template.getComponents().push_back(makeTemplate('B', "off", true, true));
        m_template.getComponents().push_back(makeTemplate('C', "hud", false, false, true));
        actor.m_template = &m_template;
        actor.setTemplatePath(Path("world/actors/probe.act"));
        actor.onLoaded(1);

        EXPECT_EQ(listTags(actor.getUpdateComponents()), "upd off");
        EXPECT_EQ(listTags(actor.getDrawComponents()), "off");
        EXPECT_EQ(listTags(actor.getDraw2DComponents()), "hud");
        EXPECT_TRUE(actor.getIs2D()); // the 2D-drawn component makes the actor 2D

        auto* updated = static_cast<ProbeComponent*>(actor.GetAllComponents()[0]);
        auto* disabled = static_cast<ProbeComponent*>(actor.GetAllComponents()[1]);
        disabled->setUpdateDisabled(true);
        actor.setTimeFactor(0.5f);
        probeJournal().clear();

        actor.update(0.1f);
        actor.postUpdate();
        const ViewVector noViews;
        actor.batchPrimitives(noViews);
        actor.batchPrimitives2D(noViews);

        EXPECT_EQ(updated->m_updates, 1);
        EXPECT_FLOAT_EQ(updated->m_lastDt, 0.05f);
        EXPECT_EQ(disabled->m_updates, 0);
        EXPECT_EQ(probeJournalText(), "upd.Update upd.postUpdate off.postUpdate off.batch hud.batch2D");

        actor.setTimeFactor(0.0f);
        EXPECT_FLOAT_EQ(actor.getTimeFactor(), Actor::kMinTimeFactor);
        actor.onDestroy(false);
    }

    TEST_F(ActorLifecycleTest, TransferToChildrenFollowsTheLinkTemplate)
    {
        for (bool transfer : {false, true})
        {
            Actor_Template templ;
            auto* link = new LinkComponent_Template;
            link->setTransferEventsToChildren(transfer);
            templ.getComponents().push_back(link);
            TemplatedActor actor;
            actor.m_template = &templ;
            actor.setTemplatePath(Path("world/actors/link.act"));
            actor.onLoaded(1);
            EXPECT_EQ((actor.getActorStateBits() & Actor::kTransferEventsToChildren) != 0, transfer);
            actor.onDestroy(true);
            EXPECT_EQ(actor.getActorStateBits() & Actor::kTransferEventsToChildren, 0);
        }
    }

    TEST_F(ActorLifecycleTest, RequestDestruction)
    {
        WorldManager manager;
        // Still loading: only marked and handed over; the bind to the child stays.
        {
            auto* parent = new Actor;
            Actor child;
            child.setDataBind(new Bind);
            child.bindOnLoad(1);
            parent->getChildrenBindHandler().addChild(&child, false);
            parent->setAsyncLoading(true);

            parent->requestDestruction();

            EXPECT_TRUE(parent->isDestructionRequested());
            EXPECT_TRUE(manager.isPickablePendingDelete(parent));
            EXPECT_EQ(parent->getChildrenBindHandler().getChildren().size(), 1u);
            EXPECT_EQ(child.getParent().getValue(), parent->getRef().getValue());
            parent->getChildrenBindHandler().removeAllChildren();
        }
        // In a scene: every child bound with remove-with-parent goes, even several in a row.
        {
            Scene scene;
            auto* parent = new Actor;
            scene.registerPickable(parent);
            const bool removeWithParent[] = {true, true, false, true};
            std::vector<Actor*> children;
            for (bool remove : removeWithParent)
            {
                auto* child = new Actor;
                scene.registerPickable(child);
                auto* bind = new Bind;
                bind->m_removeWithParent = remove;
                child->setDataBind(bind);
                child->bindOnLoad(1);
                parent->getChildrenBindHandler().addChild(child, false);
                children.push_back(child);
            }

            parent->requestDestruction();

            for (size_t i = 0; i < children.size(); ++i)
            {
                EXPECT_EQ(children[i]->isDestructionRequested(), removeWithParent[i]) << i;
                EXPECT_FALSE(children[i]->getParent().isValid()) << i;
            }
            EXPECT_TRUE(parent->isDestructionRequested());
            EXPECT_TRUE(parent->getChildrenBindHandler().getChildren().empty());
        }
    }

    TEST_F(ActorLifecycleTest, BuiltInEvents)
    {
        WorldManager manager;
        struct Case
        {
            const char* name;
            void (*send)(Actor&);
            void (*check)(Actor&);
            const char* journal; // reset calls seen by the component
        };
        const Case cases[] = {
            {"teleport with reset",
             [](Actor& a) {
                 EventTeleport e;
                 e.setPos(Vec3d(1.0f, 2.0f, 3.0f));
                 e.setAngle(0.5f);
                 e.setReset(true);
                 a.onEvent(&e);
             },
             [](Actor& a) {
                 EXPECT_FLOAT_EQ(a.getPos().x(), 1.0f);
                 EXPECT_FLOAT_EQ(a.getPos().z(), 3.0f);
                 EXPECT_FLOAT_EQ(a.getAngle(), 0.5f);
             },
             "tA.reset"},
            {"teleport without applying",
             [](Actor& a) {
                 EventTeleport e;
                 e.setApplyPosAndAngle(false);
                 e.setPos(Vec3d(1.0f, 2.0f, 3.0f));
                 a.onEvent(&e);
             },
             [](Actor& a) { EXPECT_FLOAT_EQ(a.getPos().x(), 0.0f); }, ""},
            {"pause then resume",
             [](Actor& a) {
                 EventPause pause(true);
                 a.onEvent(&pause);
                 EXPECT_FALSE(a.isEnabled());
                 EventPause resume(false);
                 a.onEvent(&resume);
             },
             [](Actor& a) { EXPECT_TRUE(a.isEnabled()); }, ""},
            {"time factor floor and tiny values ignored",
             [](Actor& a) {
                 EventTimeFactor e;
                 e.setActorTimeFactor(0.001f);
                 a.onEvent(&e);
                 EXPECT_FLOAT_EQ(a.getTimeFactor(), 0.01f);
                 e.setActorTimeFactor(0.5f);
                 a.onEvent(&e);
                 e.setActorTimeFactor(0.00001f);
                 a.onEvent(&e);
                 e.setActorTimeFactor(0.0f);
                 a.onEvent(&e);
             },
             [](Actor& a) { EXPECT_FLOAT_EQ(a.getTimeFactor(), 0.5f); }, ""},
            {"destroy spawned: serializable is disabled",
             [](Actor& a) {
                 EventDestroySpawned e;
                 a.onEvent(&e);
             },
             [](Actor& a) {
                 EXPECT_FALSE(a.isEnabled());
                 EXPECT_FALSE(a.isDestructionRequested());
             },
             ""},
            {"destroy spawned: otherwise destroyed",
             [](Actor& a) {
                 a.setSerializable(false);
                 EventDestroySpawned e;
                 a.onEvent(&e);
             },
             [](Actor& a) {
                 EXPECT_TRUE(a.isDestructionRequested());
                 EXPECT_TRUE(WorldManager::getptr()->isPickablePendingDelete(&a));
             },
             ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Actor_Template templ;
            templ.getComponents().push_back(makeTemplate('A', "tA"));
            auto* actor = new TemplatedActor;
            actor->m_template = &templ;
            actor->setTemplatePath(Path("world/actors/probe.act"));
            actor->onLoaded(1);
            actor->setPos(Vec3d(0.0f, 0.0f, 0.0f));
            probeJournal().clear();

            c.send(*actor);
            c.check(*actor);
            EXPECT_EQ(probeJournalText(".reset"), c.journal);

            actor->onDestroy(false);
            if (!manager.isPickablePendingDelete(actor))
                delete actor;
        }
    }

    TEST_F(ActorLifecycleTest, QueryPositionIsAnsweredOnlyWhenNoListenerDid)
    {
        struct Answerer : IEventListener
        {
            void onEvent(Event* event) override { static_cast<EventQueryPosition*>(event)->setPos(Vec3d(7.0f, 7.0f, 7.0f)); }
        };
        m_gameInterface.getEventFactory()->RegisterObject<EventQueryPosition>(EventQueryPosition::GetClassCRCStatic());
        for (bool componentAnswers : {false, true})
        {
            SCOPED_TRACE(componentAnswers ? "a listener answered" : "nobody answered");
            Actor actor;
            actor.setPos(Vec3d(1.0f, 2.0f, 3.0f));
            actor.setAngle(0.25f);
            Answerer answerer;
            if (componentAnswers)
                actor.registerEvent(EventQueryPosition::GetClassCRCStatic(), &answerer);

            EventQueryPosition query;
            actor.onEvent(&query);

            EXPECT_TRUE(query.isSet());
            EXPECT_FLOAT_EQ(query.getPos().x(), componentAnswers ? 7.0f : 1.0f);
            EXPECT_FLOAT_EQ(query.getAngle(), componentAnswers ? 0.0f : 0.25f);
            actor.clearRegisteredEvents();
        }
    }
}
