#pragma once

#include "core/object/ObjectFactory.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class Pickable;
    class VirtualLinksManager;

    /// Owns the engine's 37 named object factories, through which data creates objects by class
    /// id; fills them once at start-up and brings the engine managers up and down. The game
    /// derives its own interface from it, calling these operations first.
    class GameInterface
    {
    public:
        /// The factories, in construction order.
        enum FactoryIndex : uint32_t
        {
            kActorComponents,
            kAIBehaviors,
            kAIStates,
            kAIActions,
            kSeqEvent,
            kEvent,
            kAnimTreeNode,
            kAnimTreeNodeInstance,
            kGameScreen,
            kPersistentGameData,
            kComponents,
            kBTNodes,
            kBTNodesInstance,
            kClassTemplate,
            kShapes,
            kPhysDynModifier,
            kPhysForceModifierTemplate,
            kSceneConfigs,
            kAnimation3DTreeNode,
            kAnimation3DTreeNodeInstance,
            kTweenInstruction,
            kTweenInstructionTemplate,
            kStateMachineTemplate,
            kActorPlugController,
            kActorPlugControllerTemplate,
            kDialog,
            kGameModeParameters,
            kPlayerIdInfo,
            kRewardTriggers,
            kChallengeFactory,
            kTouchSpringFactory,
            kBezierBranchFactory,
            kBezierBranchTemplateFactory,
            kSnakeRendererFactory,
            kSnakeBodyPartFactory,
            kTriggerSelectionFactory,
            kTriggerTestFactory,
            kFactoryCount
        };

        /// Consulted before a skip interrupts a cut-scene: false refuses it.
        using CanInterruptCutSceneCallback = bool (*)(Actor* actor);
        /// Records that the cut-scene of this actor has been seen.
        using CutSceneAlreadySeenCallback = void (*)(Actor* actor);

        /// Builds the factories, empty, in table order; each joins the process-wide list.
        GameInterface();
        /// Destroys the factories in reverse order.
        virtual ~GameInterface();
        GameInterface(const GameInterface&) = delete;
        GameInterface& operator=(const GameInterface&) = delete;

        /// Runs the registration steps in order. A second call adds nothing: classes are never
        /// unregistered, so every one is entered once.
        virtual void registerObjects();
        /// Creates the engine managers, registers every class (through registerObjects), then
        /// the camera controller manager, the cheat manager when the record has none, the
        /// scene configurations, the task manager and the rewards. Once, at start-up.
        virtual void createSingletons();
        /// Destroys what createSingletons made but the camera controller managers and the cheat
        /// manager; safe with nothing created.
        virtual void destroySingletons();
        virtual void preUpdate(float dt);
        /// Rewards, delayed events (not while the game manager is paused), tasks.
        virtual void update(float dt);
        /// Called by the game manager when a player with an actor becomes active.
        virtual void onPlayerActivated(uint32_t playerIndex, Pickable* actor);
        /// Resets the near plane of every active view's camera.
        virtual void postUpdate(float dt);
        /// Every UI component of every actor of every loaded scene lays itself out again.
        virtual void reapplyUIScreenRatio();
        virtual void reapplyUIScreenRatio2();
        virtual void emptyHook(void* argument);
        /// Deletes the UI menu worlds, then what the game manager unloads (its player world and the
        /// game's own worlds).
        virtual void releaseMenuAndPlayerWorlds();
        /// Registers the engine's default data classes; the last registration step.
        virtual void registerDefaultClasses();

        /// The registration steps, in the order registerObjects runs them (each adds its
        /// classes to its factories, one registration per class in a fixed order).
        void registerGraphicComponentClasses();
        void registerActorComponentObjects();
        void registerGraphicComponentTemplateClasses();
        void registerComponentTemplateObjects();
        void registerAIObjects();
        void registerSequenceEventObjects();
        void registerEventClasses();
        void registerAnimTreeObjects();
        void registerBTNodeObjects();
        void registerTemplateClasses();
        void registerShapeObjects();
        void registerDynModifierObjects();
        void registerForceModifierTemplateObjects();
        void registerAnimation3DTreeObjects();
        void registerTweenInstructionObjects();
        void registerStateMachineTemplateObjects();
        void registerActorPlugObjects();
        void registerDialogObjects();
        void registerPersistentGameDataObjects();
        void registerRewardTriggerClasses();
        void registerTriggerClasses();

        bool areObjectsRegistered() const { return m_objectsRegistered; }

        /// The factory at that index of the table; null past kFactoryCount.
        ObjectFactory* getFactory(uint32_t index) const { return index < kFactoryCount ? &m_factories[index] : nullptr; }

        ObjectFactory* getActorComponentsFactory() const { return &m_factories[kActorComponents]; }
        ObjectFactory* getAIBehaviorsFactory() const { return &m_factories[kAIBehaviors]; }
        ObjectFactory* getAIActionsFactory() const { return &m_factories[kAIActions]; }
        ObjectFactory* getSequenceEventFactory() const { return &m_factories[kSeqEvent]; }
        ObjectFactory* getEventFactory() const { return &m_factories[kEvent]; }
        ObjectFactory* getAnimTreeNodeFactory() const { return &m_factories[kAnimTreeNode]; }
        ObjectFactory* getAnimTreeNodeInstanceFactory() const { return &m_factories[kAnimTreeNodeInstance]; }
        ObjectFactory* getGameScreenFactory() const { return &m_factories[kGameScreen]; }
        ObjectFactory* getPersistentGameDataFactory() const { return &m_factories[kPersistentGameData]; }
        ObjectFactory* getComponentsFactory() const { return &m_factories[kComponents]; }
        ObjectFactory* getBTNodesFactory() const { return &m_factories[kBTNodes]; }
        ObjectFactory* getBTNodesInstanceFactory() const { return &m_factories[kBTNodesInstance]; }
        ObjectFactory* getShapesFactory() const { return &m_factories[kShapes]; }
        ObjectFactory* getPhysDynModifierFactory() const { return &m_factories[kPhysDynModifier]; }
        ObjectFactory* getPhysForceModifierTemplateFactory() const { return &m_factories[kPhysForceModifierTemplate]; }
        ObjectFactory* getSceneConfigsFactory() const { return &m_factories[kSceneConfigs]; }
        ObjectFactory* getAnimation3DTreeNodeFactory() const { return &m_factories[kAnimation3DTreeNode]; }
        ObjectFactory* getAnimation3DTreeNodeInstanceFactory() const { return &m_factories[kAnimation3DTreeNodeInstance]; }
        ObjectFactory* getTweenInstructionFactory() const { return &m_factories[kTweenInstruction]; }
        ObjectFactory* getTweenInstructionTemplateFactory() const { return &m_factories[kTweenInstructionTemplate]; }
        ObjectFactory* getStateMachineTemplateFactory() const { return &m_factories[kStateMachineTemplate]; }
        ObjectFactory* getActorPlugFactory() const { return &m_factories[kActorPlugController]; }
        ObjectFactory* getActorPlugTemplateFactory() const { return &m_factories[kActorPlugControllerTemplate]; }
        ObjectFactory* getDialogFactory() const { return &m_factories[kDialog]; }
        ObjectFactory* getGameModeParametersFactory() const { return &m_factories[kGameModeParameters]; }
        ObjectFactory* getPlayerIDInfoFactory() const { return &m_factories[kPlayerIdInfo]; }
        ObjectFactory* getRewardTriggersFactory() const { return &m_factories[kRewardTriggers]; }
        ObjectFactory* getBezierBranchComponentFactory() const { return &m_factories[kBezierBranchFactory]; }
        ObjectFactory* getBezierBranchComponentTemplateFactory() const { return &m_factories[kBezierBranchTemplateFactory]; }
        ObjectFactory* getTriggerSelectionFactory() const { return &m_factories[kTriggerSelectionFactory]; }
        ObjectFactory* getTriggerTestFactory() const { return &m_factories[kTriggerTestFactory]; }

        /// Seconds a cut-scene cannot be skipped the first time it plays; 2 by default.
        float getCutSceneDefaultUnskippableDurationFirstTime() const { return m_cutSceneDefaultUnskippableDurationFirstTime; }
        void setCutSceneDefaultUnskippableDurationFirstTime(float seconds) { m_cutSceneDefaultUnskippableDurationFirstTime = seconds; }
        /// Null allows every skip.
        CanInterruptCutSceneCallback getCanInterruptCutSceneCallback() const { return m_canInterruptCutSceneCallback; }
        void setCanInterruptCutSceneCallback(CanInterruptCutSceneCallback callback) { m_canInterruptCutSceneCallback = callback; }
        /// Null records nothing.
        CutSceneAlreadySeenCallback getCutSceneAlreadySeenCallback() const { return m_cutSceneAlreadySeenCallback; }
        void setCutSceneAlreadySeenCallback(CutSceneAlreadySeenCallback callback) { m_cutSceneAlreadySeenCallback = callback; }

    private:
        // Mutable: the const getters hand the factories out for registration and creation.
        mutable ObjectFactory m_factories[kFactoryCount];
        float m_cutSceneDefaultUnskippableDurationFirstTime = 2.0f;
        CanInterruptCutSceneCallback m_canInterruptCutSceneCallback = nullptr;
        CutSceneAlreadySeenCallback m_cutSceneAlreadySeenCallback = nullptr;
        VirtualLinksManager* m_virtualLinksManager = nullptr; // made by createSingletons; owned
        bool m_objectsRegistered = false;
    };
}
