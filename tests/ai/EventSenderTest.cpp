// The configured event of a component, sent to owner, linked children, activator and listeners.

#include "ai/EventDelayHandler.h"
#include "ai/EventSender.h"
#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/serialize/BinaryClone.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/EventGeneric.h"
#include "events/EventManager.h"
#include "events/EventTrigger.h"
#include "events/IEventListener.h"
#include "gameplay/LinkComponent.h"
#include "registration/GameInterface.h"
#include "world/Actor.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::event_sender_test
{
    namespace
    {
        struct Delivery
        {
            std::string receiver;
            Event* event;
            ObjectRef sender;
            ObjectRef activator;
            bool flag;
        };

        std::vector<Delivery>& deliveries()
        {
            static std::vector<Delivery> list;
            return list;
        }

        void record(const char* receiver, Event* event)
        {
            deliveries().push_back(
                {receiver, event, event->getSender(), event->getActivator(), event->getActivationState()});
        }

        std::string names()
        {
            std::string text;
            for (const Delivery& d : deliveries())
                text += d.receiver + ' ';
            return text;
        }

        class ReceiverActor : public Actor
        {
        public:
            void onEvent(Event* event) override { record(getUserFriendly().cStr(), event); }
        };

        class Listener : public IEventListener
        {
        public:
            void onEvent(Event* event) override { record("listener", event); }
        };

        class EventSenderTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                deliveries().clear();
                ASSERT_EQ(Singletons::get(), &singletons);
                singletons.setEventManager(&events);
                singletons.setGameInterface(&gameInterface);
                gameInterface.registerEventClasses();
                ASSERT_NE(EventDelayHandler::create(), nullptr);
                owner = make("owner");
                child = make("child");
                activator = make("activator");
                link = new LinkComponent;
                owner->addComponent(link); // the actor owns it
                link->SetActor(owner);
                link->addChild(ObjectPath(String8("child")));
                events.registerEvent(EventTrigger::GetClassCRCStatic(), &listener);
            }
            void TearDown() override
            {
                EventDelayHandler::destroy();
                singletons.setGameInterface(nullptr);
                singletons.setEventManager(nullptr);
                deliveries().clear();
            }

            ReceiverActor* make(const char* name)
            {
                auto* actor = new ReceiverActor;
                actor->setUserFriendly(String8(name));
                scene.registerPickable(actor);
                return actor;
            }

            IdServer idServer;
            Singletons singletons;
            GameInterface gameInterface;
            EventManager events;
            Listener listener;
            Scene scene;
            ReceiverActor* owner = nullptr;
            ReceiverActor* child = nullptr;
            ReceiverActor* activator = nullptr;
            LinkComponent* link = nullptr;
        };
    }

    TEST_F(EventSenderTest, InitBindsTheLinkAndMakesAnActivatedTriggerOnlyWhenAsked)
    {
        EventSender none;
        none.init(owner, false);
        EXPECT_EQ(none.getEvent(), nullptr);
        EXPECT_EQ(none.getLinkComponent(), link);
        none.sendEvent(activator, false);
        EXPECT_TRUE(deliveries().empty()) << "nothing to send";
        EXPECT_FALSE(none.isSent());

        EventSender made;
        made.init(owner, true);
        auto* trigger = made.getEvent()->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic());
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->getActivated());

        EventSender configured;
        auto* generic = new EventGeneric;
        configured.setEvent(generic);
        configured.init(owner, true);
        EXPECT_EQ(configured.getEvent(), generic);
    }

    TEST_F(EventSenderTest, ReceiversFollowTheFlagsInOrderWithSenderActivatorAndFlagSet)
    {
        struct Case
        {
            bool self, children, toActivator, broadcast;
            bool passActivator;
            const char* expected;
        };
        const Case cases[] = {
            {true, true, false, false, true, "owner child "},
            {true, true, true, true, true, "owner child activator listener "},
            {false, false, true, false, true, "activator "},
            {false, true, true, true, false, "child listener "}, // no activator: that delivery only is skipped
            {false, false, false, true, false, "listener "},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expected);
            deliveries().clear();
            EventSender sender;
            sender.m_sendToSelf = c.self;
            sender.m_sendToChildren = c.children;
            sender.m_sendToActivator = c.toActivator;
            sender.m_broadcast = c.broadcast;
            sender.init(owner, true);
            sender.sendEvent(c.passActivator ? activator : nullptr, true);
            EXPECT_EQ(names(), c.expected);
            for (const Delivery& d : deliveries())
            {
                EXPECT_EQ(d.event, sender.getEvent()) << "every receiver gets the same event";
                EXPECT_EQ(d.sender, owner->getRef());
                EXPECT_EQ(d.activator, c.passActivator ? activator->getRef() : ObjectRef());
                EXPECT_TRUE(d.flag);
            }
        }
    }

    TEST_F(EventSenderTest, SendOnceActsOnTheFirstCallOnlyElseEveryCallResetsSenderAndActivator)
    {
        EventSender once;
        once.m_sendToChildren = false;
        once.init(owner, true);
        once.sendEvent(activator, false);
        once.sendEvent(child, true);
        ASSERT_EQ(names(), "owner ");
        EXPECT_TRUE(once.isSent());

        deliveries().clear();
        EventSender every;
        every.m_sendOnce = false;
        every.m_sendToChildren = false;
        every.init(owner, true);
        every.sendEvent(activator, false);
        every.sendEvent(child, true);
        every.sendEvent(nullptr, false);
        ASSERT_EQ(names(), "owner owner owner ");
        EXPECT_EQ(deliveries()[0].activator, activator->getRef());
        EXPECT_EQ(deliveries()[1].activator, child->getRef());
        EXPECT_TRUE(deliveries()[1].flag);
        EXPECT_EQ(deliveries()[2].activator, ObjectRef());
        EXPECT_FALSE(deliveries()[2].flag);
    }

    TEST_F(EventSenderTest, DelayedChildrenGetTheirEventThroughTheHandler)
    {
        link->addChild(ObjectPath(String8("activator")))->addTagValue(TagValue{StringID("delay"), String8("0.05")});
        EventSender sender;
        sender.m_sendToSelf = false;
        sender.init(owner, true);
        sender.sendEvent(nullptr, false);
        EXPECT_EQ(names(), "child ");
        EventDelayHandler::get()->update(1.0f / 30.0f);
        EXPECT_EQ(names(), "child ");
        EventDelayHandler::get()->update(1.0f / 30.0f);
        EXPECT_EQ(names(), "child activator ");
    }

    TEST_F(EventSenderTest, CopiesOwnTheirOwnEventSoEachIsDeletedOnce)
    {
        EventSender original;
        original.m_sendOnce = false;
        original.m_broadcast = true;
        original.init(owner, true);

        EventSender copy(original);
        ASSERT_NE(copy.getEvent(), nullptr);
        EXPECT_NE(copy.getEvent(), original.getEvent());
        EXPECT_TRUE(copy.getEvent()->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic())->getActivated());
        EXPECT_FALSE(copy.m_sendOnce);
        EXPECT_TRUE(copy.m_broadcast);
        EXPECT_EQ(copy.getOwner(), owner);

        EventSender assigned;
        assigned.init(owner, true); // its own event is replaced, not leaked
        assigned = original;
        EXPECT_NE(assigned.getEvent(), original.getEvent());
        assigned = assigned;
        ASSERT_NE(assigned.getEvent(), nullptr);

        Event* const moving = copy.getEvent();
        EventSender moved(std::move(copy));
        EXPECT_EQ(moved.getEvent(), moving);
        EXPECT_EQ(copy.getEvent(), nullptr);

        // A container of senders grown and copied: the sanitizer sees any double deletion.
        std::vector<EventSender> senders(2, original);
        for (int i = 0; i < 20; ++i)
            senders.push_back(original);
        std::vector<EventSender> again = senders;
        senders.clear();
        again.back().sendEvent(nullptr, false);
        EXPECT_EQ(names(), "owner child listener ");
    }

    TEST_F(EventSenderTest, SerializesTheEventAndTheSixFlags)
    {
        EventSender source;
        auto* generic = new EventGeneric;
        source.setEvent(generic);
        source.m_sendOnce = false;
        source.m_sendToSelf = false;
        source.m_sendToChildren = true;
        source.m_untaggedChildrenOnly = false;
        source.m_sendToActivator = true;
        source.m_broadcast = true;

        EventSender target;
        ASSERT_TRUE(BinaryClone(&source, &target));
        ASSERT_NE(target.getEvent(), nullptr);
        EXPECT_NE(target.getEvent(), generic);
        EXPECT_EQ(target.getEvent()->GetObjectClassCRC(), EventGeneric::GetClassCRCStatic());
        EXPECT_FALSE(target.m_sendOnce);
        EXPECT_FALSE(target.m_sendToSelf);
        EXPECT_TRUE(target.m_sendToChildren);
        EXPECT_FALSE(target.m_untaggedChildrenOnly);
        EXPECT_TRUE(target.m_sendToActivator);
        EXPECT_TRUE(target.m_broadcast);
        EXPECT_FALSE(target.isSent());

        // Outside the field mask nothing is visited.
        EventSender untouched;
        ASSERT_TRUE(BinaryClone(&source, &untouched, 0x100, 0x100));
        EXPECT_EQ(untouched.getEvent(), nullptr);
        EXPECT_TRUE(untouched.m_sendOnce);
    }
}
