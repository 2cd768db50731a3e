#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "events/EventAppRatingCallbacks.h"
#include "events/EventMapRestart.h"
#include "events/EventMobileCallbacks.h"
#include "events/EventTimeFactor.h"
#include "events/EventTrigger.h"
#include "events/EventUiMask.h"
#include "registration/GameInterface.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::ManagerOnlyEventsTest
{
    using namespace TYG::EventTestUtil;

    // Events that travel only through the global event manager: the "Event" factory does not
    // hold them, so they are made directly. Their cases stay out of the shared table, whose
    // tests create every class by id.
    struct Entry
    {
        Case c;
        Event* (*create)();
    };

    template <class T>
    Event* createDirect()
    {
        return T::CreateNewObjectStatic();
    }

    template <class T>
    Entry entry(Case c)
    {
        return Entry{std::move(c), &createDirect<T>};
    }

    std::vector<Entry> managerOnlyEntries()
    {
        std::vector<Entry> entries;
        entries.push_back(entry<EventTimeFactor>(make<EventTimeFactor>(
            false, false, false, Bytes().f(0.0f).f(0.0f), Bytes().f(0.5f).f(2.0f),
            as<EventTimeFactor>([](const EventTimeFactor& e, bool s) {
                EXPECT_EQ(e.getActorTimeFactor(), s ? 0.5f : 0.0f);
                EXPECT_EQ(e.getWorldTimeFactor(), s ? 2.0f : 0.0f);
            }))));
        entries.push_back(entry<EventAppRatingCallbacks>(plain<EventAppRatingCallbacks>(as<EventAppRatingCallbacks>(
            [](const EventAppRatingCallbacks& e, bool) { EXPECT_EQ(e.getEvent(), EventAppRatingCallbacks::None); }))));
        entries.push_back(entry<EventUiMask>(plain<EventUiMask>(
            as<EventUiMask>([](const EventUiMask& e, bool) { EXPECT_FALSE(e.getIsMasked()); }))));
        // Not in the data: a read leaves the default 2.
        entries.push_back(entry<EventMobileCallbacks>(
            plain<EventMobileCallbacks>(as<EventMobileCallbacks>([](const EventMobileCallbacks& e, bool) {
                EXPECT_EQ(const_cast<EventMobileCallbacks&>(e).getEvent(), EventMobileCallbacks::None);
                EXPECT_EQ(EventMobileCallbacks::None, 2);
            }))));
        entries.push_back(entry<EventMapRestart>(plain<EventMapRestart>()));
        return entries;
    }

    void expectFields(const Case& c, const Event& e, bool sample)
    {
        if (c.expect)
            c.expect(e, sample);
    }

    TEST(ManagerOnlyEvents, TheEventFactoryDoesNotHoldThem)
    {
        GameInterface gameInterface;
        gameInterface.registerEventClasses();
        const ObjectFactory& factory = *gameInterface.getEventFactory();
        for (const Entry& e : managerOnlyEntries())
        {
            EXPECT_EQ(factory.GetClassInfo(e.c.classCRC), nullptr) << e.c.className;
            EXPECT_EQ(factory.CreateObject<Event>(e.c.classCRC), nullptr) << e.c.className;
        }
    }

    TEST(ManagerOnlyEvents, DirectCreationGivesTheDefaultsAndTheBaseChain)
    {
        for (const Entry& entry : managerOnlyEntries())
        {
            const Case& c = entry.c;
            SCOPED_TRACE(c.className);
            EXPECT_EQ(c.classCRC, StrToCRC(c.className));
            std::unique_ptr<Event> e(entry.create());
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->GetObjectClassCRC(), c.classCRC);
            EXPECT_EQ(e->GetObjectClassName(), c.className);
            EXPECT_FALSE(e->getSender().isValid());
            EXPECT_FALSE(e->isForwardable());
            expectFields(c, *e, false);

            EXPECT_TRUE(e->IsClassCRC(c.classCRC));
            EXPECT_TRUE(e->IsClassCRC(Event::GetClassCRCStatic()));
            EXPECT_EQ(e->IsClassCRC(EventTrigger::GetClassCRCStatic()), c.isTrigger);
            const std::string copy(c.className);
            EXPECT_TRUE(e->IsClassName(c.className));
            EXPECT_FALSE(e->IsClassName(copy.c_str()));
            EXPECT_TRUE(e->IsClassNameNoCase("EVENT"));

            e->setActivator(ObjectRef(kActivator));
            e->setActivationState(true);
            EXPECT_EQ(e->getActivator().getValue(), c.keepsActivator ? kActivator : 0u);
            EXPECT_EQ(e->getActivationState(), c.keepsActivation);
        }
    }

    TEST(ManagerOnlyEvents, BinaryFormIsTheSenderThenTheDataFields)
    {
        for (const Entry& entry : managerOnlyEntries())
        {
            const Case& c = entry.c;
            SCOPED_TRACE(c.className);
            std::unique_ptr<Event> e(entry.create());
            ASSERT_NE(e, nullptr);
            e->setSender(ObjectRef(kSender));
            EXPECT_EQ(write(*e, CSerializerObject::kFlagSave), withSender(c.defaults));

            std::unique_ptr<Event> read1(entry.create());
            ASSERT_TRUE(read(withSender(c.sample), *read1, CSerializerObject::kFlagLoad));
            EXPECT_EQ(read1->getSender().getValue(), kSender);
            expectFields(c, *read1, true);
            EXPECT_EQ(write(*read1, CSerializerObject::kFlagSave), withSender(c.sample));

            // Without the load or save flag only the payload moves.
            EXPECT_EQ(write(*read1, 0), c.sample.b);
            std::unique_ptr<Event> read2(entry.create());
            ASSERT_TRUE(read(c.sample.b, *read2, 0));
            EXPECT_FALSE(read2->getSender().isValid());
            expectFields(c, *read2, true);

            if (!c.sample.b.empty())
            {
                std::vector<unsigned char> cut = withSender(c.sample);
                cut.pop_back();
                std::unique_ptr<Event> read3(entry.create());
                EXPECT_FALSE(read(cut, *read3, CSerializerObject::kFlagLoad));
            }
        }
    }
}
