#pragma once

#include "frieze/Frise.h"
#include "frieze/MetaFrieze.h"
#include "game_management/SceneConfig.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/WorldManager.h"
#include "ProbeComponents.h"

#include <functional>
#include <string>
#include <type_traits>

namespace TYG::test
{
    /// A placed object that journals the scene's lifecycle calls as "<name>.<call>" into
    /// probeJournal(). It runs only the Pickable steps and reads and writes only the Pickable
    /// fields, so scene tests do not lean on what an actor does with its components.
    template <class Base>
    class SceneJournaled : public Base
    {
    public:
        ~SceneJournaled() override { note("destroyed"); }

        // The Pickable fields, and for actors the template path (a save pass leaves out actors
        // without one). Friezes are read back as plain Frise objects, so they write as one.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            if constexpr (std::is_base_of_v<Frise, Base>)
            {
                Base::SerializeImpl(serializer, flags);
                return;
            }
            Pickable::SerializeImpl(serializer, flags);
            Path templatePath = this->getTemplatePath();
            serializer->serializePath(nullptr, templatePath);
            if (serializer->isReading())
                this->setTemplatePath(templatePath);
        }
        void onLoaded(uint32_t kind) override
        {
            note(kind == 1 ? "loaded" : "loaded?");
            Pickable::onLoaded(kind);
        }
        void onFinalizeLoad(bool hotReload) override
        {
            note(hotReload ? "finalize?" : "finalize");
            Pickable::onFinalizeLoad(hotReload);
        }
        void onSceneActive() override
        {
            note("sceneActive");
            Pickable::onSceneActive();
        }
        void onSceneInactive() override
        {
            note("sceneInactive");
            if (m_onSceneInactive)
                m_onSceneInactive();
            Pickable::onSceneInactive();
        }
        void onBecomeInactive() override
        {
            note("inactive");
            Pickable::onBecomeInactive();
        }
        void unloadResources(bool hotReload) override
        {
            note("unload");
            Pickable::unloadResources(hotReload);
        }
        void onDestroy(bool hotReload) override
        {
            note("onDestroy");
            if (m_onDestroy)
                m_onDestroy();
            Pickable::onDestroy(hotReload);
        }
        void reregisterInActorsManager() override { note("reregister"); }

        // Named by the user-friendly name, which data carries: objects read back keep it.
        void note(const char* call)
        {
            const String8& name = this->getUserFriendly();
            probeJournal().push_back(std::string(name.getLen() > 0 ? name.cStr() : "?") + "." + call);
        }
        void name(const char* text) { this->setUserFriendly(String8(text)); }

        std::function<void()> m_onSceneInactive; // run before the object's own step
        std::function<void()> m_onDestroy;
    };

    class SceneProbeActor : public SceneJournaled<Actor>
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SceneProbeActor, Actor)
    };

    class SceneProbeSubSceneActor : public SceneJournaled<SubSceneActor>
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SceneProbeSubSceneActor, SubSceneActor)
    };

    class SceneProbeFrise : public SceneJournaled<Frise>
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SceneProbeFrise, Frise)
    };

    /// Game fixture plus a world manager, the probe objects in the base-object factory and
    /// the engine's default scene configuration in the "sceneConfigs" factory.
    class SceneFixture : public GameWorldTest
    {
    protected:
        void SetUp() override
        {
            GameWorldTest::SetUp();
            if (IsSkipped())
                return;
            m_baseObjectFactory.RegisterObject<SceneProbeActor>(SceneProbeActor::GetClassCRCStatic());
            m_baseObjectFactory.RegisterObject<SceneProbeSubSceneActor>(SceneProbeSubSceneActor::GetClassCRCStatic());
            m_gameInterface.getSceneConfigsFactory()->RegisterObject<DefaultSceneConfig>(
                DefaultSceneConfig::GetClassCRCStatic());
        }

        template <class T>
        static T* make(const char* name)
        {
            T* object = new (MemoryId::ID_NEW) T;
            object->name(name);
            return object;
        }

        WorldManager m_worldManager;
    };
}
