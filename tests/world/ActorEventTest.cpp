#include "WorldTestEnv.h"

#include "application/Singletons.h"
#include "events/Event.h"
#include "events/EventFlip.h"
#include "events/IEventListener.h"
#include "registration/GameInterface.h"
#include "world/Actor.h"
#include "world/ActorEventRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TYG::test
{
    namespace
    {
        // Base <- A <- AA ; Base <- C ; Other. Unknown is not in the factory.
        class EvBase : public Event
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EvBase, Event)
        };
        class EvA : public EvBase
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EvA, EvBase)
        };
        class EvAA : public EvA
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EvAA, EvA)
        };
        class EvC : public EvBase
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EvC, EvBase)
        };
        class EvOther : public Event
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EvOther, Event)
        };
        class EvUnknown : public Event
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EvUnknown, Event)
        };

        const uint32_t kBase = EvBase::GetClassCRCStatic();
        const uint32_t kA = EvA::GetClassCRCStatic();
        const uint32_t kAA = EvAA::GetClassCRCStatic();
        const uint32_t kC = EvC::GetClassCRCStatic();
        const uint32_t kOther = EvOther::GetClassCRCStatic();
        const uint32_t kUnknown = EvUnknown::GetClassCRCStatic();

        std::string className(uint32_t id)
        {
            if (id == kBase) return "Base";
            if (id == kA) return "A";
            if (id == kAA) return "AA";
            if (id == kC) return "C";
            if (id == kOther) return "Other";
            return "?";
        }

        // Journals its calls; an optional action runs inside the call to change the lists.
        struct Listener : IEventListener
        {
            Listener(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}
            void onEvent(Event* /*event*/) override
            {
                m_journal->push_back(m_name);
                if (m_action)
                    m_action();
            }
            std::string m_name;
            std::vector<std::string>* m_journal;
            std::function<void()> m_action;
        };

        class ActorEventRegistryTest : public ::testing::Test
        {
        public: // the cases' lambdas reach in through a base reference
            ActorEventRegistryTest() : m_factory(String8("ActorEventTestFactory"))
            {
                m_factory.RegisterObject<EvBase>(kBase);
                m_factory.RegisterObject<EvA>(kA);
                m_factory.RegisterObject<EvAA>(kAA);
                m_factory.RegisterObject<EvC>(kC);
                m_factory.RegisterObject<EvOther>(kOther);
                for (int i = 0; i < 4; ++i)
                    m_listeners.emplace_back(std::string("L") + char('1' + i), &m_journal);
            }

            void reg(uint32_t id, int l) { m_registry.registerEvent(&m_factory, id, &m_listeners[l]); }
            void unreg(uint32_t id, int l) { m_registry.unregisterEvent(id, &m_listeners[l]); }

            // "A:L1,L2 Base:L3" — entries in order with their listeners in order.
            std::string dump() const
            {
                std::string text;
                const auto& entries = m_registry.getEntries();
                for (uint64_t i = 0; i < entries.size(); ++i)
                {
                    if (!text.empty())
                        text += ' ';
                    text += className(entries[i].m_classInfo->classCRC) + ':';
                    for (uint32_t j = 0; j < entries[i].m_listeners.size(); ++j)
                        text += (j ? "," : "") + static_cast<Listener*>(entries[i].m_listeners[j])->m_name;
                }
                return text;
            }

            std::string journal() const
            {
                std::string text;
                for (const std::string& name : m_journal)
                    text += (text.empty() ? "" : " ") + name;
                return text;
            }

            ObjectFactory m_factory;
            ActorEventRegistry m_registry;
            std::vector<std::string> m_journal;
            std::vector<Listener> m_listeners; // filled once: addresses stay put
        };
    }

    TEST_F(ActorEventRegistryTest, RegistrationKeepsOneListenerPerClassChain)
    {
        struct Op
        {
            bool isRegister;
            uint32_t id;
            int listener;
        };
        struct Case
        {
            const char* name;
            std::vector<Op> ops;
            const char* expected;
        };
        const Case cases[] = {
            {"order of first registration", {{true, kA, 0}, {true, kOther, 1}, {true, kA, 2}}, "A:L1,L3 Other:L2"},
            {"duplicate is kept once", {{true, kA, 0}, {true, kA, 0}}, "A:L1"},
            {"unknown class changes nothing", {{true, kA, 0}, {true, kUnknown, 1}}, "A:L1"},
            {"base takes it out of the derived entry, which goes when empty",
             {{true, kA, 0}, {true, kBase, 0}}, "Base:L1"},
            {"base takes it out of every derived entry, others stay",
             {{true, kAA, 0}, {true, kA, 1}, {true, kC, 0}, {true, kBase, 0}}, "A:L2 Base:L1"},
            {"later entries keep their order after an erase",
             {{true, kA, 0}, {true, kOther, 1}, {true, kC, 2}, {true, kBase, 0}}, "Other:L2 C:L3 Base:L1"},
            {"existing base entry stays the target when a derived one before it goes",
             {{true, kA, 0}, {true, kBase, 1}, {true, kBase, 0}}, "Base:L2,L1"},
            {"derived of a registered base changes nothing", {{true, kBase, 0}, {true, kAA, 0}}, "Base:L1"},
            {"removal moves the last one forward",
             {{true, kA, 0}, {true, kA, 1}, {true, kA, 2}, {false, kA, 0}}, "A:L3,L2"},
            {"last listener out erases the entry", {{true, kA, 0}, {true, kC, 1}, {false, kA, 0}}, "C:L2"},
            {"unregister by base changes the first derived entry only",
             {{true, kA, 0}, {true, kC, 0}, {false, kBase, 0}}, "C:L1"},
            {"unregister of a derived class leaves the base entry",
             {{true, kBase, 0}, {false, kA, 0}}, "Base:L1"},
            {"unregister of someone absent changes nothing", {{true, kA, 0}, {false, kA, 1}}, "A:L1"},
        };
        for (const Case& c : cases)
        {
            m_registry.clear();
            for (const Op& op : c.ops)
                op.isRegister ? reg(op.id, op.listener) : unreg(op.id, op.listener);
            EXPECT_EQ(dump(), c.expected) << c.name;
        }
    }

    TEST_F(ActorEventRegistryTest, IsEventRegisteredLooksAtTheClassAndItsDerivedClasses)
    {
        reg(kA, 0);
        reg(kOther, 1);
        struct Case
        {
            uint32_t id;
            int listener; // -1: null
            bool expected;
        };
        const Case cases[] = {
            {kA, 0, true},      {kBase, 0, true},   {kAA, 0, false},      {kC, 0, false},
            {kOther, 0, false}, {kOther, 1, true},  {kBase, -1, true},    {kC, -1, false},
            {kAA, -1, false},   {kUnknown, -1, false}, {kBase, 2, false},
        };
        for (const Case& c : cases)
        {
            const IEventListener* listener = c.listener < 0 ? nullptr : &m_listeners[c.listener];
            EXPECT_EQ(m_registry.isEventRegistered(&m_factory, c.id, listener), c.expected)
                << className(c.id) << " L" << c.listener + 1;
        }
        EXPECT_FALSE(m_registry.isEventRegistered(nullptr, kA, &m_listeners[0]));
    }

    TEST_F(ActorEventRegistryTest, DispatchReachesEveryEntryOfTheEventsClassChainInOrder)
    {
        reg(kAA, 0);
        reg(kOther, 1);
        reg(kBase, 2);
        reg(kA, 3);
        reg(kA, 1);
        EvAA aa;
        EXPECT_FALSE(m_registry.dispatch(&aa, nullptr));
        EXPECT_EQ(journal(), "L1 L3 L4 L2");
        m_journal.clear();
        EvC c;
        EXPECT_TRUE(m_registry.dispatch(&c, &m_listeners[2]));
        EXPECT_EQ(journal(), "L3");
        m_journal.clear();
        EvBase base;
        m_registry.dispatch(&base);
        EXPECT_EQ(journal(), "L3");
    }

    // Lists changed by a listener while it runs: the walk stays within the live lists (the
    // sanitizers watch), misses what was appended and calls nobody twice.
    TEST_F(ActorEventRegistryTest, ListsChangedDuringDispatch)
    {
        struct Case
        {
            const char* name;
            std::function<void(ActorEventRegistryTest&)> setup; // registers and sets actions
            const char* journal;
            const char* after;
        };
        const Case cases[] = {
            {"first unregisters itself: the last moves into its place, unreached",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kA, 1); t.reg(kA, 2);
                 t.m_listeners[0].m_action = [&t] { t.unreg(kA, 0); };
             },
             "L1 L2", "A:L3,L2"},
            {"last unregisters itself",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kA, 1);
                 t.m_listeners[1].m_action = [&t] { t.unreg(kA, 1); };
             },
             "L1 L2", "A:L1"},
            {"unregisters everybody else: nothing read past the list",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kA, 1); t.reg(kA, 2);
                 t.m_listeners[0].m_action = [&t] { t.unreg(kA, 1); t.unreg(kA, 2); };
             },
             "L1", "A:L1"},
            {"a later listener unregisters an earlier one",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kA, 1); t.reg(kA, 2);
                 t.m_listeners[1].m_action = [&t] { t.unreg(kA, 0); };
             },
             "L1 L2", "A:L3,L2"},
            {"the only listener goes and its entry is erased; the entry sliding in is still reached",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kBase, 1); t.reg(kOther, 2);
                 t.m_listeners[0].m_action = [&t] { t.unreg(kA, 0); };
             },
             "L1 L2", "Base:L2 Other:L3"},
            {"an entry appended after an erase is not reached",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kOther, 1);
                 t.m_listeners[0].m_action = [&t] { t.unreg(kA, 0); t.reg(kBase, 2); };
             },
             "L1", "Other:L2 Base:L3"},
            {"a listener of a later entry unregistering an earlier entry's listener",
             [](ActorEventRegistryTest& t) {
                 t.reg(kBase, 0); t.reg(kA, 1); t.reg(kA, 2);
                 t.m_listeners[1].m_action = [&t] { t.unreg(kBase, 0); };
             },
             "L1 L2 L3", "A:L2,L3"},
            {"a listener registered during the dispatch waits for the next event",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0);
                 t.m_listeners[0].m_action = [&t] { t.reg(kA, 1); t.reg(kBase, 2); };
             },
             "L1", "A:L1,L2 Base:L3"},
            {"moving itself to a later base entry does not call it twice",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kA, 1); t.reg(kBase, 2);
                 t.m_listeners[0].m_action = [&t] { t.reg(kBase, 0); };
             },
             "L1 L3", "A:L2 Base:L3,L1"},
            {"unregistering and registering again does not call it twice",
             [](ActorEventRegistryTest& t) {
                 t.reg(kA, 0); t.reg(kA, 1);
                 t.m_listeners[1].m_action = [&t] { t.unreg(kA, 0); t.reg(kA, 0); };
             },
             "L1 L2", "A:L2,L1"},
        };
        for (const Case& c : cases)
        {
            m_registry.clear();
            m_journal.clear();
            for (Listener& l : m_listeners)
                l.m_action = nullptr;
            c.setup(*this);
            EvA event;
            m_registry.dispatch(&event);
            EXPECT_EQ(journal(), c.journal) << c.name;
            EXPECT_EQ(dump(), c.after) << c.name;
        }
    }

    TEST_F(ActorEventRegistryTest, ListGrowingDuringDispatchIsNotReadFromReleasedStorage)
    {
        // One listener keeps its list in the inline slot; growing it moves the list to the heap
        // and a new entry makes the entries vector move too.
        std::vector<Listener> extra;
        extra.reserve(40);
        for (int i = 0; i < 40; ++i)
            extra.emplace_back("X", &m_journal);
        reg(kA, 0);
        reg(kOther, 3);
        m_listeners[0].m_action = [&] {
            for (Listener& l : extra)
                m_registry.registerEvent(&m_factory, kA, &l);
            for (uint32_t id : {kAA, kC, kBase})
                reg(id, 2);
        };
        EvA event;
        m_registry.dispatch(&event);
        EXPECT_EQ(journal(), "L1");
        m_journal.clear();
        m_listeners[0].m_action = nullptr;
        m_registry.dispatch(&event);
        EXPECT_EQ(m_journal.size(), 42u); // L1, the 40 extra, L3 through Base
    }

    namespace
    {
        class ActorEventTest : public WorldTest
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
                m_singletons.setGameInterface(&m_gameInterface);
                m_gameInterface.getEventFactory()->RegisterObject<EvBase>(kBase);
                m_gameInterface.getEventFactory()->RegisterObject<EvA>(kA);
            }
            void TearDown() override { m_singletons.setGameInterface(nullptr); }

            Singletons m_singletons;
            GameInterface m_gameInterface;
        };
    }

    TEST_F(ActorEventTest, ActorRegistersThroughTheEventFactoryAndDispatchesAfterThePickable)
    {
        std::vector<std::string> journal;
        Listener base("base", &journal), a("a", &journal);
        Actor actor;
        actor.registerEvent(kBase, &base);
        actor.registerEvent(kA, &a);
        actor.registerEvent(kUnknown, &a);
        EXPECT_TRUE(actor.isEventRegistered(kBase, &a));
        EXPECT_FALSE(actor.isEventRegistered(kUnknown, nullptr));

        EvA event;
        actor.onEvent(&event);
        EXPECT_EQ(journal, (std::vector<std::string>{"base", "a"}));

        actor.unregisterEvent(kBase, &base);
        EXPECT_FALSE(actor.isEventRegistered(kBase, &base));
        EXPECT_TRUE(actor.isEventRegistered(kBase, &a));

        // Once destruction is requested the listeners hear nothing, but the flip still applies.
        journal.clear();
        actor.requestDestruction();
        EventFlip flip;
        flip.setForceDirection(EventFlip::ForceDirection_Flipped);
        actor.onEvent(&flip);
        actor.onEvent(&event);
        EXPECT_TRUE(actor.getIsFlipped());
        EXPECT_TRUE(journal.empty());

        actor.clearRegisteredEvents();
        EXPECT_FALSE(actor.isEventRegistered(kBase, nullptr));
    }
}
