#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/Event.h"
#include "files/path/Path.h"
#include "gameplay/LinkComponent.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TYG::test::LinkComponentTest
{
    // An actor loaded from a template holding one link component that passes events on; it
    // counts the events that reach it.
    class CountingActor : public Actor
    {
    public:
        Actor_Template* requestTemplate(const Path&) override { return m_template; }
        void onEvent(Event* event) override
        {
            ++m_received;
            if (m_onReceive)
                m_onReceive(event);
            Actor::onEvent(event);
        }
        std::function<void(Event*)> m_onReceive;
        Actor_Template* m_template = nullptr;
        uint32_t m_received = 0;
    };

    class LinkChainTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto* link = new LinkComponent_Template;
            link->setTransferEventsToChildren(true);
            m_template.getComponents().push_back(link);
            m_quietTemplate.getComponents().push_back(new LinkComponent_Template);
            freshScene();
        }

        void freshScene()
        {
            actors.clear();
            scene = std::make_unique<Scene>();
            scene->setPath(Path("world/chain.isc"));
        }

        // transfer: whether the actor passes every event on to its children.
        CountingActor* make(const std::string& name, bool transfer = true)
        {
            auto* actor = new CountingActor;
            actor->setUserFriendly(String8(name.c_str()));
            actor->m_template = transfer ? &m_template : &m_quietTemplate;
            actor->setTemplatePath(Path("world/actors/chain.act"));
            scene->registerPickable(actor);
            actor->onLoaded(1);
            actors[name] = actor;
            return actor;
        }

        LinkComponent* linkOf(const std::string& name) { return actors.at(name)->GetComponent<LinkComponent>(); }

        std::unique_ptr<IdServer> idServer = std::make_unique<IdServer>();
        Actor_Template m_template;
        Actor_Template m_quietTemplate;
        std::unique_ptr<Scene> scene;  // owns the actors
        std::map<std::string, CountingActor*> actors;
    };

    // Chains that lead back end; fan-in that is not a loop still reaches a child once per path.
    TEST_F(LinkChainTest, PassingEventsOnEndsWhereLinksLeadBack)
    {
        struct Case
        {
            const char* name;
            std::vector<std::pair<const char*, const char*>> links;
            std::map<std::string, uint32_t> received;
        };
        const Case cases[] = {
            {"self", {{"a", "a"}}, {{"a", 1}}},
            {"pair", {{"a", "b"}, {"b", "a"}}, {{"a", 1}, {"b", 1}}},
            {"ring", {{"a", "b"}, {"b", "c"}, {"c", "a"}}, {{"a", 1}, {"b", 1}, {"c", 1}}},
            {"ring with self", {{"a", "b"}, {"b", "b"}, {"b", "a"}}, {{"a", 1}, {"b", 1}}},
            {"chain", {{"a", "b"}, {"b", "c"}}, {{"a", 1}, {"b", 1}, {"c", 1}}},
            {"diamond", {{"a", "b"}, {"a", "c"}, {"b", "c"}}, {{"a", 1}, {"b", 1}, {"c", 2}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            freshScene();
            for (const auto& [name, count] : c.received)
                make(name);
            for (const auto& [from, to] : c.links)
            {
                ASSERT_NE(linkOf(from), nullptr);
                linkOf(from)->addChild(ObjectPath(String8(to)));
            }
            Event event;
            actors.at("a")->onEvent(&event);
            for (const auto& [name, count] : c.received)
                EXPECT_EQ(actors[name]->m_received, count) << name;
            for (const auto& [name, actor] : actors)
                EXPECT_FALSE(linkOf(name)->isPassingOn(&event)) << name;
        }
    }

    // A receiver may send another event back through the same link component while the first
    // is still being passed on: only the same event is held back.
    TEST_F(LinkChainTest, OtherEventsPassWhileOneIsInFlight)
    {
        CountingActor* a = make("a");
        CountingActor* b = make("b");
        linkOf("a")->addChild(ObjectPath(String8("b")));
        linkOf("b")->addChild(ObjectPath(String8("a")));
        Event first;
        Event second;
        b->m_onReceive = [&](Event* event) {
            if (event == &first)
                a->onEvent(&second);
        };
        a->onEvent(&first);
        EXPECT_EQ(a->m_received, 2u);
        EXPECT_EQ(b->m_received, 2u);
    }

    // Without passing on nothing can loop: a component sending through a link to its own actor
    // reaches it once, by either send.
    TEST_F(LinkChainTest, ActorsThatDoNotPassEventsOnStillGetThemFromTheirOwnLinks)
    {
        CountingActor* a = make("a", false);
        CountingActor* b = make("b");
        LinkComponent* link = linkOf("a");
        link->addChild(ObjectPath(String8("a")));
        link->addChild(ObjectPath(String8("b")))->addTagValue(TagValue{StringID("tag"), String8("x")});
        link->addChild(ObjectPath(String8("a")))->addTagValue(TagValue{StringID("tag"), String8("x")});
        linkOf("b")->addChild(ObjectPath(String8("a")));

        Event event;
        link->sendEventToChildren(&event, true);
        EXPECT_EQ(a->m_received, 1u);
        EXPECT_EQ(b->m_received, 0u);
        // b passes it on to a, which is not the sender: a gets it from b and from its own entry.
        link->sendEventToTaggedChildren(&event, StringID("tag"));
        EXPECT_EQ(a->m_received, 3u);
        EXPECT_EQ(b->m_received, 1u);
    }

    TEST_F(LinkChainTest, ComponentsFindObjectsByPathFromTheirActor)
    {
        CountingActor* a = make("a");
        CountingActor* b = make("b");
        const LinkComponent* link = linkOf("a");
        EXPECT_EQ(link->getObjectFromPath(ObjectPath(String8("b"))), b);
        EXPECT_EQ(link->getObjectFromPath(ObjectPath(String8("a"))), a);
        EXPECT_EQ(link->getObjectFromPath(ObjectPath(String8("missing"))), nullptr);
        // A component without an actor has nowhere to start a relative path from.
        LinkComponent loose;
        EXPECT_EQ(loose.getObjectFromPath(ObjectPath(String8("b"))), nullptr);
    }

    TEST(LinkComponentFunctors, MatchByPathAndByTag)
    {
        const ObjectPath path(String8("group|b"));
        ChildEntry entry;
        entry.setPath(ObjectPath(String8("group|b")));
        EXPECT_TRUE(LinkComponent::IsEqualFunctorChildEntryObjectPath(path)(entry));
        entry.setPath(ObjectPath(String8("b")));
        EXPECT_FALSE(LinkComponent::IsEqualFunctorChildEntryObjectPath(path)(entry));

        const TagValue tag{StringID("delay"), String8("2")};
        EXPECT_TRUE(MatchTagValueStringIDFunctor(StringID("delay"))(tag));
        EXPECT_FALSE(MatchTagValueStringIDFunctor(StringID("speed"))(tag));
    }

    // Streams made by the engine's writer: reading, writing and reading again gives the same
    // bytes, and the list comes back entry by entry.
    TEST(LinkComponentData, ChildListsSurviveRoundTrips)
    {
        struct Child
        {
            const char* path;
            bool absolute;
            std::vector<std::pair<const char*, const char*>> tags;
        };
        struct Case
        {
            const char* name;
            std::vector<Child> children;
        };
        const Case cases[] = {
            {"empty", {}},
            {"one plain", {{"a", false, {}}}},
            {"parent and sub-scene",
             {{"..|a", false, {{"delay", "0.5"}}}, {"group|b", false, {{"tag", "door"}, {"Detect", "TRUE"}}}}},
            {"absolute and repeated", {{"world/level.isc|b", true, {{"speed", "-3"}, {"speed", ""}}}, {"a", false, {}}, {"a", false, {}}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            LinkComponent source;
            for (const Child& child : c.children)
            {
                ObjectPath path(String8(child.path));
                path.setIsAbsolute(child.absolute);
                ChildEntry* entry = source.addChild(path);
                ASSERT_NE(entry, nullptr);
                for (const auto& [tag, value] : child.tags)
                    entry->addTagValue(TagValue{StringID(tag), String8(value)});
            }
            const std::vector<unsigned char> bytes = TYG::Test::writeBinary(source, 0x80);
            EXPECT_EQ(TYG::Test::roundTrip<LinkComponent>(bytes), bytes);

            LinkComponent back;
            ASSERT_TRUE(TYG::Test::readBinary(bytes, back, 0x40));
            ASSERT_EQ(back.getChildren().size(), c.children.size());
            for (uint32_t i = 0; i < c.children.size(); ++i)
            {
                const ChildEntry& entry = back.getChildren()[i];
                EXPECT_EQ(entry.getPath(), source.getChildren()[i].getPath());
                EXPECT_EQ(entry.getPath().getIsAbsolute(), c.children[i].absolute);
                EXPECT_FALSE(entry.isRuntime());
                ASSERT_EQ(entry.getTagValueList().size(), c.children[i].tags.size());
                for (uint32_t t = 0; t < c.children[i].tags.size(); ++t)
                {
                    EXPECT_EQ(entry.getTagValueList()[t].tag, StringID(c.children[i].tags[t].first));
                    EXPECT_STREQ(entry.getTagValueList()[t].value.cStr(), c.children[i].tags[t].second);
                }
            }
        }
    }
}
