#include "events/Event.h"
#include "events/EventManager.h"
#include "events/IEventListener.h"
#include "events/MultiEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
    using namespace TYG;

    class EventDerived : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDerived, Event)
    };

    const uint32_t kEvent = Event::GetClassCRCStatic();
    const uint32_t kDerived = EventDerived::GetClassCRCStatic();
    const uint32_t kMulti = MultiEvent::GetClassCRCStatic();

    // Records every call in a shared log; an optional action runs inside the call.
    class RecordingListener : public IEventListener
    {
    public:
        RecordingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
        void onEvent(Event* event) override
        {
            m_log.push_back(m_name + ":" + event->GetObjectClassName());
            if (m_action)
                m_action(event);
        }
        std::function<void(Event*)> m_action;

    private:
        std::string m_name;
        std::vector<std::string>& m_log;
    };

    class EventManagerTest : public ::testing::Test
    {
    public: // the cases below reach the members from their lambdas
        void SetUp() override { m_manager.emplace(); }

        std::optional<EventManager> m_manager;
        std::vector<std::string> m_log;
        RecordingListener m_a{"a", m_log};
        RecordingListener m_b{"b", m_log};
        RecordingListener m_c{"c", m_log};
        RecordingListener m_d{"d", m_log};
    };

    TEST_F(EventManagerTest, BroadcastReachesClassAndBaseEntriesInRegistrationOrder)
    {
        m_manager->registerEvent(kDerived, &m_a);
        m_manager->registerEvent(kEvent, &m_b);
        m_manager->registerEvent(kDerived, &m_c);
        m_manager->registerEvent(kMulti, &m_d);
        m_manager->registerEvent(kEvent, &m_a); // a second entry: called once per entry
        m_manager->registerEvent(kDerived, &m_a); // already there: no change

        struct Case
        {
            Event* event;
            std::vector<std::string> expected;
        };
        EventDerived derived;
        Event base;
        MultiEvent multi;
        const Case cases[] = {
            {&derived, {"a:EventDerived", "c:EventDerived", "b:EventDerived", "a:EventDerived"}},
            {&base, {"b:Event", "a:Event"}},
            {&multi, {"b:MultiEvent", "a:MultiEvent", "d:MultiEvent"}},
        };
        for (const Case& c : cases)
        {
            m_log.clear();
            m_manager->broadcastEvent(c.event);
            EXPECT_EQ(m_log, c.expected) << c.event->GetObjectClassName();
        }
        ASSERT_EQ(m_manager->getEntries().size(), 3u);
        EXPECT_EQ(m_manager->getEntries()[0].listeners.size(), 2u);
    }

    TEST_F(EventManagerTest, UnregisterKeepsTheEntryAndIgnoresUnknownPairs)
    {
        m_manager->registerEvent(kEvent, nullptr); // a null listener is kept but never called
        m_manager->registerEvent(kEvent, &m_a);
        m_manager->unregisterEvent(kEvent, &m_b);  // not registered
        m_manager->unregisterEvent(kMulti, &m_a);  // no entry
        Event event;
        m_manager->broadcastEvent(&event);
        EXPECT_EQ(m_log, std::vector<std::string>{"a:Event"});

        m_manager->unregisterEvent(kEvent, &m_a);
        m_manager->unregisterEvent(kEvent, nullptr);
        ASSERT_EQ(m_manager->getEntries().size(), 1u);
        EXPECT_EQ(m_manager->getEntries()[0].listeners.size(), 0u);
        m_log.clear();
        m_manager->broadcastEvent(&event);
        m_manager->broadcastEvent(nullptr);
        EXPECT_TRUE(m_log.empty());

        m_manager->registerEvent(kEvent, &m_c); // reuses the empty entry
        EXPECT_EQ(m_manager->getEntries().size(), 1u);
        m_manager->broadcastEvent(&event);
        EXPECT_EQ(m_log, std::vector<std::string>{"c:Event"});
    }

    // Listeners change the lists while a broadcast walks them.
    TEST_F(EventManagerTest, ChangesDuringABroadcastSkipNoneAndCallNoneTwice)
    {
        struct Case
        {
            const char* name;
            std::function<void(EventManagerTest&)> setUp;
            std::vector<std::string> first;
            std::vector<std::string> second;
        };
        const Case cases[] = {
            {"a unregisters itself",
             [](EventManagerTest& t) {
                 t.m_a.m_action = [&t](Event*) { t.m_manager->unregisterEvent(kEvent, &t.m_a); };
             },
             {"a:Event", "b:Event", "c:Event"},
             {"b:Event", "c:Event"}},
            {"a unregisters the later b",
             [](EventManagerTest& t) {
                 t.m_a.m_action = [&t](Event*) { t.m_manager->unregisterEvent(kEvent, &t.m_b); };
             },
             {"a:Event", "c:Event"},
             {"a:Event", "c:Event"}},
            {"b unregisters the earlier a",
             [](EventManagerTest& t) {
                 t.m_b.m_action = [&t](Event*) { t.m_manager->unregisterEvent(kEvent, &t.m_a); };
             },
             {"a:Event", "b:Event", "c:Event"},
             {"b:Event", "c:Event"}},
            {"a registers d in its entry and in a new one",
             [](EventManagerTest& t) {
                 t.m_a.m_action = [&t](Event*) {
                     t.m_manager->registerEvent(kEvent, &t.m_d);
                     t.m_manager->registerEvent(kDerived, &t.m_d);
                 };
             },
             {"a:Event", "b:Event", "c:Event"},
             {"a:Event", "b:Event", "c:Event", "d:Event"}},
            {"b unregisters and registers a again",
             [](EventManagerTest& t) {
                 t.m_b.m_action = [&t](Event*) {
                     t.m_manager->unregisterEvent(kEvent, &t.m_a);
                     t.m_manager->registerEvent(kEvent, &t.m_a);
                 };
             },
             {"a:Event", "b:Event", "c:Event"},
             {"b:Event", "c:Event", "a:Event"}},
            {"a unregisters everybody",
             [](EventManagerTest& t) {
                 t.m_a.m_action = [&t](Event*) {
                     for (IEventListener* l : {&t.m_c, &t.m_b, &t.m_a})
                         t.m_manager->unregisterEvent(kEvent, l);
                 };
             },
             {"a:Event"},
             {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_manager.emplace();
            m_a.m_action = m_b.m_action = m_c.m_action = nullptr;
            for (IEventListener* l : {&m_a, &m_b, &m_c})
                m_manager->registerEvent(kEvent, l);
            c.setUp(*this);
            Event event;
            m_log.clear();
            m_manager->broadcastEvent(&event);
            EXPECT_EQ(m_log, c.first);
            m_a.m_action = m_b.m_action = m_c.m_action = nullptr;
            m_log.clear();
            m_manager->broadcastEvent(&event);
            EXPECT_EQ(m_log, c.second);
        }
    }

    TEST_F(EventManagerTest, NestedBroadcastsRunToCompletionAndKeepTheOuterWalkInPlace)
    {
        m_manager->registerEvent(kEvent, &m_a);
        m_manager->registerEvent(kEvent, &m_b);
        m_manager->registerEvent(kEvent, &m_c);
        EventDerived inner;
        // b sends a nested event, and a listener of that nested broadcast removes the outer
        // walk's current and next listeners.
        m_b.m_action = [&](Event* event) {
            if (event == &inner)
                return;
            m_manager->registerEvent(kDerived, &m_d);
            m_manager->broadcastEvent(&inner);
        };
        m_d.m_action = [&](Event*) {
            m_manager->unregisterEvent(kEvent, &m_b);
            m_manager->unregisterEvent(kEvent, &m_c);
            m_manager->registerEvent(kEvent, &m_c);
        };
        Event outer;
        m_manager->broadcastEvent(&outer);
        const std::vector<std::string> expected = {
            "a:Event",
            "b:Event",
            "a:EventDerived",
            "b:EventDerived",
            "c:EventDerived",
            "d:EventDerived", // registered before the nested broadcast began
        };
        EXPECT_EQ(m_log, expected);

        m_log.clear();
        m_d.m_action = nullptr;
        m_manager->broadcastEvent(&outer);
        EXPECT_EQ(m_log, (std::vector<std::string>{"a:Event", "c:Event"}));
    }
}
