#include "gameplay/VirtualLinkComponent.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/VirtualLinksManager.h"
#include "ProbeComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::virtual_links_manager_test
{
    namespace
    {
        ActorRef actor(uint32_t n) { return ActorRef(n); }

        std::string names(const VirtualLinksManager::ActorRefList& list)
        {
            std::string text;
            for (const ActorRef& ref : list)
                text += (text.empty() ? "" : " ") + std::to_string(ref.getValue());
            return text;
        }

        /// "<channel>:[receivers]" per channel entry, with the channel shown by the name it was
        /// registered with ("x" or "y"), then "#<registration count>".
        std::string dump(const VirtualLinksManager& manager)
        {
            std::string text;
            for (const char* channel : {"x", "y"})
            {
                if (const VirtualLinksManager::ActorRefList* receivers = manager.getReceivers(StringID(channel)))
                    text += std::string(channel) + ":[" + names(*receivers) + "] ";
            }
            return text + "#" + std::to_string(manager.getRegistrationCount());
        }

        // Register actor n on channel (null: the invalid id) with the roles "r", "e", "re" or
        // "" ; or (unregister set) unregister actor n.
        struct Step
        {
            uint32_t n;
            const char* channel;
            const char* roles;
            bool unregister = false;
        };

        void run(VirtualLinksManager& manager, const std::vector<Step>& steps)
        {
            for (const Step& step : steps)
            {
                if (step.unregister)
                {
                    manager.unregisterLink(actor(step.n));
                    continue;
                }
                const std::string roles = step.roles;
                manager.registerLink(actor(step.n), step.channel ? StringID(step.channel) : StringID::InvalidId,
                                     roles.find('r') != std::string::npos, roles.find('e') != std::string::npos);
            }
        }
    }

    TEST(VirtualLinksManagerTest, RegistrationScripts)
    {
        struct Case
        {
            const char* name;
            std::vector<Step> steps;
            const char* expected;
        };
        const Case cases[] = {
            {"empty", {}, "#0"},
            {"receivers in registration order", {{1, "x", "r"}, {2, "x", "re"}, {3, "y", "r"}}, "x:[1 2] y:[3] #3"},
            {"an emitter only is registered but listed nowhere", {{1, "x", "e"}}, "#1"},
            {"invalid channel ignored", {{1, nullptr, "re"}}, "#0"},
            {"no role ignored", {{1, "x", ""}}, "#0"},
            {"second registration keeps the first channel", {{1, "x", "r"}, {1, "y", "r"}}, "x:[1] #1"},
            {"second registration keeps the first roles", {{1, "x", "e"}, {1, "x", "r"}}, "#1"},
            {"removing the first of three moves the last into its place",
             {{1, "x", "r"}, {2, "x", "r"}, {3, "x", "r"}, {1, "", "", true}}, "x:[3 2] #2"},
            {"the last receiver takes the channel entry with it", {{1, "x", "r"}, {1, "", "", true}}, "#0"},
            {"a channel comes back with its next receiver",
             {{1, "x", "r"}, {1, "", "", true}, {2, "x", "r"}}, "x:[2] #1"},
            {"an emitter's unregistration touches no channel", {{1, "x", "r"}, {2, "x", "e"}, {2, "", "", true}}, "x:[1] #1"},
            {"unknown actor ignored", {{1, "x", "r"}, {9, "", "", true}}, "x:[1] #1"},
            {"double unregistration ignored", {{1, "x", "r"}, {2, "x", "r"}, {1, "", "", true}, {1, "", "", true}},
             "x:[2] #1"},
            {"re-registration after leaving takes the new channel",
             {{1, "x", "r"}, {1, "", "", true}, {1, "y", "r"}}, "y:[1] #1"},
        };
        for (const Case& c : cases)
        {
            VirtualLinksManager manager;
            run(manager, c.steps);
            EXPECT_EQ(dump(manager), c.expected) << c.name;
        }
    }

    TEST(VirtualLinksManagerTest, RegistrationRecordsTheRoles)
    {
        VirtualLinksManager manager;
        run(manager, {{1, "x", "r"}, {2, "x", "e"}, {3, "x", "re"}});
        struct Case
        {
            uint32_t n;
            bool receiver;
            bool emitter;
        };
        for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}})
        {
            const VirtualLinksManager::VirtualLinkRegister* reg = manager.getRegistration(actor(c.n));
            ASSERT_NE(reg, nullptr) << c.n;
            EXPECT_EQ(reg->m_actor, actor(c.n));
            EXPECT_EQ(reg->m_channel, StringID("x"));
            EXPECT_EQ(reg->isReceiver(), c.receiver) << c.n;
            EXPECT_EQ(reg->isEmitter(), c.emitter) << c.n;
        }
        EXPECT_EQ(manager.getRegistration(actor(4)), nullptr);
    }

    TEST(VirtualLinksManagerTest, LinkedActorsLeaveOutTheExcludedOne)
    {
        VirtualLinksManager manager;
        run(manager, {{1, "x", "re"}, {2, "x", "r"}, {3, "x", "e"}, {4, "x", "r"}, {5, "y", "r"}});
        struct Case
        {
            const char* channel;
            uint32_t excluded;  // 0: invalid
            const char* expected;
        };
        const Case cases[] = {
            {"x", 0, "1 2 4"},  // the asker itself is listed when it receives
            {"x", 1, "2 4"},
            {"x", 3, "1 2 4"},  // an emitter that does not receive is in no list anyway
            {"x", 4, "1 2"},
            {"y", 5, ""},
            {"z", 0, ""},
        };
        for (const Case& c : cases)
        {
            VirtualLinksManager::ActorRefList out;
            out.push_back(actor(99));  // stale content is cleared
            manager.getLinkedActors(StringID(c.channel), ObjectRef(c.excluded), out);
            EXPECT_EQ(names(out), c.expected) << c.channel << " without " << c.excluded;
        }
    }

    TEST(VirtualLinksManagerTest, EachNewManagerIsTheInstanceUntilItGoes)
    {
        EXPECT_EQ(TemplateSingleton<VirtualLinksManager>::getptr(), nullptr);
        auto* first = new VirtualLinksManager;
        EXPECT_EQ(TemplateSingleton<VirtualLinksManager>::getptr(), first);
        auto* second = new VirtualLinksManager;
        EXPECT_EQ(TemplateSingleton<VirtualLinksManager>::getptr(), second);
        delete first;  // not the instance any more: leaves it alone
        EXPECT_EQ(TemplateSingleton<VirtualLinksManager>::getptr(), second);
        delete second;
        EXPECT_EQ(TemplateSingleton<VirtualLinksManager>::getptr(), nullptr);
    }

    namespace
    {
        class LinkedActor : public Actor
        {
        public:
            Actor_Template* requestTemplate(const Path&) override { return &m_template; }

            /// Loaded with one virtual link component of the roles on the channel, not finalized.
            LinkedActor(bool receiver, bool emitter, StringID channel)
            {
                auto* componentTemplate = new VirtualLinkComponent_Template;
                componentTemplate->setReceiver(receiver);
                componentTemplate->setEmitter(emitter);
                m_template.getComponents().push_back(componentTemplate);
                setTemplatePath(Path("world/actors/linked.act"));
                onLoaded(1);
                if (VirtualLinkComponent* component = GetComponent<VirtualLinkComponent>())
                    component->setChannelID(channel);
            }
            ~LinkedActor() override { onDestroy(false); }

            Actor_Template m_template;
        };
    }

    TEST_F(GameWorldTest, VirtualLinkComponentJoinsFromFinalizeToUnload)
    {
        struct Case
        {
            const char* name;
            bool receiver;
            bool emitter;
            const char* channel;  // null: none
            bool registered;
            bool listed;
        };
        const Case cases[] = {
            {"receiver", true, false, "x", true, true},
            {"both", true, true, "x", true, true},
            {"emitter", false, true, "x", true, false},
            {"no role", false, false, "x", false, false},
            {"no channel", true, true, nullptr, false, false},
        };
        for (const Case& c : cases)
        {
            VirtualLinksManager manager;
            LinkedActor actor(c.receiver, c.emitter, c.channel ? StringID(c.channel) : StringID::InvalidId);
            ASSERT_NE(actor.GetComponent<VirtualLinkComponent>(), nullptr);
            EXPECT_EQ(manager.getRegistrationCount(), 0u) << c.name << ": nothing before the finalize";

            actor.onFinalizeLoad(false);
            const VirtualLinksManager::VirtualLinkRegister* reg = manager.getRegistration(actor.getRef());
            EXPECT_EQ(reg != nullptr, c.registered) << c.name;
            if (reg != nullptr)
            {
                EXPECT_EQ(reg->isReceiver(), c.receiver) << c.name;
                EXPECT_EQ(reg->isEmitter(), c.emitter) << c.name;
            }
            VirtualLinksManager::ActorRefList linked;
            manager.getLinkedActors(StringID("x"), ObjectRef(), linked);
            EXPECT_EQ(linked.size(), c.listed ? 1u : 0u) << c.name;

            actor.unloadResources(false);
            EXPECT_EQ(manager.getRegistrationCount(), 0u) << c.name;
            EXPECT_EQ(manager.getChannelCount(), 0u) << c.name;
        }
    }

    TEST_F(GameWorldTest, VirtualLinkComponentsFindEachOtherButNotThemselves)
    {
        VirtualLinksManager manager;
        LinkedActor emitter(true, true, StringID("door"));
        LinkedActor receiver(true, false, StringID("door"));
        LinkedActor elsewhere(true, false, StringID("lift"));
        for (LinkedActor* actor : {&emitter, &receiver, &elsewhere})
            actor->onFinalizeLoad(false);

        VirtualLinksManager::ActorRefList linked;
        manager.getLinkedActors(emitter.GetComponent<VirtualLinkComponent>()->getChannelID(), emitter.getRef(), linked);
        ASSERT_EQ(linked.size(), 1u);
        EXPECT_EQ(linked[0].getActor(), &receiver);

        receiver.unloadResources(false);
        manager.getLinkedActors(StringID("door"), emitter.getRef(), linked);
        EXPECT_TRUE(linked.empty());
    }
}
