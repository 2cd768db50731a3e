// The game interface's factories: the table of 37, what the registration steps put in them
// and in which order, and the cut-scene settings.

#include "RegistrationTestEnv.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/BasicIKComponent.h"
#include "animation/PlayAnimComponent.h"
#include "animation/ProceduralBoneComponent.h"
#include "animation/RandomAnimBankChangeComponent.h"
#include "animation/RenderSimpleAnimComponent.h"
#include "game_management/PlayerIDInfo.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::game_interface_test
{
    namespace
    {
        std::vector<std::string> classNames(const ObjectFactory& factory)
        {
            std::vector<std::string> names;
            for (const ObjectFactory::ClassInfo& info : factory.getClasses())
                names.push_back(info.className);
            return names;
        }

        using Getter = ObjectFactory* (GameInterface::*)() const;

        struct FactoryCase
        {
            uint32_t index;
            const char* name;
            Getter getter; // null: the interface has no getter for it
        };

        const FactoryCase kFactories[] = {
            {0, "ActorComponents", &GameInterface::getActorComponentsFactory},
            {1, "AIBehaviors", &GameInterface::getAIBehaviorsFactory},
            {2, "AIStates", nullptr},
            {3, "AIActions", &GameInterface::getAIActionsFactory},
            {4, "SeqEvent", &GameInterface::getSequenceEventFactory},
            {5, "Event", &GameInterface::getEventFactory},
            {6, "AnimTreeNode", &GameInterface::getAnimTreeNodeFactory},
            {7, "AnimTreeNodeInstance", &GameInterface::getAnimTreeNodeInstanceFactory},
            {8, "gameScreen", &GameInterface::getGameScreenFactory},
            {9, "persistentGameData", &GameInterface::getPersistentGameDataFactory},
            {10, "components", &GameInterface::getComponentsFactory},
            {11, "btNodes", &GameInterface::getBTNodesFactory},
            {12, "btNodesInstance", &GameInterface::getBTNodesInstanceFactory},
            {13, "classTemplate", nullptr},
            {14, "shapes", &GameInterface::getShapesFactory},
            {15, "physDynModifier", &GameInterface::getPhysDynModifierFactory},
            {16, "physForceModifierTemplate", &GameInterface::getPhysForceModifierTemplateFactory},
            {17, "sceneConfigs", &GameInterface::getSceneConfigsFactory},
            {18, "Animation3DTreeNode", &GameInterface::getAnimation3DTreeNodeFactory},
            {19, "Animation3DTreeNodeInstance", &GameInterface::getAnimation3DTreeNodeInstanceFactory},
            {20, "tweenInstruction", &GameInterface::getTweenInstructionFactory},
            {21, "tweenInstructionTemplate", &GameInterface::getTweenInstructionTemplateFactory},
            {22, "stateMachineTemplate", &GameInterface::getStateMachineTemplateFactory},
            {23, "actorPlugController", &GameInterface::getActorPlugFactory},
            {24, "actorPlugControllerTemplate", &GameInterface::getActorPlugTemplateFactory},
            {25, "dialog", &GameInterface::getDialogFactory},
            {26, "gameModeParameters", &GameInterface::getGameModeParametersFactory},
            {27, "playerIdInfo", &GameInterface::getPlayerIDInfoFactory},
            {28, "rewardTriggers", &GameInterface::getRewardTriggersFactory},
            {29, "challengeFactory", nullptr},
            {30, "touchSpringFactory", nullptr},
            {31, "bezierBranchFactory", &GameInterface::getBezierBranchComponentFactory},
            {32, "bezierBranchTemplateFactory", &GameInterface::getBezierBranchComponentTemplateFactory},
            {33, "snakeRendererFactory", nullptr},
            {34, "snakeBodyPartFactory", nullptr},
            {35, "triggerSelectionFactory", &GameInterface::getTriggerSelectionFactory},
            {36, "triggerTestFactory", &GameInterface::getTriggerTestFactory},
        };

        bool isListed(const ObjectFactory* factory)
        {
            for (const ObjectFactory* listed : ObjectFactory::getFactoryList())
                if (listed == factory)
                    return true;
            return false;
        }

        /// The game's own identity class, registered before the engine's as the game does.
        class GamePlayerIDInfo : public PlayerIDInfo
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(GamePlayerIDInfo, PlayerIDInfo)
        };

        /// Notes what the factories hold when the engine calls its virtual registration hooks.
        class RecordingInterface : public GameInterface
        {
        public:
            void registerObjects() override
            {
                calls.push_back("registerObjects");
                getPlayerIDInfoFactory()->RegisterObject<GamePlayerIDInfo>(GamePlayerIDInfo::GetClassCRCStatic());
                GameInterface::registerObjects();
                calls.push_back("registerObjects done");
            }
            void registerDefaultClasses() override
            {
                calls.push_back("registerDefaultClasses");
                playerIdsAtDefaults = classNames(*getPlayerIDInfoFactory());
                sceneConfigsAtDefaults = classNames(*getSceneConfigsFactory());
                eventsAtDefaults = getEventFactory()->getClasses().size();
                componentsAtDefaults = classNames(*getComponentsFactory());
                GameInterface::registerDefaultClasses();
            }

            std::vector<std::string> calls;
            std::vector<std::string> playerIdsAtDefaults;
            std::vector<std::string> sceneConfigsAtDefaults;
            std::vector<std::string> componentsAtDefaults;
            uint64_t eventsAtDefaults = 0;
        };
    }

    TEST(GameInterfaceFactories, TheTableOfThirtySevenInOrderWithTheirNamesAndGetters)
    {
        GameInterface gameInterface;
        ASSERT_EQ(std::size(kFactories), size_t(GameInterface::kFactoryCount));
        for (const FactoryCase& c : kFactories)
        {
            SCOPED_TRACE(c.name);
            ObjectFactory* factory = gameInterface.getFactory(c.index);
            ASSERT_NE(factory, nullptr);
            EXPECT_EQ(factory->getName(), String8(c.name));
            if (c.getter != nullptr)
            {
                EXPECT_EQ((gameInterface.*c.getter)(), factory);
            }
            EXPECT_TRUE(factory->getClasses().empty()) << "no class before createSingletons";
            EXPECT_TRUE(isListed(factory));
        }
        EXPECT_EQ(gameInterface.getFactory(GameInterface::kFactoryCount), nullptr);
    }

    TEST(GameInterfaceFactories, LeaveTheProcessListWithTheInterface)
    {
        const uint64_t before = ObjectFactory::getFactoryList().size();
        {
            GameInterface gameInterface;
            EXPECT_EQ(ObjectFactory::getFactoryList().size(), before + GameInterface::kFactoryCount);
        }
        EXPECT_EQ(ObjectFactory::getFactoryList().size(), before);
    }

    class GameInterfaceRegistrationTest : public RegistrationTest
    {
    };

    TEST_F(GameInterfaceRegistrationTest, EachStepFillsItsFactoriesInItsOrderAndTheRestStayEmpty)
    {
        GameInterface gameInterface;
        gameInterface.createSingletons();

        struct Contents
        {
            uint32_t index;
            std::vector<std::string> classes;
        };
        const Contents expected[] = {
            {GameInterface::kActorComponents,
             {"AnimLightComponent", "TextureGraphicComponent", "TextureGraphicComponent2D", "AfterFxComponent",
              "AFXPostProcessComponent",
              "ReflectionComponent", "Mesh3DComponent", "FogBoxComponent", "AnimMeshVertexComponent", "AnimMeshVertexPetComponent",
              "StaticMeshVertexComponent", "AtlasGraphicComponent", "ProceduralBoneComponent", "BasicIKComponent",
              "RandomAnimBankChangeComponent", "PlayAnimComponent", "AtlasAnimationComponent",
              "RenderSimpleAnimComponent", "WaypointComponent",
              "colorComputerComponent", "LinkComponent", "VirtualLinkComponent", "BezierCurveComponent",
              "BezierCurveRendererComponent", "SpawnManagerComponent",
              "UIComponent", "CameraSubjectComponent", "CustomCameraRangeComponent"}},
            {GameInterface::kComponents,
             {"TextureGraphicComponent_Template", "Mesh3DComponent_Template", "TextureGraphicComponent2D_Template",
              "AnimMeshVertexComponent_Template", "AnimMeshVertexPetComponent_Template",
              "AFXPostProcessComponent_Template", "AtlasGraphicComponent_Template", "BasicIKComponent_Template",
              "RandomAnimBankChangeComponent_Template",
              "PlayAnimComponent_Template",
              "StaticMeshVertexComponent_Template", "AfterFxComponent_Template",
              "ReflectionComponent_Template", "FogBoxComponent_Template", "AtlasAnimationComponent_Template",
              "ProceduralBoneComponent_Template",
              "AnimLightComponent_Template", "RenderSimpleAnimComponent_Template", "WaypointComponent_Template",
              "LinkComponent_Template", "SpawnManagerComponent_Template", "VirtualLinkComponent_Template",
              "colorComputerComponent_Template", "CameraSubjectComponent_Template", "BezierCurveComponent_Template",
              "BezierCurveRendererComponent_Template", "CustomCameraRangeComponent_Template"}},
            {GameInterface::kAIBehaviors, {"DefaultCSharpClass_AIReceiveHitBehavior_Template"}},
            {GameInterface::kClassTemplate, {"Actor_Template", "FriseConfig", "GFXMaterialShader_Template"}},
            {GameInterface::kGameModeParameters, {"DefaultCSharpClass_GameModeParameters"}},
            {GameInterface::kPlayerIdInfo, {"PlayerIDInfo"}},
            {GameInterface::kSceneConfigs, {"DefaultSceneConfig"}},
        };
        for (uint32_t index = 0; index < GameInterface::kFactoryCount; ++index)
        {
            const ObjectFactory& factory = *gameInterface.getFactory(index);
            SCOPED_TRACE(factory.getName().cStr());
            if (index == GameInterface::kEvent)
                continue;
            std::vector<std::string> want;
            for (const Contents& c : expected)
                if (c.index == index)
                    want = c.classes;
            EXPECT_EQ(classNames(factory), want);
        }

        // Events: the base first, every class under the id of its own name, none twice.
        const ObjectFactory& events = *gameInterface.getEventFactory();
        ASSERT_GT(events.getClasses().size(), 100u);
        EXPECT_EQ(classNames(events)[0], "Event");
        std::vector<uint32_t> ids;
        for (const ObjectFactory::ClassInfo& info : events.getClasses())
        {
            EXPECT_EQ(info.classCRC, StringID(info.className).GetValue()) << info.className;
            for (uint32_t seen : ids)
                ASSERT_NE(seen, info.classCRC) << info.className << " registered twice";
            ids.push_back(info.classCRC);
        }

        // A second registration enters nothing again.
        const uint64_t eventCount = events.getClasses().size();
        gameInterface.registerObjects();
        EXPECT_EQ(events.getClasses().size(), eventCount);
        EXPECT_EQ(gameInterface.getPlayerIDInfoFactory()->getClasses().size(), 1u);

        gameInterface.destroySingletons();
    }

    // Data names a component template by class id; the template then makes its component.
    TEST_F(GameInterfaceRegistrationTest, TheAnimationPosingComponentsAreMadeFromTheirFactories)
    {
        GameInterface gameInterface;
        gameInterface.createSingletons();
        struct Case
        {
            uint32_t templateCRC;
            uint32_t componentCRC;
            bool updated = true;
        };
        const Case cases[] = {
            {BasicIKComponent_Template::GetClassCRCStatic(), BasicIKComponent::GetClassCRCStatic()},
            // The bone registry and the bank draw act on load and activation only.
            {ProceduralBoneComponent_Template::GetClassCRCStatic(), ProceduralBoneComponent::GetClassCRCStatic(), false},
            {RandomAnimBankChangeComponent_Template::GetClassCRCStatic(),
             RandomAnimBankChangeComponent::GetClassCRCStatic(), false},
            {RenderSimpleAnimComponent_Template::GetClassCRCStatic(), RenderSimpleAnimComponent::GetClassCRCStatic()},
            {PlayAnimComponent_Template::GetClassCRCStatic(), PlayAnimComponent::GetClassCRCStatic()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.componentCRC);
            std::unique_ptr<ActorComponent_Template> componentTemplate(
                gameInterface.getComponentsFactory()->CreateObject<ActorComponent_Template>(c.templateCRC));
            ASSERT_NE(componentTemplate, nullptr);
            EXPECT_EQ(componentTemplate->GetObjectClassCRC(), c.templateCRC);
            EXPECT_EQ(componentTemplate->getComponentClassCRC(), c.componentCRC);
            std::unique_ptr<ActorComponent> made(componentTemplate->createComponent());
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->GetObjectClassCRC(), c.componentCRC);

            std::unique_ptr<ActorComponent> read(
                gameInterface.getActorComponentsFactory()->CreateObject<ActorComponent>(c.componentCRC));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetObjectClassCRC(), c.componentCRC);
            EXPECT_EQ(read->needsUpdate(), c.updated);
            EXPECT_FALSE(read->needsDraw() || read->needsDraw2D() || read->is2DNoScreenRatio());
        }
        gameInterface.destroySingletons();
    }

    // The light component itself enters "ActorComponents" in the graphic step; its template
    // leads the component templates and makes it with the template attached by the caller.
    TEST_F(GameInterfaceRegistrationTest, TheAnimLightTemplateIsMadeFromItsFactoryAndMakesItsComponent)
    {
        GameInterface gameInterface;
        gameInterface.createSingletons();
        const uint32_t templateCRC = AnimLightComponent_Template::GetClassCRCStatic();
        std::unique_ptr<ActorComponent_Template> componentTemplate(
            gameInterface.getComponentsFactory()->CreateObject<ActorComponent_Template>(templateCRC));
        ASSERT_NE(componentTemplate, nullptr);
        EXPECT_EQ(componentTemplate->GetObjectClassCRC(), templateCRC);
        EXPECT_EQ(componentTemplate->getComponentClassCRC(), AnimLightComponent::GetClassCRCStatic());
        std::unique_ptr<ActorComponent> made(componentTemplate->createComponent());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetObjectClassCRC(), AnimLightComponent::GetClassCRCStatic());
        std::unique_ptr<ActorComponent> read(
            gameInterface.getActorComponentsFactory()->CreateObject<ActorComponent>(AnimLightComponent::GetClassCRCStatic()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetObjectClassCRC(), AnimLightComponent::GetClassCRCStatic());
        gameInterface.destroySingletons();
    }

    TEST_F(GameInterfaceRegistrationTest, TheIdentityComesAfterEveryOtherStepAndTheDefaultClassesLast)
    {
        RecordingInterface gameInterface;
        gameInterface.createSingletons();

        const std::vector<std::string> calls = {"registerObjects", "registerDefaultClasses", "registerObjects done"};
        EXPECT_EQ(gameInterface.calls, calls);
        // When the default classes are registered, every other step has run: the game's
        // identity first, then the engine's, and no default class yet.
        EXPECT_EQ(gameInterface.playerIdsAtDefaults, (std::vector<std::string>{"GamePlayerIDInfo", "PlayerIDInfo"}));
        EXPECT_TRUE(gameInterface.sceneConfigsAtDefaults.empty());
        EXPECT_EQ(gameInterface.eventsAtDefaults, gameInterface.getEventFactory()->getClasses().size());
        EXPECT_EQ(gameInterface.componentsAtDefaults, classNames(*gameInterface.getComponentsFactory()));
        EXPECT_EQ(classNames(*gameInterface.getSceneConfigsFactory()), (std::vector<std::string>{"DefaultSceneConfig"}));

        gameInterface.destroySingletons();
    }

    TEST(GameInterfaceCutScenes, SettingsStartAtTheirDefaultsAndAreStored)
    {
        GameInterface gameInterface;
        EXPECT_EQ(gameInterface.getCutSceneDefaultUnskippableDurationFirstTime(), 2.0f);
        EXPECT_EQ(gameInterface.getCanInterruptCutSceneCallback(), nullptr);
        EXPECT_EQ(gameInterface.getCutSceneAlreadySeenCallback(), nullptr);

        GameInterface::CanInterruptCutSceneCallback refuse = [](Actor*) { return false; };
        GameInterface::CutSceneAlreadySeenCallback seen = [](Actor*) {};
        gameInterface.setCutSceneDefaultUnskippableDurationFirstTime(0.5f);
        gameInterface.setCanInterruptCutSceneCallback(refuse);
        gameInterface.setCutSceneAlreadySeenCallback(seen);
        EXPECT_EQ(gameInterface.getCutSceneDefaultUnskippableDurationFirstTime(), 0.5f);
        EXPECT_EQ(gameInterface.getCanInterruptCutSceneCallback(), refuse);
        EXPECT_EQ(gameInterface.getCutSceneAlreadySeenCallback(), seen);
    }
}
