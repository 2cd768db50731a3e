#pragma once

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "registration/GameInterface.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::test
{
    /// An actor whose template is the one the test hands it.
    class TemplateActor : public Actor
    {
    public:
        Actor_Template* requestTemplate(const Path&) override { return m_template; }
        Actor_Template* m_template = nullptr;
    };

    /// A scene of actors that load their components from the test's templates, with the event
    /// classes known: actors accept registrations only for those. Derived SetUps return when
    /// IsSkipped().
    class ComponentTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_gameInterface.registerEventClasses();
            m_singletons.setGameInterface(&m_gameInterface);
            m_scene = std::make_unique<Scene>();
            m_scene->setPath(Path("world/components.isc"));
        }
        void TearDown() override
        {
            m_scene.reset();
            m_singletons.setGameInterface(nullptr);
        }

        /// Places the actor (the scene owns it) and loads it from actorTemplate; components
        /// already added stand for the ones its data gave.
        template <class A>
        A* load(A* actor, const char* name, Actor_Template* actorTemplate, const Vec3d& pos)
        {
            actor->setUserFriendly(String8(name));
            actor->m_template = actorTemplate;
            actor->setTemplatePath(Path("world/actors/component.act"));
            actor->setLocalInitialPos(pos);
            m_scene->registerPickable(actor);
            actor->onLoaded(1);
            return actor;
        }

        Singletons m_singletons;
        GameInterface m_gameInterface;
        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        std::unique_ptr<Scene> m_scene;
    };
}
