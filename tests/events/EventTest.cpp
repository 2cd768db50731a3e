#include "core/serialize/CSerializerObject.h"
#include "core/thread/Mutex.h"
#include "events/Event.h"
#include "events/MultiEvent.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    // A two-level chain below Event, as the event families build them.
    class EventChainA : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChainA, Event)
    };
    class EventChainB : public EventChainA
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChainB, EventChainA)
    };

    TEST(EventType, ClassIdTestsWalkTheBaseChain)
    {
        EventChainB b;
        const IRTTIObject& object = b;
        struct Case
        {
            uint32_t classCRC;
            bool expected;
        };
        const Case cases[] = {
            {EventChainB::GetClassCRCStatic(), true},
            {EventChainA::GetClassCRCStatic(), true},
            {Event::GetClassCRCStatic(), true},
            {MultiEvent::GetClassCRCStatic(), false},
            {StrToCRC("IRTTIObject"), false},
            {0xFFFFFFFFu, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.classCRC);
            EXPECT_EQ(object.IsClassCRC(c.classCRC), c.expected);
            EXPECT_EQ(EventChainB::IsClassCRCStatic(c.classCRC), c.expected);
            EXPECT_EQ(b.DynamicCast<Event>(c.classCRC) != nullptr, c.expected);
            EXPECT_FALSE(IRTTIObject::IsClassCRCStatic(c.classCRC));
        }
        EXPECT_EQ(Event::GetClassCRCStatic(), StrToCRC("Event"));
        EXPECT_EQ(object.GetObjectClassCRC(), StrToCRC("EventChainB"));
        EXPECT_EQ(b.DynamicCast<EventChainA>(EventChainA::GetClassCRCStatic()), &b);
    }

    TEST(EventType, NameTestsComparePointersButNoCaseComparesText)
    {
        EventChainB b;
        const IRTTIObject& object = b;
        char copy[] = "EventChainB";
        char baseCopy[] = "Event";

        EXPECT_STREQ(object.GetObjectClassName(), "EventChainB");
        EXPECT_EQ(object.GetObjectClassName(), EventChainB::GetClassNameStatic());
        EXPECT_EQ(Event::GetClassNameStatic(), Event::GetClassNameStatic());
        // The very pointers of the chain match; equal text elsewhere does not.
        EXPECT_TRUE(object.IsClassName(EventChainB::GetClassNameStatic()));
        EXPECT_TRUE(object.IsClassName(Event::GetClassNameStatic()));
        EXPECT_FALSE(object.IsClassName(copy));
        EXPECT_FALSE(object.IsClassName(baseCopy));
        EXPECT_FALSE(object.IsClassName(MultiEvent::GetClassNameStatic()));

        EXPECT_TRUE(object.IsClassNameNoCase("eventchainb"));
        EXPECT_TRUE(object.IsClassNameNoCase("EVENT"));
        EXPECT_TRUE(object.IsClassNameNoCase(copy));
        EXPECT_FALSE(object.IsClassNameNoCase("EventChain"));
        EXPECT_FALSE(object.IsClassNameNoCase(nullptr));
    }

    TEST(EventBase, DefaultsHooksAndCopies)
    {
        Event event;
        EXPECT_FALSE(event.getSender().isValid());
        EXPECT_FALSE(event.isSentFromNetwork());

        // The base has no activator and no activation state: the setters are ignored.
        event.setActivator(ObjectRef(0x123));
        event.setActivationState(true);
        EXPECT_FALSE(event.getActivator().isValid());
        EXPECT_FALSE(event.getActivationState());
        EXPECT_FALSE(event.isForwardable());
        EXPECT_FALSE(MultiEvent().isForwardable());

        Event fromSender(ObjectRef(0x456));
        EXPECT_EQ(fromSender.getSender().getValue(), 0x456u);
        EXPECT_FALSE(fromSender.isSentFromNetwork());

        int marker = 0;
        Event source(ObjectRef(0x789, reinterpret_cast<BaseObject*>(&marker)));
        source.setIsSentFromNetwork(true);
        Event copy(source);
        Event assigned;
        assigned = source;
        for (const Event* e : {&copy, &assigned})
        {
            EXPECT_EQ(e->getSender().getValue(), 0x789u);
            EXPECT_EQ(e->getSender().getCachedObject(), reinterpret_cast<BaseObject*>(&marker));
            EXPECT_TRUE(e->isSentFromNetwork());
        }
        // References compare by value only.
        EXPECT_EQ(source.getSender(), ObjectRef(0x789));
        EXPECT_NE(source.getSender(), ObjectRef(0x78A));
    }

    TEST(EventBase, CreatedByClassIdWithTheEventMemoryId)
    {
        Event* event = Event::CreateNewObjectStatic();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetObjectClassCRC(), Event::GetClassCRCStatic());
        IRTTIObject* again = event->CreateNewObject();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetObjectClassCRC(), Event::GetClassCRCStatic());
        delete again;
        delete event;

        alignas(8) char storage[sizeof(Event)];
        Event* placed = Event::CreatePlacementNewObjectStatic(storage);
        EXPECT_EQ(static_cast<void*>(placed), static_cast<void*>(storage));
        EXPECT_FALSE(placed->getSender().isValid());
        placed->~Event();
    }

    TEST(EventSerialize, SenderMovesOnlyUnderLoadOrSaveFlags)
    {
        struct Case
        {
            uint32_t flags;
            bool carriesSender;
        };
        const Case cases[] = {
            {0x80, true}, {0x40, true}, {0xC0, true}, {0x08, false}, {0x00, false}, {0x100 | 0x02, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.flags);
            int marker = 0;
            Event out(ObjectRef(0x01020304, reinterpret_cast<BaseObject*>(&marker)));
            const std::vector<unsigned char> bytes = write(out, c.flags);
            EXPECT_EQ(bytes, c.carriesSender ? u32(0x01020304) : std::vector<unsigned char>());

            Event in;
            in.setSender(ObjectRef(0x55, reinterpret_cast<BaseObject*>(&marker)));
            ASSERT_TRUE(read(bytes, in, c.flags));
            // Read back: value only, cached pointer cleared; otherwise untouched.
            EXPECT_EQ(in.getSender().getValue(), c.carriesSender ? 0x01020304u : 0x55u);
            EXPECT_EQ(in.getSender().getCachedObject() == nullptr, c.carriesSender);
        }
    }

    TEST(EventSerialize, ShortStreamFailsTheRead)
    {
        Event in;
        EXPECT_FALSE(read({0x01, 0x02}, in, 0x40));
    }

    TEST(ScopedLock, IsPolymorphicAndAcceptsNoMutex)
    {
        static_assert(std::has_virtual_destructor_v<csAutoLock>);
        csAutoLock none(static_cast<Mutex*>(nullptr)); // a null mutex means no locking
    }
}
