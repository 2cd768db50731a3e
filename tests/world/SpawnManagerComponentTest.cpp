#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "gameplay/LinkComponent.h"
#include "registration/GameInterface.h"
#include "world/SpawnManagerComponent.h"
#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    using namespace TYG;

    // What a component with no data of its own writes: the component base inside its marks.
    class BareComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BareComponent, ActorComponent)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            serializer->openBaseClass(ActorComponent::GetClassNameStatic());
            ActorComponent::SerializeImpl(serializer, flags);
            serializer->closeBaseClass(ActorComponent::GetClassNameStatic());
        }
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return true; }
        bool needsDraw2D() const override { return true; }
        bool is2DNoScreenRatio() const override { return true; }
    };

    int g_componentAllocs = 0;
    void* countingMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
    {
        if (id == MemoryId::ID_COMPONENTS)
            ++g_componentAllocs;
        return defaultMallocCategory(size, id);
    }
    void* failingComponentsMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
    {
        return id == MemoryId::ID_COMPONENTS ? nullptr : defaultMallocCategory(size, id);
    }

    class SpawnManagerComponentTest : public test::WorldTest
    {
    };

    TEST_F(SpawnManagerComponentTest, NeverUpdatedOrDrawnAndValid)
    {
        SpawnManagerComponent component;
        EXPECT_FALSE(component.needsUpdate());
        EXPECT_FALSE(component.needsDraw());
        EXPECT_FALSE(component.needsDraw2D());
        EXPECT_FALSE(component.is2DNoScreenRatio());
        EXPECT_FALSE(component.is2D());
        bool valid = false;
        component.checkValidity(&valid);
        EXPECT_TRUE(valid);
        EXPECT_TRUE(component.IsClassCRC(ActorComponent::GetClassCRCStatic()));
        EXPECT_TRUE(component.IsClassNameNoCase("spawnmanagercomponent"));
        EXPECT_STREQ(component.GetObjectClassName(), "SpawnManagerComponent");
    }

    TEST_F(SpawnManagerComponentTest, WritesExactlyTheBytesOfABareComponent)
    {
        for (uint32_t flags : {0x80u, 0x40u, 0x08u, 0x04u, 0x0u})
        {
            SCOPED_TRACE(flags);
            BareComponent reference;
            SpawnManagerComponent component;
            const std::vector<unsigned char> bytes = test::writeBinary(component, flags);
            EXPECT_EQ(bytes, test::writeBinary(reference, flags));

            SpawnManagerComponent back;
            ASSERT_TRUE(test::readBinary(bytes, back, flags));
            EXPECT_EQ(test::writeBinary(back, flags), bytes);
        }

        {
            // The template likewise writes no field of its own.
            SpawnManagerComponent_Template componentTemplate;
            SpawnManagerComponent_Template back;
            const std::vector<unsigned char> bytes = test::writeBinary(componentTemplate, 0x80);
            ASSERT_TRUE(test::readBinary(bytes, back, 0x40));
            EXPECT_EQ(test::writeBinary(back, 0x80), bytes);
        }
    }

    TEST_F(SpawnManagerComponentTest, TemplateCreatesItsComponentUnderTheComponentsId)
    {
        SpawnManagerComponent_Template componentTemplate;
        EXPECT_EQ(componentTemplate.getComponentClassCRC(), SpawnManagerComponent::GetClassCRCStatic());

        Memory::HookTable saved = Memory::hooks();
        g_componentAllocs = 0;
        Memory::hooks().mallocCategory = countingMallocCategory;
        std::unique_ptr<ActorComponent> component(componentTemplate.createComponent());
        Memory::hooks() = saved;
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(g_componentAllocs, 1);
        EXPECT_EQ(component->GetObjectClassCRC(), SpawnManagerComponent::GetClassCRCStatic());
        EXPECT_EQ(component->GetActor(), nullptr);

        // An exhausted heap gives null, not a broken object.
        Memory::hooks().mallocCategory = failingComponentsMallocCategory;
        ActorComponent* none = componentTemplate.createComponent();
        Memory::hooks() = saved;
        EXPECT_EQ(none, nullptr);
    }

    TEST_F(SpawnManagerComponentTest, RegistrationFillsBothFactoriesUnderClassNameIds)
    {
        GameInterface gameInterface;
        gameInterface.registerActorComponentObjects();
        gameInterface.registerComponentTemplateObjects();
        const ObjectFactory& components = *gameInterface.getActorComponentsFactory();
        const ObjectFactory& templates = *gameInterface.getComponentsFactory();

        struct Case
        {
            const char* component;
            const char* componentTemplate;
        };
        const Case cases[] = {
            {"SpawnManagerComponent", "SpawnManagerComponent_Template"},
            {"LinkComponent", "LinkComponent_Template"},
            {"WaypointComponent", "WaypointComponent_Template"},
            {"VirtualLinkComponent", "VirtualLinkComponent_Template"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.component);
            const uint32_t componentId = StringID(c.component).GetValue();
            const uint32_t templateId = StringID(c.componentTemplate).GetValue();

            std::unique_ptr<ActorComponent> component(components.CreateObject<ActorComponent>(componentId));
            ASSERT_NE(component, nullptr);
            EXPECT_STREQ(component->GetObjectClassName(), c.component);
            std::unique_ptr<ActorComponent_Template> componentTemplate(
                templates.CreateObject<ActorComponent_Template>(templateId));
            ASSERT_NE(componentTemplate, nullptr);
            EXPECT_STREQ(componentTemplate->GetObjectClassName(), c.componentTemplate);
            EXPECT_EQ(componentTemplate->getComponentClassCRC(), componentId);

            // Each class sits only in its own factory.
            EXPECT_EQ(components.GetClassInfo(templateId), nullptr);
            EXPECT_EQ(templates.GetClassInfo(componentId), nullptr);
        }
    }
}
