#pragma once

#include "application/Singletons.h"
#include "core/memory/MemoryId.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "registration/GameInterface.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"
#include "world/BaseObject.h"
#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test
{
    /// Every probe writes "<tag>.<call>" here; tests compare the joined text.
    inline std::vector<std::string>& probeJournal()
    {
        static std::vector<std::string> journal;
        return journal;
    }

    /// The journal joined with spaces, optionally only the entries holding `filter`.
    inline std::string probeJournalText(const std::string& filter = std::string())
    {
        std::string text;
        for (const std::string& entry : probeJournal())
        {
            if (!filter.empty() && entry.find(filter) == std::string::npos)
                continue;
            if (!text.empty())
                text += ' ';
            text += entry;
        }
        return text;
    }

    /// A component that journals its lifecycle calls and counts its updates. One serialized
    /// field (a u32) after the component base.
    class ProbeComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponent, ActorComponent)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            serializer->openBaseClass(ActorComponent::GetClassNameStatic());
            ActorComponent::SerializeImpl(serializer, flags);
            serializer->closeBaseClass(ActorComponent::GetClassNameStatic());
            serializer->serializeU32(nullptr, m_value);
        }

        bool needsUpdate() const override { return m_needsUpdate; }
        bool needsDraw() const override { return m_needsDraw; }
        bool needsDraw2D() const override { return m_needsDraw2D; }
        bool is2DNoScreenRatio() const override { return false; }

        void Update(float dt) override
        {
            ++m_updates;
            m_lastDt = dt;
            note("Update");
        }
        void onActorPostUpdate() override { note("postUpdate"); }
        void batchPrimitives(const ViewVector&) override { note("batch"); }
        void batchPrimitives2D(const ViewVector&) override { note("batch2D"); }
        void reset() override { note("reset"); }
        void onSceneActive() override { note("sceneActive"); }
        void onSceneInactive() override { note("sceneInactive"); }
        void onActorLoaded(uint32_t) override { note("loaded"); }
        void onFinalizeLoad() override { note("finalize"); }
        void onUnloadResources(bool) override { note("unload"); }
        void onCheckpointLoaded() override { note("checkpointLoaded"); }
        void onCheckpointReload() override { note("checkpointReload"); }
        void onBecomeActive() override { note("active"); }
        void onBecomeInactive() override { note("inactive"); }
        void onActorClearComponents() override { note("clear"); }
        void onResourceLoaded() override { note("resourceLoaded"); }
        void onPostResourceLoaded() override { note("postResourceLoaded"); }
        void onResourceUnloaded() override { note("resourceUnloaded"); }
        void onFlipChanged() override { note("flip"); }
        void onPosChanged(const Vec3d&, const Vec3d&) override { note("pos"); }
        void onActorCustomValue(uint64_t) override { note("customValue"); }
        void onActorCustomNotify(void*) override { note("customNotify"); }
        void onEvent(Event* event) override
        {
            ActorComponent::onEvent(event);
            note("event");
        }
        ~ProbeComponent() override { note("destroyed"); }

        void note(const char* call) { probeJournal().push_back(m_tag + "." + call); }

        uint32_t m_value = 0;      // serialized
        std::string m_tag = "probe";
        bool m_needsUpdate = true;
        bool m_needsDraw = false;
        bool m_needsDraw2D = false;
        int m_updates = 0;
        float m_lastDt = 0.0f;
    };

    /// Siblings of the probe for matching by exact class id.
    class ProbeComponentB : public ProbeComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponentB, ProbeComponent)
    };

    class ProbeComponentC : public ProbeComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponentC, ProbeComponent)
    };

    /// Builds a probe of class C (ProbeComponent or a sibling) carrying the template's tag and
    /// needs; one serialized field (a u32).
    template <class C>
    class ProbeTemplateBase : public ActorComponent_Template
    {
    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            serializer->openBaseClass(ActorComponent_Template::GetClassNameStatic());
            ActorComponent_Template::SerializeImpl(serializer, flags);
            serializer->closeBaseClass(ActorComponent_Template::GetClassNameStatic());
            serializer->serializeU32(nullptr, m_value);
        }
        ActorComponent* createComponent() const override
        {
            auto* component = new (MemoryId::ID_COMPONENTS) C;
            if (component == nullptr)
                return nullptr;
            component->m_tag = m_tag;
            component->m_needsUpdate = m_needsUpdate;
            component->m_needsDraw = m_needsDraw;
            component->m_needsDraw2D = m_needsDraw2D;
            return component;
        }
        uint32_t getComponentClassCRC() const override { return C::GetClassCRCStatic(); }

        uint32_t m_value = 0; // serialized
        std::string m_tag = "probe";
        bool m_needsUpdate = true;
        bool m_needsDraw = false;
        bool m_needsDraw2D = false;
    };

    class ProbeComponent_Template : public ProbeTemplateBase<ProbeComponent>
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponent_Template, ActorComponent_Template)
    };

    class ProbeComponentB_Template : public ProbeTemplateBase<ProbeComponentB>
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponentB_Template, ActorComponent_Template)
    };

    class ProbeComponentC_Template : public ProbeTemplateBase<ProbeComponentC>
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponentC_Template, ActorComponent_Template)
    };

    /// A world test with the engine record, the game interface (the probes in its
    /// "ActorComponents" and "components" factories) and the "BaseObject" factory installed.
    /// Skips when another engine record exists.
    class GameWorldTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            ObjectFactory* components = m_gameInterface.getActorComponentsFactory();
            components->RegisterObject<ProbeComponent>(ProbeComponent::GetClassCRCStatic());
            components->RegisterObject<ProbeComponentB>(ProbeComponentB::GetClassCRCStatic());
            components->RegisterObject<ProbeComponentC>(ProbeComponentC::GetClassCRCStatic());
            ObjectFactory* templates = m_gameInterface.getComponentsFactory();
            templates->RegisterObject<ProbeComponent_Template>(ProbeComponent_Template::GetClassCRCStatic());
            templates->RegisterObject<ProbeComponentB_Template>(ProbeComponentB_Template::GetClassCRCStatic());
            templates->RegisterObject<ProbeComponentC_Template>(ProbeComponentC_Template::GetClassCRCStatic());
            registerBaseObjectClasses(m_baseObjectFactory);
            m_singletons.setGameInterface(&m_gameInterface);
            m_singletons.setBaseObjectFactory(&m_baseObjectFactory);
            probeJournal().clear();
        }
        void TearDown() override
        {
            m_singletons.setGameInterface(nullptr);
            m_singletons.setBaseObjectFactory(nullptr);
            probeJournal().clear();
        }

        Singletons m_singletons;
        GameInterface m_gameInterface;
        ObjectFactory m_baseObjectFactory{String8("BaseObject")};
    };
}
