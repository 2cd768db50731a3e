#include "core/object/LinkManager.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/Event.h"
#include "gameplay/LinkComponent.h"
#include "world/Actor.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldManager.h"
#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
    using namespace TYG;

    std::string& received()
    {
        static std::string text;
        return text;
    }

    // Notes its name for every event it gets; may run an extra step on receipt.
    class RecordingActor : public Actor
    {
    public:
        void onEvent(Event* /*event*/) override
        {
            received() += getUserFriendly().cStr();
            received() += ' ';
            if (m_onReceive)
                m_onReceive();
        }
        std::function<void()> m_onReceive;
    };

    ChildEntry makeEntry(const char* path, std::initializer_list<TagValue> tags = {})
    {
        ChildEntry entry;
        entry.setPath(ObjectPath(String8(path)));
        for (const TagValue& tag : tags)
            entry.addTagValue(tag);
        return entry;
    }

    // level.isc holds the owner, "a", "tagged" and the group whose sub-scene holds "b". The
    // scenes own their objects.
    class LinkComponentTest : public test::WorldTest
    {
    protected:
        void SetUp() override
        {
            top.setPath(Path("world/level.isc"));
            owner = make("owner");
            a = make("a");
            b = make("b");
            tagged = make("tagged");
            group = new SubSceneActor;
            group->setUserFriendly(String8("group"));
            top.registerPickable(owner);
            top.registerPickable(a);
            top.registerPickable(tagged);
            top.registerPickable(group);
            group->setSubScene(&groupScene);
            groupScene.registerPickable(b);
            link.SetActor(owner);
            // Absolute paths resolve through the loaded worlds.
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

        // a, a missing child, b through the sub-scene, b again by absolute path, a tagged child.
        void linkAll()
        {
            link.addChild(ObjectPath(String8("a")));
            link.addChild(ObjectPath(String8("missing")));
            link.addChild(ObjectPath(String8("group|b")));
            ObjectPath absolute;
            ASSERT_TRUE(buildAbsoluteObjectPath(b, absolute));
            absolute.invalidateCache();
            link.addChild(absolute);
            ChildEntry* entry = link.addChild(ObjectPath(String8("tagged")));
            ASSERT_NE(entry, nullptr);
            entry->addTagValue(TagValue{StringID("delay"), String8("0.5")});
        }

        WorldManager manager;
        World world;
        // Destroyed in reverse: top (deleting the group, which unlinks groupScene) goes first.
        Scene groupScene;
        Scene top;
        SubSceneActor* group = nullptr;
        RecordingActor* owner = nullptr;
        RecordingActor* a = nullptr;
        RecordingActor* b = nullptr;
        RecordingActor* tagged = nullptr;
        LinkComponent link;
    };

    TEST_F(LinkComponentTest, SendsToResolvedChildrenOnly)
    {
        linkAll();
        struct Case
        {
            bool onlyUntagged;
            RecordingActor* sender;
            const char* expected;
        };
        const Case cases[] = {
            {false, nullptr, "a b b tagged "},
            {true, nullptr, "a b b "},
            // The child that sent the event never gets it back.
            {false, a, "b b tagged "},
            {false, b, "a tagged "},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expected);
            received().clear();
            Event event;
            if (c.sender != nullptr)
                event.setSender(c.sender->getRef());
            link.sendEventToChildren(&event, c.onlyUntagged);
            EXPECT_EQ(received(), c.expected);
        }

        // Without an event, nothing is sent.
        received().clear();
        link.sendEventToChildren(nullptr, false);
        EXPECT_EQ(received(), "");
    }

    TEST_F(LinkComponentTest, TaggedSendReachesTaggedChildrenEvenTheSender)
    {
        linkAll();
        Event event;
        event.setSender(tagged->getRef());
        link.sendEventToTaggedChildren(&event, StringID("delay"));
        EXPECT_EQ(received(), "tagged ");

        received().clear();
        link.sendEventToTaggedChildren(&event, StringID("other"));
        EXPECT_EQ(received(), "");
    }

    TEST_F(LinkComponentTest, ChildrenLinkedWhileSendingAreVisited)
    {
        // Every receipt of "a" grows the list, forcing it to reallocate under the loop.
        link.addChild(ObjectPath(String8("a")));
        int added = 0;
        a->m_onReceive = [&] {
            if (added++ < 8)
                link.addChild(ObjectPath(String8(added == 8 ? "group|b" : "a")));
        };
        Event event;
        link.sendEventToChildren(&event, false);
        EXPECT_EQ(received(), "a a a a a a a a b ");
        EXPECT_EQ(link.getChildren().size(), 9u);
        EXPECT_TRUE(link.getChildren()[8].isRuntime());
    }

    TEST_F(LinkComponentTest, AddChildForAnObjectBuildsItsPath)
    {
        ChildEntry* entry = link.addChild(static_cast<const BaseObject*>(b));
        ASSERT_NE(entry, nullptr);
        std::string text;
        entry->getPath().toString(text);
        EXPECT_EQ(text, "group|b");
        EXPECT_FALSE(entry->getPath().getIsAbsolute());
        EXPECT_EQ(link.addChild(static_cast<const BaseObject*>(nullptr)), nullptr);

        // An object outside the owner's world gets an absolute path.
        RecordingActor loose;
        loose.setUserFriendly(String8("loose"));
        ChildEntry* looseEntry = link.addChild(static_cast<const BaseObject*>(&loose));
        ASSERT_NE(looseEntry, nullptr);
        EXPECT_TRUE(looseEntry->getPath().getIsAbsolute());
        EXPECT_TRUE(looseEntry->isRuntime());

        // Tag lookups by path answer from the first entry with that path.
        link.addChild(ObjectPath(String8("a")))->addTagValue(TagValue{StringID("speed"), String8("2.5")});
        float speed = 0.0f;
        EXPECT_TRUE(link.getTagValue(ObjectPath(String8("a")), StringID("speed"), speed));
        EXPECT_FLOAT_EQ(speed, 2.5f);
        EXPECT_FALSE(link.getTagValue(ObjectPath(String8("tagged")), StringID("speed"), speed));
    }

    TEST_F(LinkComponentTest, SceneActivationRecordsLinksOnce)
    {
        const bool ownsLinkManager = LinkManager::get() == nullptr;
        LinkManager* links = LinkManager::create();
        ASSERT_NE(links, nullptr);
        linkAll();

        link.onSceneActive();
        link.onSceneActive();
        const ObjectRefLinkTable::RefList* children = links->getChildren(owner->getRef());
        ASSERT_NE(children, nullptr);
        // a, b twice (listed twice), tagged; the missing child is skipped.
        EXPECT_EQ(children->size(), 4u);
        EXPECT_NE(links->getParents(a->getRef()), nullptr);

        link.onSceneInactive();
        const ObjectRefLinkTable::RefList* after = links->getChildren(owner->getRef());
        EXPECT_TRUE(after == nullptr || after->size() == 0);
        if (ownsLinkManager)
            LinkManager::destroy();
    }

    TEST(ChildEntryTags, QueriesReadTheFirstMatchingPair)
    {
        ChildEntry entry = makeEntry("x", {{StringID("num"), String8("12")},
                                           {StringID("num"), String8("99")},
                                           {StringID("flag"), String8("TRUE")},
                                           {StringID("off"), String8("false")},
                                           {StringID("yes"), String8("yes")},
                                           {StringID("one"), String8("1")},
                                           {StringID("text"), String8("abc")},
                                           {StringID("empty"), String8("")}});
        EXPECT_TRUE(entry.hasTag(StringID("num")));
        EXPECT_FALSE(entry.hasTag(StringID("none")));

        int32_t i = -1;
        EXPECT_TRUE(entry.getTagValue(StringID("num"), i));
        EXPECT_EQ(i, 12);
        uint32_t u = 0;
        EXPECT_TRUE(entry.getTagValue(StringID("num"), u));
        EXPECT_EQ(u, 12u);
        float f = 0.0f;
        EXPECT_TRUE(entry.getTagValue(StringID("num"), f));
        EXPECT_EQ(f, 12.0f);
        StringID id;
        EXPECT_TRUE(entry.getTagValue(StringID("text"), id));
        EXPECT_EQ(id, StringID("ABC"));

        struct BoolCase
        {
            const char* tag;
            bool result;
            bool out;  // starts as the opposite of the expected value where one is read
        };
        const BoolCase bools[] = {
            {"flag", true, true}, {"off", true, false}, {"yes", false, true},
            {"one", false, true}, {"none", false, true}, {"empty", false, true},
        };
        for (const BoolCase& c : bools)
        {
            SCOPED_TRACE(c.tag);
            bool out = c.result ? !c.out : true;
            EXPECT_EQ(entry.getTagValue(StringID(c.tag), out), c.result);
            EXPECT_EQ(out, c.out);
        }

        // A missing tag leaves every kind of output untouched.
        i = 7;
        f = 7.0f;
        EXPECT_FALSE(entry.getTagValue(StringID("none"), i));
        EXPECT_FALSE(entry.getTagValue(StringID("none"), f));
        EXPECT_EQ(i, 7);
        EXPECT_EQ(f, 7.0f);
    }

    TEST(LinkComponentData, ChildrenRoundTripOnlyInFullPasses)
    {
        LinkComponent link;
        ObjectPath absolute(String8("world/level.isc|group|b"));
        absolute.setIsAbsolute(true);
        link.addChild(ObjectPath(String8("..|a")))->addTagValue(TagValue{StringID("delay"), String8("1.5")});
        link.addChild(absolute);

        const std::vector<unsigned char> bytes = test::writeBinary(link, 0x80);
        LinkComponent back;
        ASSERT_TRUE(test::readBinary(bytes, back, 0x40));
        ASSERT_EQ(back.getChildren().size(), 2u);
        EXPECT_EQ(back.getChildren()[0].getPath(), link.getChildren()[0].getPath());
        EXPECT_EQ(back.getChildren()[1].getPath(), absolute);
        EXPECT_TRUE(back.getChildren()[1].getPath().getIsAbsolute());
        float delay = 0.0f;
        EXPECT_TRUE(back.getChildren()[0].getTagValue(StringID("delay"), delay));
        EXPECT_FLOAT_EQ(delay, 1.5f);
        // The run-time mark is never written.
        EXPECT_FALSE(back.getChildren()[0].isRuntime());
        EXPECT_EQ(test::writeBinary(back, 0x80), bytes);

        // Checkpoint and partial passes leave the list out.
        LinkComponent empty;
        for (uint32_t flags : {0x08u, 0x80u | 0x800u, 0x40u | 0x1000u})
        {
            SCOPED_TRACE(flags);
            EXPECT_EQ(test::writeBinary(link, flags), test::writeBinary(empty, flags));
        }

        // A count larger than the stream is refused, not read past.
        std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);
        LinkComponent broken;
        EXPECT_FALSE(test::readBinary(cut, broken, 0x40));
    }

    TEST(LinkComponentData, TemplateCarriesTheTransferFlag)
    {
        for (bool transfer : {true, false})
        {
            SCOPED_TRACE(transfer);
            LinkComponent_Template linkTemplate;
            EXPECT_FALSE(linkTemplate.isTransferEventsToChildren());
            linkTemplate.setTransferEventsToChildren(transfer);
            LinkComponent_Template back;
            back.setTransferEventsToChildren(!transfer);
            ASSERT_TRUE(test::readBinary(test::writeBinary(linkTemplate, 0x80), back, 0x40));
            EXPECT_EQ(back.isTransferEventsToChildren(), transfer);
        }
        LinkComponent_Template linkTemplate;
        EXPECT_EQ(linkTemplate.getComponentClassCRC(), LinkComponent::GetClassCRCStatic());
        ActorComponent* component = linkTemplate.createComponent();
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->GetObjectClassCRC(), LinkComponent::GetClassCRCStatic());
        EXPECT_FALSE(component->needsUpdate() || component->needsDraw() || component->needsDraw2D());
        delete component;
    }
}
