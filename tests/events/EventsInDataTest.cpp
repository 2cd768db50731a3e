#include "application/Singletons.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "events/MultiEvent.h"
#include "events/sEventData.h"
#include "registration/GameInterface.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/thread/Thread.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <pthread.h>

namespace
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    // An event with a payload, counting its live objects.

    // Not entered in the "Event" factory.
    class EventUnregistered : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventUnregistered, Event)
    };

    const uint32_t kInvalidId = 0xFFFFFFFFu;

    /// Runs body on a thread with the stack the engine gives its loader threads: a fault that
    /// only a deep recursion shows must show here, not hide in the main thread's 8 MiB.
    template <class Body>
    void runOnLoaderStack(Body body)
    {
        pthread_attr_t attributes;
        ASSERT_EQ(pthread_attr_init(&attributes), 0);
        ASSERT_EQ(pthread_attr_setstacksize(&attributes, Thread::kMinimumStackSize), 0);
        pthread_t thread;
        auto entry = [](void* argument) -> void* {
            (*static_cast<Body*>(argument))();
            return nullptr;
        };
        ASSERT_EQ(pthread_create(&thread, &attributes, entry, &body), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
    }

    /// A chain of event lists, each holding the next: levels lists in all, the last one empty.
    std::vector<unsigned char> nestedListBytes(uint32_t levels)
    {
        std::vector<unsigned char> bytes;
        bytes.reserve(size_t(levels) * 12);
        for (uint32_t level = 0; level < levels; ++level)
        {
            if (level > 0)
                append(bytes, u32(MultiEvent::GetClassCRCStatic()));
            append(bytes, u32(0)); // sender
            append(bytes, u32(level + 1 < levels ? 1 : 0));
        }
        return bytes;
    }
    const uint32_t kSave = CSerializerObject::kFlagSave;
    const uint32_t kLoad = CSerializerObject::kFlagLoad;

    class EventsInDataTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setGameInterface(&m_gameInterface);
            m_gameInterface.registerEventClasses();
            m_gameInterface.getEventFactory()->RegisterObject<EventPayload>(EventPayload::GetClassCRCStatic());
            EventPayload::s_live = 0;
        }
        void TearDown() override
        {
            m_singletons.setGameInterface(nullptr);
            EXPECT_EQ(EventPayload::s_live, 0) << "events leaked or deleted twice";
        }

        // Stream of one event as an element or pointer field: class id, sender, payload.
        static std::vector<unsigned char> payloadBytes(uint32_t sender, uint32_t value)
        {
            std::vector<unsigned char> bytes = u32(EventPayload::GetClassCRCStatic());
            append(bytes, u32(sender));
            append(bytes, u32(value));
            return bytes;
        }

        Singletons m_singletons;
        GameInterface m_gameInterface;
    };

    TEST_F(EventsInDataTest, EngineEventsAreCreatedByClassIdThroughTheEventFactory)
    {
        const ObjectFactory* factory = getEventFactory();
        ASSERT_EQ(factory, m_gameInterface.getEventFactory());
        EXPECT_EQ(factory->getName().cStr(), std::string("Event"));
        for (uint32_t classCRC : {Event::GetClassCRCStatic(), MultiEvent::GetClassCRCStatic()})
        {
            const ObjectFactory::ClassInfo* info = factory->GetClassInfo(classCRC);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->alignment, 8u);
            Event* event = factory->CreateObject<Event>(classCRC);
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->GetObjectClassCRC(), classCRC);
            EXPECT_FALSE(event->getSender().isValid());
            delete event;
        }
        EXPECT_EQ(factory->GetClassInfo(EventUnregistered::GetClassCRCStatic()), nullptr);
    }

    TEST_F(EventsInDataTest, MultiEventWritesGoldenBytesAndReadsBack)
    {
        MultiEvent out;
        out.setSender(ObjectRef(0x10));
        out.getEventList().push_back(new EventPayload(7));
        out.getEventList().push_back(new Event(ObjectRef(0x20)));
        out.getEventList().push_back(new EventPayload(9));
        out.getEventList()[2]->setSender(ObjectRef(0x30));

        std::vector<unsigned char> expected = u32(0x10);
        append(expected, u32(3));
        append(expected, payloadBytes(0, 7));
        append(expected, u32(Event::GetClassCRCStatic()));
        append(expected, u32(0x20));
        append(expected, payloadBytes(0x30, 9));
        const std::vector<unsigned char> bytes = write(out, kSave);
        EXPECT_EQ(bytes, expected);

        MultiEvent in;
        ASSERT_TRUE(read(bytes, in, kLoad));
        EXPECT_EQ(in.getSender().getValue(), 0x10u);
        ASSERT_EQ(in.getEventList().size(), 3u);
        const uint32_t classes[] = {EventPayload::GetClassCRCStatic(), Event::GetClassCRCStatic(),
                                    EventPayload::GetClassCRCStatic()};
        const uint32_t senders[] = {0, 0x20, 0x30};
        for (uint32_t i = 0; i < 3; ++i)
        {
            ASSERT_NE(in.getEventList()[i], nullptr);
            EXPECT_EQ(in.getEventList()[i]->GetObjectClassCRC(), classes[i]);
            EXPECT_EQ(in.getEventList()[i]->getSender().getValue(), senders[i]);
        }
        EXPECT_EQ(static_cast<EventPayload*>(in.getEventList()[2])->m_value, 9u);
        EXPECT_EQ(EventPayload::s_live, 4);
    }

    TEST_F(EventsInDataTest, ReadingAVectorReusesSameClassDropsSurplusAndNulls)
    {
        // Written: a payload, a null (the invalid id), a payload.
        MultiEvent source;
        source.getEventList().push_back(new EventPayload(1));
        source.getEventList().push_back(nullptr);
        source.getEventList().push_back(new EventPayload(3));
        const std::vector<unsigned char> bytes = write(source, kSave);

        MultiEvent target;
        EventPayload* reused = new EventPayload(100);
        target.getEventList().push_back(reused);
        target.getEventList().push_back(new Event());
        target.getEventList().push_back(new EventPayload(200));
        target.getEventList().push_back(new EventPayload(300));
        ASSERT_TRUE(read(bytes, target, kLoad));

        // The null is dropped and the following element closes up; the surplus is deleted.
        ASSERT_EQ(target.getEventList().size(), 2u);
        EXPECT_EQ(target.getEventList()[0], reused);
        EXPECT_EQ(reused->m_value, 1u);
        EXPECT_EQ(static_cast<EventPayload*>(target.getEventList()[1])->m_value, 3u);
        EXPECT_EQ(EventPayload::s_live, 4); // two in the source, two in the target
    }

    TEST_F(EventsInDataTest, UnknownClassIdFailsTheLoad)
    {
        struct Case
        {
            const char* name;
            uint32_t classCRC;
        };
        const Case cases[] = {
            {"unregistered event class", EventUnregistered::GetClassCRCStatic()},
            {"class of another tree", StrToCRC("sEventData")},
            {"arbitrary id", 0x12345678u},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            // A vector: a good element, then the unknown one with a payload the reader cannot size.
            std::vector<unsigned char> bytes = u32(0);
            append(bytes, u32(2));
            append(bytes, payloadBytes(0, 5));
            append(bytes, u32(c.classCRC));
            append(bytes, u32(0));
            append(bytes, u32(77));
            MultiEvent multi;
            EXPECT_FALSE(read(bytes, multi, kLoad));

            // A single pointer keeps what it held, and the load fails.
            std::vector<unsigned char> single = u32(c.classCRC);
            append(single, u32(0));
            append(single, {0, 0, 0, 0, 0, 0, 0, 0});
            sEventData data;
            EventPayload* held = new EventPayload(8);
            data.setEvent(held);
            EXPECT_FALSE(read(single, data, kLoad));
            EXPECT_EQ(data.getEvent(), held);
        }
    }

    TEST_F(EventsInDataTest, EventDataWritesGoldenBytesAndReadsIntoItsField)
    {
        sEventData out;
        out.setEvent(new EventPayload(0xAB));
        out.setDelay(0.5f);
        out.setSendToSelf(true);
        std::vector<unsigned char> expected = payloadBytes(0, 0xAB);
        append(expected, u32(0x3F000000)); // 0.5f
        append(expected, u32(1));           // a bool takes four bytes
        const std::vector<unsigned char> bytes = write(out, kSave);
        EXPECT_EQ(bytes, expected);

        sEventData in;
        EXPECT_EQ(in.getEvent(), nullptr);
        EXPECT_EQ(in.getDelay(), 0.0f);
        EXPECT_FALSE(in.getSendToSelf());
        ASSERT_TRUE(read(bytes, in, kLoad));
        ASSERT_NE(in.getEvent(), nullptr);
        EventPayload* first = static_cast<EventPayload*>(in.getEvent());
        EXPECT_EQ(first->m_value, 0xABu);
        EXPECT_EQ(in.getDelay(), 0.5f);
        EXPECT_TRUE(in.getSendToSelf());

        // The same class again keeps the object; the invalid id deletes it.
        ASSERT_TRUE(read(bytes, in, kLoad));
        EXPECT_EQ(in.getEvent(), first);
        std::vector<unsigned char> none = u32(kInvalidId);
        append(none, u32(0));
        append(none, u32(0));
        ASSERT_TRUE(read(none, in, kLoad));
        EXPECT_EQ(in.getEvent(), nullptr);
        EXPECT_EQ(EventPayload::s_live, 1);
    }

    TEST_F(EventsInDataTest, DeletingAMultiEventDeletesItsEvents)
    {
        {
            MultiEvent multi;
            multi.getEventList().push_back(new EventPayload(1));
            multi.getEventList().push_back(nullptr);
            multi.getEventList().push_back(new EventPayload(2));
            EXPECT_EQ(EventPayload::s_live, 2);
        }
        EXPECT_EQ(EventPayload::s_live, 0);
    }

    TEST_F(EventsInDataTest, DeeplyNestedListsFailCleanlyOnALoaderStack)
    {
        // 3,000 lists are about 36 KB of data: once enough to overflow a loader's stack.
        const std::vector<unsigned char> deep = nestedListBytes(3000);
        bool deepRead = true;
        // The deepest nesting a stream may have still reads, on the same stack, and writes back.
        const std::vector<unsigned char> deepest = nestedListBytes(CSerializerObject::kMaxObjectDepth);
        bool deepestRead = false;
        std::vector<unsigned char> deepestWritten;
        runOnLoaderStack([&] {
            MultiEvent root;
            deepRead = read(deep, root, kLoad);
            MultiEvent limit;
            deepestRead = read(deepest, limit, kLoad);
            deepestWritten = write(limit, kSave);
        });
        EXPECT_FALSE(deepRead);
        EXPECT_TRUE(deepestRead);
        EXPECT_EQ(deepestWritten, deepest);

        // One level more than the limit is refused.
        MultiEvent over;
        EXPECT_FALSE(read(nestedListBytes(CSerializerObject::kMaxObjectDepth + 1), over, kLoad));
    }

    TEST_F(EventsInDataTest, DeepListBuiltInCodeIsRefusedByTheWriterAndDestroyedWithoutRecursion)
    {
        // Far deeper than any stack could unwind one level per frame.
        const uint32_t levels = 100000;
        bool written = true;
        runOnLoaderStack([&] {
            MultiEvent* root = new MultiEvent;
            MultiEvent* last = root;
            for (uint32_t i = 1; i < levels; ++i)
            {
                MultiEvent* next = new MultiEvent;
                last->getEventList().push_back(next);
                last->getEventList().push_back(new EventPayload(i));
                last = next;
            }
            EXPECT_EQ(EventPayload::s_live, int(levels - 1));

            // A stream too deep to be read back is not made.
            ArchiveMemory archive(false);
            CSerializerObjectBinary writer;
            writer.Init(&archive, false);
            root->Serialize(&writer, kSave);
            written = !writer.hasError();

            delete root;
        });
        EXPECT_FALSE(written);
        EXPECT_EQ(EventPayload::s_live, 0);
    }
}
