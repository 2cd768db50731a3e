#include "application/Singletons.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/Event.h"
#include "files/path/Path.h"
#include "registration/GameInterface.h"
#include "sound/EventHeadphonesPlugged.h"
#include "sound/EventHeadphonesUnplugged.h"
#include "sound/EventLoadWwiseBank.h"
#include "sound/EventMusicCustomCue.h"
#include "sound/EventPlayWwiseEvent.h"
#include "sound/EventResetWwiseAuxBusEffect.h"
#include "sound/EventSetWwiseAuxBusEffect.h"
#include "sound/EventSetWwiseState.h"
#include "sound/EventSetWwiseSwitch.h"
#include "sound/EventUnloadWwiseBank.h"
#include "sound/RegisterAudioEventClasses.h"
#include "sound/SendMetronomedEvent.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace TYG::test::sound_events_test
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    constexpr uint32_t kNone = 0xFFFFFFFFu;
    const uint32_t kSave = CSerializerObject::kFlagSave;
    const uint32_t kLoad = CSerializerObject::kFlagLoad;

    Bytes pathBytes(const char* name)
    {
        const Path path(name);
        return Bytes().u(0).text(name).u(path.getStringID().GetValue()).u(path.getFlags());
    }

    Bytes& appendBytes(Bytes& to, const Bytes& more)
    {
        append(to.b, more.b);
        return to;
    }

    // An empty object path: no levels, no name, relative.
    Bytes emptyObjectPath() { return Bytes().u(0).text("").flag(false); }
    // "Room|Door", absolute.
    Bytes sampleObjectPath() { return Bytes().u(1).text("Room").flag(false).text("Door").flag(true); }

    void expectSampleObjectPath(const ObjectPath& path, bool sample)
    {
        if (!sample)
        {
            EXPECT_EQ(path.getNumLevels(), 0u);
            EXPECT_FALSE(path.isValid());
            EXPECT_FALSE(path.getIsAbsolute());
            return;
        }
        ASSERT_EQ(path.getNumLevels(), 1u);
        EXPECT_STREQ(path.getLevel(0).name.cStr(), "Room");
        EXPECT_FALSE(path.getLevel(0).isParent);
        EXPECT_STREQ(path.getStrId().cStr(), "Door");
        EXPECT_TRUE(path.getIsAbsolute());
    }

    // The metronomed part: metronome, playAt, the cue only for playAt 5, onPlayEvent, receiver.
    Bytes metronomedDefaults()
    {
        Bytes b = Bytes().i(4).i(0).u(kNone);
        return appendBytes(b, emptyObjectPath());
    }

    template <class T>
    Expect expectBankList()
    {
        return as<T>([](const T& e, bool s) {
            if (!s)
            {
                EXPECT_EQ(e.getBankList().size(), 0u);
                return;
            }
            ASSERT_EQ(e.getBankList().size(), 2u);
            EXPECT_EQ(e.getBankList()[0], Path("music.bnk"));
            EXPECT_EQ(e.getBankList()[1], Path("sfx.bnk"));
        });
    }

    std::vector<Case> soundCases()
    {
        std::vector<Case> cases;
        Bytes banks = Bytes().u(2);
        appendBytes(banks, pathBytes("music.bnk"));
        appendBytes(banks, pathBytes("sfx.bnk"));

        cases.push_back(make<EventLoadWwiseBank>(false, false, false, Bytes().u(0), banks,
                                                 expectBankList<EventLoadWwiseBank>()));
        cases.push_back(make<EventUnloadWwiseBank>(false, false, false, Bytes().u(0), banks,
                                                   expectBankList<EventUnloadWwiseBank>()));
        cases.push_back(make<EventSetWwiseState>(false, false, false, Bytes().u(kNone).u(kNone),
                                                 Bytes().id("Music_State").id("Boss"),
                                                 as<EventSetWwiseState>([](const EventSetWwiseState& e, bool s) {
                                                     EXPECT_EQ(e.getStateGroupGUID(), s ? StringID("Music_State") : StringID());
                                                     EXPECT_EQ(e.getStateGUID(), s ? StringID("Boss") : StringID());
                                                 })));
        cases.push_back(make<EventSetWwiseSwitch>(false, false, false, Bytes().u(kNone).u(kNone),
                                                  Bytes().id("Surface").id("Wood"),
                                                  as<EventSetWwiseSwitch>([](const EventSetWwiseSwitch& e, bool s) {
                                                      EXPECT_EQ(e.getSwitchGroupGUID(), s ? StringID("Surface") : StringID());
                                                      EXPECT_EQ(e.getSwitchGUID(), s ? StringID("Wood") : StringID());
                                                  })));

        // Metronome 1, on the custom cue "Drop": the cue id follows playAt.
        Bytes metronomed = Bytes().i(1).i(5).id("Drop").u(kNone);
        appendBytes(metronomed, sampleObjectPath());
        cases.push_back(make<SendMetronomedEvent>(false, false, false, metronomedDefaults(), metronomed,
                                                  as<SendMetronomedEvent>([](const SendMetronomedEvent& e, bool s) {
                                                      EXPECT_EQ(e.getMetronomeID(), s ? MetronomeType(1) : METRONOME_NONE);
                                                      EXPECT_EQ(e.getPlayAt(), s ? SendMetronomedEvent::PlayAt_CustomCue
                                                                                 : SendMetronomedEvent::PlayAt_Immediate);
                                                      EXPECT_EQ(e.getPlayAtCue(), s ? StringID("Drop") : StringID());
                                                      EXPECT_EQ(e.getOnPlayEvent(), nullptr);
                                                      expectSampleObjectPath(e.getOnPlayEventObjectPath(), s);
                                                  })));

        // The metronomed part first (next beat: no cue), then the sound-engine event and the flag.
        Bytes playDefaults = metronomedDefaults();
        playDefaults.u(kNone).flag(false);
        Bytes play = Bytes().i(2).i(3).u(kNone);
        appendBytes(play, sampleObjectPath()).id("Play_Jump").flag(true);
        cases.push_back(make<EventPlayWwiseEvent>(false, false, false, playDefaults, play,
                                                  as<EventPlayWwiseEvent>([](const EventPlayWwiseEvent& e, bool s) {
                                                      EXPECT_EQ(e.getMetronomeID(), s ? MetronomeType(2) : METRONOME_NONE);
                                                      EXPECT_EQ(e.getPlayAt(), s ? SendMetronomedEvent::PlayAt_NextBeat
                                                                                 : SendMetronomedEvent::PlayAt_Immediate);
                                                      EXPECT_EQ(e.getPlayAtCue(), StringID());
                                                      EXPECT_EQ(e.getOnPlayEvent(), nullptr);
                                                      expectSampleObjectPath(e.getOnPlayEventObjectPath(), s);
                                                      EXPECT_EQ(e.getEventGUID(), s ? StringID("Play_Jump") : StringID());
                                                      EXPECT_EQ(e.stopOnDestroy(), s);
                                                  })));

        cases.push_back(make<EventSetWwiseAuxBusEffect>(
            false, false, false, Bytes().u(kNone).u(kNone).i(0), Bytes().id("Reverb_Bus").id("Cathedral").i(3),
            as<EventSetWwiseAuxBusEffect>([](const EventSetWwiseAuxBusEffect& e, bool s) {
                EXPECT_EQ(e.getBusGUID(), s ? StringID("Reverb_Bus") : StringID());
                EXPECT_EQ(e.getEffectGUID(), s ? StringID("Cathedral") : StringID());
                EXPECT_EQ(e.getBusSlotID(), s ? AudioBusSlotID_3 : AudioBusSlotID_0);
            })));
        cases.push_back(make<EventResetWwiseAuxBusEffect>(
            false, false, false, Bytes().u(kNone).i(0), Bytes().id("Reverb_Bus").i(2),
            as<EventResetWwiseAuxBusEffect>([](const EventResetWwiseAuxBusEffect& e, bool s) {
                EXPECT_EQ(e.getBusGUID(), s ? StringID("Reverb_Bus") : StringID());
                EXPECT_EQ(e.getBusSlotID(), s ? AudioBusSlotID_2 : AudioBusSlotID_0);
            })));
        cases.push_back(make<EventMusicCustomCue>(false, false, false, Bytes().i(4).u(kNone), Bytes().i(0).id("Chorus"),
                                                  as<EventMusicCustomCue>([](const EventMusicCustomCue& e, bool s) {
                                                      EXPECT_EQ(e.getMetronomeID(), s ? METRONOME_0 : METRONOME_NONE);
                                                      EXPECT_EQ(e.getCue(), s ? StringID("Chorus") : StringID());
                                                  })));
        cases.push_back(plain<EventHeadphonesPlugged>());
        cases.push_back(plain<EventHeadphonesUnplugged>());
        return cases;
    }

    const CaseRegistration s_soundCases(&soundCases);

    // An event with a payload that counts its live objects.

    uint32_t countedValue(const SendMetronomedEvent& e)
    {
        const Event* held = e.getOnPlayEvent();
        const EventPayload* counted = held != nullptr ? held->DynamicCast<EventPayload>(EventPayload::GetClassCRCStatic()) : nullptr;
        return counted != nullptr ? counted->m_value : kNone;
    }

    TEST(SoundEvents, RegistrationEntersTheElevenClassesInTheirOrder)
    {
        ObjectFactory factory(String8("soundEventsTest"));
        registerAudioEventClasses(factory);
        struct Expected
        {
            const char* name;
            uint32_t size;
        };
        const Expected expected[] = {
            {"EventLoadWwiseBank", sizeof(EventLoadWwiseBank)},
            {"EventUnloadWwiseBank", sizeof(EventUnloadWwiseBank)},
            {"EventSetWwiseState", sizeof(EventSetWwiseState)},
            {"EventSetWwiseSwitch", sizeof(EventSetWwiseSwitch)},
            {"EventPlayWwiseEvent", sizeof(EventPlayWwiseEvent)},
            {"SendMetronomedEvent", sizeof(SendMetronomedEvent)},
            {"EventSetWwiseAuxBusEffect", sizeof(EventSetWwiseAuxBusEffect)},
            {"EventResetWwiseAuxBusEffect", sizeof(EventResetWwiseAuxBusEffect)},
            {"EventMusicCustomCue", sizeof(EventMusicCustomCue)},
            {"EventHeadphonesPlugged", sizeof(EventHeadphonesPlugged)},
            {"EventHeadphonesUnplugged", sizeof(EventHeadphonesUnplugged)},
        };
        const ObjectFactory::ClassVector& classes = factory.getClasses();
        ASSERT_EQ(classes.size(), std::size(expected));
        for (uint32_t i = 0; i < std::size(expected); ++i)
        {
            SCOPED_TRACE(expected[i].name);
            const ObjectFactory::ClassInfo& info = classes[i];
            EXPECT_STREQ(info.className, expected[i].name);
            EXPECT_EQ(info.classCRC, StrToCRC(expected[i].name));
            EXPECT_EQ(info.alignment, 8u);
            EXPECT_EQ(info.size, expected[i].size);
            EXPECT_TRUE(info.isClassCRCFunction(Event::GetClassCRCStatic()));
            Event* created = factory.CreateObject<Event>(info.classCRC);
            ASSERT_NE(created, nullptr);
            EXPECT_EQ(created->GetObjectClassCRC(), info.classCRC);
            delete created;
        }
    }

    TEST(SoundEvents, PlayEventIsASendMetronomedEventAndAnEvent)
    {
        EventPlayWwiseEvent play;
        const uint32_t chain[] = {EventPlayWwiseEvent::GetClassCRCStatic(), SendMetronomedEvent::GetClassCRCStatic(),
                                  Event::GetClassCRCStatic()};
        for (uint32_t id : chain)
        {
            EXPECT_TRUE(play.IsClassCRC(id));
            EXPECT_TRUE(EventPlayWwiseEvent::IsClassCRCStatic(id));
        }
        EXPECT_NE(play.DynamicCast<SendMetronomedEvent>(SendMetronomedEvent::GetClassCRCStatic()), nullptr);
        EXPECT_TRUE(play.IsClassName(SendMetronomedEvent::GetClassNameStatic()));
        EXPECT_TRUE(play.IsClassNameNoCase("sendmetronomedevent"));

        // Not the other way round, and no sibling.
        SendMetronomedEvent send;
        EXPECT_FALSE(send.IsClassCRC(EventPlayWwiseEvent::GetClassCRCStatic()));
        EXPECT_FALSE(SendMetronomedEvent::IsClassCRCStatic(EventPlayWwiseEvent::GetClassCRCStatic()));
        EXPECT_FALSE(play.IsClassCRC(EventMusicCustomCue::GetClassCRCStatic()));

        // Both build their metronomed part with the same defaults; the constructor stores its values.
        EXPECT_EQ(play.getMetronomeID(), METRONOME_NONE);
        EXPECT_EQ(play.getPlayAt(), SendMetronomedEvent::PlayAt_Immediate);
        const SendMetronomedEvent built(MetronomeType(2), SendMetronomedEvent::PlayAt_ExitCue, StringID("Outro"));
        EXPECT_EQ(built.getMetronomeID(), MetronomeType(2));
        EXPECT_EQ(built.getPlayAt(), SendMetronomedEvent::PlayAt_ExitCue);
        EXPECT_EQ(built.getPlayAtCue(), StringID("Outro"));
    }

    TEST(SoundEvents, PlayAtCueIsInTheDataOnlyForTheCustomCue)
    {
        for (int32_t playAt = 0; playAt <= 8; ++playAt)
        {
            SCOPED_TRACE(playAt);
            const bool hasCue = playAt == SendMetronomedEvent::PlayAt_CustomCue;
            Bytes expected = Bytes().i(0).i(playAt);
            if (hasCue)
                expected.id("Drop");
            expected.u(kNone);
            appendBytes(expected, emptyObjectPath());

            // Written: the cue set in code is left out unless playAt asks for it.
            SendMetronomedEvent out(METRONOME_0, static_cast<SendMetronomedEvent::PlayAt>(playAt),
                                    StringID("Drop"));
            EXPECT_EQ(write(out, 0), expected.b);

            // Read: the stream without the cue reads whole, and the cue stays invalid.
            SendMetronomedEvent in;
            ASSERT_TRUE(read(expected.b, in, 0));
            EXPECT_EQ(static_cast<int32_t>(in.getPlayAt()), playAt);
            EXPECT_EQ(in.getPlayAtCue(), hasCue ? StringID("Drop") : StringID());
            EXPECT_EQ(in.getMetronomeID(), METRONOME_0);
        }
    }

    TEST(SoundEvents, EnumerationsKeepValuesOutsideTheirNamesFromData)
    {
        // The adapter decides what a metronome 3 or a slot 9 means; reading keeps them.
        EventMusicCustomCue cue;
        ASSERT_TRUE(read(Bytes().i(3).id("Cue").b, cue, 0));
        EXPECT_EQ(static_cast<uint32_t>(cue.getMetronomeID()), 3u);
        EventResetWwiseAuxBusEffect reset;
        ASSERT_TRUE(read(Bytes().id("Bus").i(9).b, reset, 0));
        EXPECT_EQ(static_cast<uint32_t>(reset.getBusSlotID()), 9u);
        EXPECT_EQ(write(reset, 0), Bytes().id("Bus").i(9).b);
    }

    TEST(SoundEvents, MusicCueSettersStoreTheirValues)
    {
        EventMusicCustomCue cue;
        cue.setCue(StringID("Bridge"));
        cue.setMetronomeID(MetronomeType(1));
        EXPECT_EQ(cue.getCue(), StringID("Bridge"));
        EXPECT_EQ(cue.getMetronomeID(), MetronomeType(1));
        EXPECT_EQ(write(cue, 0), Bytes().i(1).id("Bridge").b);
    }

    TEST(SoundEvents, AuxBusEffectCopiesByValue)
    {
        EventSetWwiseAuxBusEffect effect;
        ASSERT_TRUE(read(withSender(Bytes().id("Reverb_Bus").id("Cathedral").i(1)), effect, kLoad));
        std::vector<EventSetWwiseAuxBusEffect> list;
        list.push_back(effect);
        list.push_back(list[0]);
        EventSetWwiseAuxBusEffect assigned;
        assigned = effect;
        for (const EventSetWwiseAuxBusEffect* copy : {&list[0], &list[1], &assigned})
        {
            EXPECT_EQ(copy->getSender().getValue(), kSender);
            EXPECT_EQ(copy->getBusGUID(), StringID("Reverb_Bus"));
            EXPECT_EQ(copy->getEffectGUID(), StringID("Cathedral"));
            EXPECT_EQ(copy->getBusSlotID(), AudioBusSlotID_1);
        }
    }

    class SoundEventsOwnershipTest : public ::testing::Test
    {
    protected:
        void SetUp() override { EventPayload::s_live = 0; }
        void TearDown() override { EXPECT_EQ(EventPayload::s_live, 0) << "events leaked or deleted twice"; }
    };

    TEST_F(SoundEventsOwnershipTest, SetOnPlayEventStoresADistinctCloneAndReplacesOrClears)
    {
        {
            SendMetronomedEvent send;
            EventPayload source(7);
            source.setSender(ObjectRef(kSender));
            send.setOnPlayEvent(&source);
            ASSERT_NE(send.getOnPlayEvent(), nullptr);
            EXPECT_NE(send.getOnPlayEvent(), &source);
            EXPECT_EQ(send.getOnPlayEvent()->GetObjectClassCRC(), EventPayload::GetClassCRCStatic());
            EXPECT_EQ(send.getOnPlayEvent()->getSender().getValue(), kSender);
            source.m_value = 8;
            EXPECT_EQ(countedValue(send), 7u);
            EXPECT_EQ(EventPayload::s_live, 2);

            // A new source replaces the clone; the one held before is deleted.
            send.setOnPlayEvent(&source);
            EXPECT_EQ(countedValue(send), 8u);
            EXPECT_EQ(EventPayload::s_live, 2);

            // Its own event as the source: still a valid copy.
            send.setOnPlayEvent(send.getOnPlayEvent());
            EXPECT_EQ(countedValue(send), 8u);
            EXPECT_EQ(EventPayload::s_live, 2);

            send.setOnPlayEvent(nullptr);
            EXPECT_EQ(send.getOnPlayEvent(), nullptr);
            EXPECT_EQ(EventPayload::s_live, 1);

            // The event deletes the one it holds when it goes.
            send.setOnPlayEvent(&source);
        }
    }

    TEST_F(SoundEventsOwnershipTest, CopiesCloneTheOnPlayEvent)
    {
        EventPayload source(5);
        EventPlayWwiseEvent original;
        original.setOnPlayEvent(&source);
        {
            const EventPlayWwiseEvent copy(original);
            ASSERT_NE(copy.getOnPlayEvent(), nullptr);
            EXPECT_NE(copy.getOnPlayEvent(), original.getOnPlayEvent());
            EXPECT_EQ(countedValue(copy), 5u);

            SendMetronomedEvent assigned;
            assigned.setOnPlayEvent(&source);
            assigned = copy;
            EXPECT_NE(assigned.getOnPlayEvent(), copy.getOnPlayEvent());
            EXPECT_EQ(countedValue(assigned), 5u);
            assigned = assigned;
            EXPECT_EQ(countedValue(assigned), 5u);
            EXPECT_EQ(EventPayload::s_live, 4);
        }
        EXPECT_EQ(EventPayload::s_live, 2);
        original.setOnPlayEvent(nullptr);
    }

    // Reading the onPlayEvent needs the game interface's "Event" factory.
    class SoundEventsInDataTest : public SoundEventsOwnershipTest
    {
    protected:
        void SetUp() override
        {
            SoundEventsOwnershipTest::SetUp();
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setGameInterface(&m_gameInterface);
            m_gameInterface.registerEventClasses();
            m_gameInterface.getEventFactory()->RegisterObject<EventPayload>(EventPayload::GetClassCRCStatic());
        }
        void TearDown() override
        {
            m_singletons.setGameInterface(nullptr);
            SoundEventsOwnershipTest::TearDown();
        }

        Singletons m_singletons;
        GameInterface m_gameInterface;
    };

    TEST_F(SoundEventsInDataTest, OnPlayEventIsWrittenWithItsClassAndReadBackAsThatClass)
    {
        EventMusicCustomCue cue;
        cue.setSender(ObjectRef(kActivator));
        cue.setMetronomeID(MetronomeType(2));
        cue.setCue(StringID("Verse"));
        EventPlayWwiseEvent out;
        out.setSender(ObjectRef(kSender));
        out.setOnPlayEvent(&cue);

        Bytes expected = Bytes().u(kSender).i(4).i(0);
        expected.u(EventMusicCustomCue::GetClassCRCStatic()).u(kActivator).i(2).id("Verse");
        appendBytes(expected, emptyObjectPath()).u(kNone).flag(false);
        const std::vector<unsigned char> bytes = write(out, kSave);
        EXPECT_EQ(bytes, expected.b);

        EventPlayWwiseEvent in;
        ASSERT_TRUE(read(bytes, in, kLoad));
        ASSERT_NE(in.getOnPlayEvent(), nullptr);
        const EventMusicCustomCue* readCue =
            in.getOnPlayEvent()->DynamicCast<EventMusicCustomCue>(EventMusicCustomCue::GetClassCRCStatic());
        ASSERT_NE(readCue, nullptr);
        EXPECT_EQ(readCue->getSender().getValue(), kActivator);
        EXPECT_EQ(readCue->getMetronomeID(), MetronomeType(2));
        EXPECT_EQ(readCue->getCue(), StringID("Verse"));

        // A metronomed request inside another keeps its own onPlayEvent, of its own class.
        SendMetronomedEvent outer;
        outer.setOnPlayEvent(&in);
        SendMetronomedEvent outerIn;
        ASSERT_TRUE(read(write(outer, kSave), outerIn, kLoad));
        const Event* inner = outerIn.getOnPlayEvent();
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->GetObjectClassCRC(), EventPlayWwiseEvent::GetClassCRCStatic());
        const Event* innermost = static_cast<const SendMetronomedEvent*>(inner)->getOnPlayEvent();
        ASSERT_NE(innermost, nullptr);
        EXPECT_EQ(innermost->GetObjectClassCRC(), EventMusicCustomCue::GetClassCRCStatic());
    }

    TEST_F(SoundEventsInDataTest, ReadingReplacesOrClearsTheHeldOnPlayEvent)
    {
        EventPayload counted(3);
        SendMetronomedEvent source;
        source.setOnPlayEvent(&counted);
        const std::vector<unsigned char> withCounted = write(source, kSave);
        SendMetronomedEvent empty;
        const std::vector<unsigned char> withNone = write(empty, kSave);

        // Another class held: replaced by the one in the data.
        SendMetronomedEvent target;
        EventMusicCustomCue cue;
        target.setOnPlayEvent(&cue);
        ASSERT_TRUE(read(withCounted, target, kLoad));
        EXPECT_EQ(countedValue(target), 3u);
        EXPECT_EQ(EventPayload::s_live, 3);

        // No event in the data: the held one goes.
        ASSERT_TRUE(read(withNone, target, kLoad));
        EXPECT_EQ(target.getOnPlayEvent(), nullptr);
        EXPECT_EQ(EventPayload::s_live, 2);
        source.setOnPlayEvent(nullptr);
    }

    TEST_F(SoundEventsInDataTest, UnknownOnPlayEventClassFailsTheReadWithoutAnEvent)
    {
        struct Case
        {
            const char* name;
            uint32_t classCRC;
        };
        const Case cases[] = {
            {"class nobody registered", StrToCRC("EventNobodySends")},
            {"class of another tree", StrToCRC("ObjectPath")},
            {"arbitrary id", 0x12345678u},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Bytes bytes = Bytes().u(0).i(1).i(0).u(c.classCRC).u(0).u(77);
            appendBytes(bytes, emptyObjectPath());

            SendMetronomedEvent fresh;
            EXPECT_FALSE(read(bytes.b, fresh, kLoad));
            EXPECT_EQ(fresh.getOnPlayEvent(), nullptr);

            // What was held stays, neither leaked nor deleted.
            SendMetronomedEvent holding;
            EventPayload counted(4);
            holding.setOnPlayEvent(&counted);
            EXPECT_FALSE(read(bytes.b, holding, kLoad));
            EXPECT_EQ(countedValue(holding), 4u);
        }
    }

    TEST_F(SoundEventsInDataTest, EveryCutOfAStreamIsRefused)
    {
        EventPayload counted(9);
        EventPlayWwiseEvent out;
        out.setOnPlayEvent(&counted);
        const std::vector<unsigned char> whole = write(out, kSave);
        EXPECT_EQ(EventPayload::s_live, 2);
        for (size_t length = 0; length < whole.size(); ++length)
        {
            SCOPED_TRACE(length);
            const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EventPlayWwiseEvent in;
            EXPECT_FALSE(read(cut, in, kLoad));
        }
        EXPECT_EQ(EventPayload::s_live, 2);

        // A bank count far beyond the bytes that follow is refused before anything is made.
        Bytes banks = Bytes().u(0).u(100000);
        appendBytes(banks, pathBytes("music.bnk"));
        EventLoadWwiseBank load;
        EXPECT_FALSE(read(banks.b, load, kLoad));
        out.setOnPlayEvent(nullptr);
    }

    TEST(SoundEvents, WithoutAnEventFactoryAStoredOnPlayEventFailsTheReadCleanly)
    {
        // No game interface: no class can be made from the data.
        ASSERT_EQ(getEventFactory(), nullptr);
        Bytes bytes = Bytes().u(0).i(4).i(0).u(EventMusicCustomCue::GetClassCRCStatic()).u(0).i(0).id("Cue");
        appendBytes(bytes, emptyObjectPath());
        SendMetronomedEvent in;
        EXPECT_FALSE(read(bytes.b, in, kLoad));
        EXPECT_EQ(in.getOnPlayEvent(), nullptr);
    }
}
