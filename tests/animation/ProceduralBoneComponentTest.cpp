#include "animation/ProceduralBoneComponent.h"

#include "BinaryStream.h"
#include "animation/ProceduralBone.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::procedural_bone_test
{
    namespace
    {
        ProceduralBone bone(const char* id)
        {
            ProceduralBone b;
            b.setId(StringID(id));
            return b;
        }
    }

    TEST(ProceduralBoneComponentTest, LookupsReturnTheFirstRegisteredBoneCarryingTheIdNow)
    {
        ProceduralBone tip = bone("tip");
        ProceduralBone tipAgain = bone("tip");
        ProceduralBone knot = bone("knot");

        ProceduralBoneComponent empty;
        EXPECT_TRUE(empty.getBones().empty());
        EXPECT_EQ(empty.getBone(StringID("tip")), nullptr);
        EXPECT_EQ(empty.getBone(StringID::InvalidId), nullptr);

        ProceduralBoneComponent registry;
        registry.registerBone(&tip);
        registry.registerBone(&knot);
        registry.registerBone(&tipAgain); // same id as an earlier bone
        registry.registerBone(&knot);     // the same bone twice
        ASSERT_EQ(registry.getBones().size(), 4u);
        const ProceduralBone* order[] = {&tip, &knot, &tipAgain, &knot};
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(registry.getBones()[i], order[i]) << i;
        EXPECT_EQ(registry.getBone(StringID("tip")), &tip);
        EXPECT_EQ(registry.getBone(StringID("knot")), &knot);
        EXPECT_EQ(registry.getBone(StringID("root")), nullptr);

        // Renamed after registration: found under its new id only; the next "tip" takes over.
        tip.setId(StringID("branch"));
        EXPECT_EQ(registry.getBone(StringID("branch")), &tip);
        EXPECT_EQ(registry.getBone(StringID("tip")), &tipAgain);

        // The transform is read through the pointer as it is now.
        knot.getTransformMutable().setPos(Vec3d(2.0f, 3.0f, 0.5f));
        EXPECT_EQ(registry.getBone(StringID("knot"))->getTransform().getPos(), Vec3d(2.0f, 3.0f, 0.5f));
    }

    TEST(ProceduralBoneComponentTest, TheTemplateMakesTheRegistryThatActorsFindAndBothCarryNoData)
    {
        ProceduralBoneComponent_Template componentTemplate;
        EXPECT_EQ(componentTemplate.getComponentClassCRC(), ProceduralBoneComponent::GetClassCRCStatic());
        EXPECT_STREQ(ProceduralBoneComponent_Template::GetClassNameStatic(), "ProceduralBoneComponent_Template");
        EXPECT_STREQ(ProceduralBoneComponent::GetClassNameStatic(), "ProceduralBoneComponent");

        ActorComponent* made = componentTemplate.createComponent();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetObjectClassCRC(), ProceduralBoneComponent::GetClassCRCStatic());
        EXPECT_FALSE(made->needsUpdate());
        EXPECT_FALSE(made->needsDraw());
        EXPECT_FALSE(made->needsDraw2D());
        Actor actor;
        made->SetActor(&actor);
        actor.addComponent(made); // the actor owns it now
        EXPECT_EQ(actor.GetComponent<ProceduralBoneComponent>(), made);

        // Registered bones are run-time links: nothing of them reaches the data.
        ProceduralBone tip = bone("tip");
        static_cast<ProceduralBoneComponent*>(made)->registerBone(&tip);
        ProceduralBoneComponent fresh;
        EXPECT_EQ(TYG::Test::writeBinary(*static_cast<ProceduralBoneComponent*>(made), 0x80), TYG::Test::writeBinary(fresh, 0x80));
        const std::vector<unsigned char> templateBytes = TYG::Test::writeBinary(componentTemplate, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<ProceduralBoneComponent_Template>(templateBytes), templateBytes);
        const std::vector<unsigned char> componentBytes = TYG::Test::writeBinary(fresh, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<ProceduralBoneComponent>(componentBytes), componentBytes);
    }
}
