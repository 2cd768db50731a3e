#include "gameplay/WaypointComponent.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/WaypointsManager.h"
#include "ProbeComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::waypoints_manager_test
{
    namespace
    {
        /// "<reference depth>:a1/w a2/w|..." in list order, with the waypoint id shown as the
        /// letter it was registered with.
        std::string dump(const WaypointsManager& manager)
        {
            std::string text;
            for (const WaypointsManager::DepthRangeWaypoints& entry : manager.getDepthRanges())
            {
                text += (text.empty() ? "" : "|") + std::to_string(int(entry.m_depthRange.getReferenceDepth())) + ":";
                bool first = true;
                for (const WaypointsManager::WaypointData& waypoint : entry.m_waypoints)
                {
                    std::string id = "?";
                    for (const char* name : {"a", "b", "c"})
                        if (waypoint.m_id == StringID(name))
                            id = name;
                    text += (first ? "a" : " a") + std::to_string(waypoint.m_actor.getValue()) + "/" + id;
                    first = false;
                }
            }
            return text;
        }

        // Register actor n with waypoint id `id` at depth z, or (id null) unregister actor n.
        struct Step
        {
            uint32_t n;
            const char* id;
            float z;
        };
    }

    TEST(WaypointsManagerTest, ScriptsGroupByDepthAndUnregisterOncePerDepth)
    {
        struct Case
        {
            const char* name;
            std::vector<Step> steps;
            const char* expected;
        };
        const Case cases[] = {
            {"empty", {}, ""},
            {"2.2 and 1.8 share depth 2 in registration order",
             {{1, "a", 2.2f}, {2, "b", 1.8f}, {3, "c", 2.6f}}, "2:a1/a a2/b|3:a3/c"},
            {"unregistering keeps the order of the rest",
             {{1, "a", 0.f}, {2, "b", 0.f}, {3, "c", 0.f}, {1, nullptr, 0.f}}, "0:a2/b a3/c"},
            {"listed under two depths, one call removes both",
             {{1, "a", 1.f}, {2, "b", 1.f}, {1, "a", 5.f}, {1, nullptr, 0.f}}, "1:a2/b|5:"},
            {"listed twice at one depth, one call removes the first",
             {{1, "a", 1.f}, {1, "b", 1.f}, {1, nullptr, 0.f}}, "1:a1/b"},
            {"unknown actor changes nothing", {{1, "a", 1.f}, {7, nullptr, 0.f}}, "1:a1/a"},
            {"emptied entry stays and is reused", {{1, "a", 1.f}, {1, nullptr, 0.f}, {2, "b", 0.9f}}, "1:a2/b"},
        };
        for (const Case& c : cases)
        {
            WaypointsManager manager;
            for (const Step& step : c.steps)
            {
                if (step.id != nullptr)
                    manager.registerWaypoint(ObjectRef(step.n), StringID(step.id), DepthRange(step.z));
                else
                    manager.unregisterWaypoint(ObjectRef(step.n));
            }
            EXPECT_EQ(dump(manager), c.expected) << c.name;
        }
    }

    namespace
    {
        class WaypointActor : public Actor
        {
        public:
            Actor_Template* requestTemplate(const Path&) override { return m_template; }
            Actor_Template* m_template = nullptr;
        };

        /// "<reference depth>:<how often the actor is listed>|..."
        std::string listings(const WaypointsManager& manager, ObjectRef actor)
        {
            std::string text;
            for (const WaypointsManager::DepthRangeWaypoints& entry : manager.getDepthRanges())
            {
                uint32_t count = 0;
                for (const WaypointsManager::WaypointData& waypoint : entry.m_waypoints)
                    count += waypoint.m_actor == actor && waypoint.m_id == StringID("wp") ? 1 : 0;
                text += (text.empty() ? "" : "|") + std::to_string(int(entry.m_depthRange.getReferenceDepth())) + ":" +
                        std::to_string(count);
            }
            return text;
        }
    }

    TEST_F(GameWorldTest, WaypointComponentListsItsActorWhileActive)
    {
        // a: the actor becomes active, i: inactive, c: the component alone is told again that the
        // actor became active, z: the actor moves to depth 4.8, d: the actor is destroyed,
        // m / M: the record loses / gets back the waypoints manager.
        struct Case
        {
            const char* script;
            const char* expected;
        };
        const Case cases[] = {
            {"", ""},
            {"a", "2:1"},
            {"ac", "2:1"},
            {"ai", "2:0"},
            {"aa", "2:1"},
            {"aia", "2:1"},
            {"ad", "2:0"},
            {"aid", "2:0"},
            {"azia", "2:0|5:1"},
            {"mac", ""},
            {"maMc", "2:1"},
        };
        for (const Case& c : cases)
        {
            WaypointsManager manager;
            m_singletons.setWaypointsManager(&manager);
            Actor_Template actorTemplate;
            auto* componentTemplate = new WaypointComponent_Template;
            componentTemplate->setID(StringID("wp"));
            actorTemplate.getComponents().push_back(componentTemplate);
            WaypointActor actor;
            actor.m_template = &actorTemplate;
            actor.setTemplatePath(Path("world/actors/waypoint.act"));
            actor.onLoaded(1);
            actor.setDepth(2.2f);  // after the load, which places the actor at its initial depth
            ASSERT_NE(actor.GetComponent<WaypointComponent>(), nullptr);

            bool destroyed = false;
            for (char step : std::string(c.script))
            {
                switch (step)
                {
                case 'a': actor.onBecomeActive(); break;
                case 'i': actor.onBecomeInactive(); break;
                case 'c': actor.GetComponent<WaypointComponent>()->onBecomeActive(); break;
                case 'z': actor.setDepth(4.8f); break;
                case 'd': actor.onDestroy(false), destroyed = true; break;
                case 'm': m_singletons.setWaypointsManager(nullptr); break;
                case 'M': m_singletons.setWaypointsManager(&manager); break;
                }
            }
            EXPECT_EQ(listings(manager, actor.getRef()), c.expected) << c.script;
            if (!destroyed)
                actor.onDestroy(false);
            m_singletons.setWaypointsManager(nullptr);
        }
    }
}
