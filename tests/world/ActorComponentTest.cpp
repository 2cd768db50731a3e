#include "world/ActorComponent.h"

#include "WorldTestEnv.h"
#include "application/Singletons.h"
#include "registration/GameInterface.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "world/Actor_Template.h"
#include "world/ActorComponent_Template.h"
#include "core/object/ActorRef.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::actor_component_test
{
    namespace
    {
        class ProbeComponent : public ActorComponent
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponent, ActorComponent)

        public:
            bool needsUpdate() const override { return true; }
            bool needsDraw() const override { return false; }
            bool needsDraw2D() const override { return m_draw2D; }
            bool is2DNoScreenRatio() const override { return false; }
            void onCheckpointLoaded() override { ++m_checkpointLoads; }
            bool onForwardedEvent(Event* event, bool value) override
            {
                m_forwarded.push_back(event);
                m_forwardedFlag = value;
                return true;
            }

            bool m_draw2D = false;
            int m_checkpointLoads = 0;
            std::vector<Event*> m_forwarded;
            bool m_forwardedFlag = true;
        };

        class ProbeComponent_Template : public ActorComponent_Template
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(ProbeComponent_Template, ActorComponent_Template)

        public:
            static uint32_t getComponentClassCRCStatic() { return ProbeComponent::GetClassCRCStatic(); }

            void SerializeImpl(CSerializerObject* serializer, uint32_t) override { serializer->serializeU32(nullptr, m_value); }
            ActorComponent* createComponent() const override { return new (MemoryId::ID_COMPONENTS) ProbeComponent; }
            uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
            bool onTemplateLoaded(bool hotReload) override
            {
                m_sawOwnerOnLoad = getActorTemplate() != nullptr;
                m_loadedHot = hotReload;
                ++m_loads;
                return false; // ignored by the owner
            }
            void onTemplateDelete(bool) override { ++m_deletes; }

            uint32_t m_value = 0;
            bool m_sawOwnerOnLoad = false;
            bool m_loadedHot = false;
            int m_loads = 0;
            int m_deletes = 0;
        };

        class DerivedProbe_Template : public ProbeComponent_Template
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(DerivedProbe_Template, ProbeComponent_Template)

        public:
            void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
            {
                ProbeComponent_Template::SerializeImpl(serializer, flags);
                serializer->serializeF32(nullptr, m_scale);
            }
            float m_scale = 1.0f;
        };

        class ForwardableEvent : public Event
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(ForwardableEvent, Event)

        public:
            bool isForwardable() const override { return true; }
        };

        // Counts the categorised allocations of one memory id (no allocation of its own: global
        // new goes through this hook too).
        int g_componentAllocs = 0;
        void* recordingMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            if (id == MemoryId::ID_COMPONENTS)
                ++g_componentAllocs;
            return defaultMallocCategory(size, id);
        }

        struct RefHolder
        {
            void Serialize(CSerializerObject* serializer, uint32_t flags) { serializeActorRefById(serializer, flags, ref); }
            ActorRef ref;
        };

        std::vector<unsigned char> u32Bytes(uint32_t value)
        {
            struct Raw
            {
                void Serialize(CSerializerObject* serializer, uint32_t) { serializer->serializeU32(nullptr, value); }
                uint32_t value;
            } raw{value};
            return writeBinary(raw, CSerializerObject::kFlagSave);
        }

        class ActorComponentTest : public WorldTest
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
                ObjectFactory* factory = m_gameInterface.getComponentsFactory();
                factory->RegisterObject<ProbeComponent_Template>(ProbeComponent_Template::GetClassCRCStatic());
                factory->RegisterObject<DerivedProbe_Template>(DerivedProbe_Template::GetClassCRCStatic());
                m_singletons.setGameInterface(&m_gameInterface);
            }
            void TearDown() override { m_singletons.setGameInterface(nullptr); }

            // A template with a probe (value 7), a derived probe (value 9, scale 2.5) and flags set.
            static std::vector<unsigned char> sampleBytes()
            {
                Actor_Template source;
                source.setStartPaused(true);
                source.setForceAlwaysActive(true);
                source.getItemList().push_back(String8("item"));
                auto* probe = new ProbeComponent_Template;
                probe->m_value = 7;
                auto* derived = new DerivedProbe_Template;
                derived->m_value = 9;
                derived->m_scale = 2.5f;
                source.getComponents().push_back(probe);
                source.getComponents().push_back(derived);
                return writeBinary(source, CSerializerObject::kFlagSave);
            }

            Singletons m_singletons;
            GameInterface m_gameInterface;
        };

        TEST_F(ActorComponentTest, TemplateRoundTripKeepsFieldsAndComponentOrder)
        {
            const std::vector<unsigned char> bytes = sampleBytes();
            EXPECT_EQ(roundTrip<Actor_Template>(bytes), bytes);

            Actor_Template loaded;
            ASSERT_TRUE(readBinary(bytes, loaded, CSerializerObject::kFlagLoad));
            EXPECT_FALSE(loaded.getLeadingFlag());
            EXPECT_TRUE(loaded.getStartPaused());
            EXPECT_FALSE(loaded.getForceEnvironment());
            EXPECT_TRUE(loaded.getForceAlwaysActive());
            ASSERT_EQ(loaded.getItemList().size(), 1u);
            ASSERT_EQ(loaded.getComponents().size(), 2u);
            EXPECT_EQ(loaded.getComponents()[0]->GetObjectClassCRC(), ProbeComponent_Template::GetClassCRCStatic());
            auto* derived = static_cast<DerivedProbe_Template*>(loaded.getComponents()[1]);
            ASSERT_EQ(derived->GetObjectClassCRC(), DerivedProbe_Template::GetClassCRCStatic());
            EXPECT_EQ(derived->m_value, 9u);
            EXPECT_EQ(derived->m_scale, 2.5f);
        }

        TEST_F(ActorComponentTest, UnknownComponentClassFailsTheRead)
        {
            // No sizes are stored, so a class the factory lacks cannot be skipped: the read fails.
            const std::vector<unsigned char> bytes = sampleBytes();
            GameInterface partial;
            partial.getComponentsFactory()->RegisterObject<ProbeComponent_Template>(
                ProbeComponent_Template::GetClassCRCStatic());
            m_singletons.setGameInterface(&partial);
            Actor_Template loaded;
            EXPECT_FALSE(readBinary(bytes, loaded, CSerializerObject::kFlagLoad));
            for (uint32_t i = 0; i < loaded.getComponents().size(); ++i)
                EXPECT_NE(loaded.getComponents()[i], nullptr);
            m_singletons.setGameInterface(&m_gameInterface);
        }

        TEST_F(ActorComponentTest, HotReloadReusesComponentsOfTheSameClass)
        {
            const std::vector<unsigned char> bytes = sampleBytes();
            Actor_Template loaded;
            ASSERT_TRUE(readBinary(bytes, loaded, CSerializerObject::kFlagLoad));
            ActorComponent_Template* first = loaded.getComponents()[0];
            static_cast<ProbeComponent_Template*>(first)->m_value = 100;
            ASSERT_TRUE(readBinary(bytes, loaded, CSerializerObject::kFlagLoad));
            ASSERT_EQ(loaded.getComponents().size(), 2u);
            EXPECT_EQ(loaded.getComponents()[0], first);
            EXPECT_EQ(static_cast<ProbeComponent_Template*>(first)->m_value, 7u);
        }

        TEST_F(ActorComponentTest, LoadLinksOwnerBeforeEachComponentAndDeleteReachesAll)
        {
            Actor_Template loaded;
            ASSERT_TRUE(readBinary(sampleBytes(), loaded, CSerializerObject::kFlagLoad));
            for (bool hot : {false, true})
            {
                EXPECT_TRUE(loaded.onTemplateLoaded(hot)); // the components' false is ignored
                for (uint32_t i = 0; i < loaded.getComponents().size(); ++i)
                {
                    auto* probe = static_cast<ProbeComponent_Template*>(loaded.getComponents()[i]);
                    EXPECT_EQ(probe->getActorTemplate(), &loaded);
                    EXPECT_TRUE(probe->m_sawOwnerOnLoad);
                    EXPECT_EQ(probe->m_loadedHot, hot);
                }
            }
            loaded.onTemplateDelete(false);
            for (uint32_t i = 0; i < loaded.getComponents().size(); ++i)
                EXPECT_EQ(static_cast<ProbeComponent_Template*>(loaded.getComponents()[i])->m_deletes, 1);
        }

        TEST_F(ActorComponentTest, GetComponentMatchesDerivedTemplatesInListOrder)
        {
            Actor_Template empty;
            EXPECT_EQ(empty.GetComponent<ProbeComponent_Template>(), nullptr);

            Actor_Template loaded;
            ASSERT_TRUE(readBinary(sampleBytes(), loaded, CSerializerObject::kFlagLoad));
            EXPECT_EQ(loaded.GetComponent<ProbeComponent_Template>(), loaded.getComponents()[0]);
            EXPECT_EQ(loaded.GetComponent<DerivedProbe_Template>(), loaded.getComponents()[1]);

            // Only the derived template: the base class query still finds it.
            Actor_Template derivedOnly;
            derivedOnly.getComponents().push_back(new DerivedProbe_Template);
            EXPECT_EQ(derivedOnly.GetComponent<ProbeComponent_Template>(), derivedOnly.getComponents()[0]);
        }

        TEST_F(ActorComponentTest, TemplateLoadedInPlaceLeavesComponentsToTheBlock)
        {
            // The component lives outside the heap here, as it would in a load block: deleting
            // it individually would be caught by the address checker.
            ProbeComponent_Template inBlock;
            auto* owner = new Actor_Template;
            owner->getComponents().push_back(&inBlock);
            owner->setIsLoadedInPlace();
            delete owner;
            EXPECT_EQ(inBlock.m_deletes, 0);
        }

        TEST_F(ActorComponentTest, CreateComponentUsesComponentsMemoryId)
        {
            ProbeComponent_Template probeTemplate;
            EXPECT_EQ(probeTemplate.getComponentClassCRC(), ProbeComponent::GetClassCRCStatic());

            Memory::HookTable saved = Memory::hooks();
            g_componentAllocs = 0;
            Memory::hooks().mallocCategory = recordingMallocCategory;
            ActorComponent* component = probeTemplate.createComponent();
            Memory::hooks() = saved;

            ASSERT_NE(component, nullptr);
            EXPECT_EQ(g_componentAllocs, 1);
            EXPECT_EQ(component->GetObjectClassCRC(), probeTemplate.getComponentClassCRC());
            EXPECT_TRUE(component->IsClassCRC(ActorComponent::GetClassCRCStatic()));
            EXPECT_TRUE(component->IsClassNameNoCase("actorcomponent"));
            EXPECT_EQ(component->GetActor(), nullptr);
            EXPECT_EQ(component->getTemplate(), nullptr);
            EXPECT_EQ(component->getWorld(), nullptr);
            delete component;
        }

        TEST_F(ActorComponentTest, LifecycleDefaults)
        {
            ProbeComponent component;
            EXPECT_FALSE(component.getUpdateDisabled());
            component.setUpdateDisabled(true);
            EXPECT_TRUE(component.getUpdateDisabled());
            EXPECT_FALSE(component.isEffectActive());
            EXPECT_TRUE(component.isReadyForActor());
            EXPECT_FALSE(component.is2D());
            component.m_draw2D = true;
            EXPECT_TRUE(component.is2D()); // follows needsDraw2D

            bool valid = false;
            component.checkValidity(&valid);
            EXPECT_TRUE(valid);
            component.checkValidity(nullptr);

            component.onCheckpointReload();
            EXPECT_EQ(component.m_checkpointLoads, 1);
            EXPECT_TRUE(component.onForwardedQuery(nullptr, false));
        }

        TEST_F(ActorComponentTest, OnlyForwardableEventsReachTheForwarder)
        {
            ProbeComponent component;
            IEventListener* listener = &component; // lists hold the listener part
            Event plain;
            ForwardableEvent forwardable;

            listener->onEvent(&forwardable); // no forwarder installed
            EXPECT_TRUE(component.m_forwarded.empty());

            DefaultEventForwarder forwarder;
            setEventForwarder(&forwarder);
            listener->onEvent(&plain);
            listener->onEvent(&forwardable);
            listener->onEvent(nullptr);
            setEventForwarder(nullptr);

            ASSERT_EQ(component.m_forwarded.size(), 1u);
            EXPECT_EQ(component.m_forwarded[0], &forwardable);
            EXPECT_FALSE(component.m_forwardedFlag);
        }

        TEST_F(ActorComponentTest, ActorRefByIdentityIdResolvesThroughTheWorlds)
        {
            WorldManager manager;
            World world;
            Scene scene;
            scene.setPath(Path("world/level1.isc"));
            Actor door, lever;
            door.setUserFriendly("door");
            lever.setUserFriendly("lever");
            scene.registerPickable(&lever);
            scene.registerPickable(&door);
            world.addScene(&scene);
            manager.addWorld(&world);

            // Saving stores the identity id; loading it finds the same actor again.
            RefHolder saved;
            saved.ref = door.getRef();
            const std::vector<unsigned char> bytes = writeBinary(saved, CSerializerObject::kFlagSave);
            EXPECT_EQ(bytes, u32Bytes(door.getIdentityId()));

            struct Case
            {
                const char* label;
                std::vector<unsigned char> stream;
                Actor* before;
                Actor* after;
            };
            const Case cases[] = {
                {"known id", bytes, nullptr, &door},
                {"known id replaces a link", bytes, &lever, &door},
                {"zero invalidates", u32Bytes(0), &lever, nullptr},
                {"unknown id keeps the link", u32Bytes(door.getIdentityId() ^ 1u), &lever, &lever},
                {"unknown id keeps no link", u32Bytes(door.getIdentityId() ^ 1u), nullptr, nullptr},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.label);
                RefHolder loaded;
                if (c.before != nullptr)
                    loaded.ref = c.before->getRef();
                ASSERT_TRUE(readBinary(c.stream, loaded, CSerializerObject::kFlagLoad));
                EXPECT_EQ(loaded.ref.getObject(), static_cast<BaseObject*>(c.after));
                EXPECT_EQ(loaded.ref.isValid(), c.after != nullptr);
            }

            // A dead link saves as 0.
            RefHolder dead;
            EXPECT_EQ(writeBinary(dead, CSerializerObject::kFlagSave), u32Bytes(0));

            scene.unregisterPickable(&door);
            scene.unregisterPickable(&lever);
            world.removeScene(&scene); // a world deletes its root scene: this one is on the stack
        }
    }
}
