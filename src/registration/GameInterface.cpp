#include "registration/GameInterface.h"

#include "ai/EventDelayHandler.h"
#include "application/Singletons.h"
#include "camera/CameraControllerManager.h"
#include "core/memory/Memory.h"
#include "core/object/LinkManager.h"
#include "core/string/String8.h"
#include "core/thread/TaskManager.h"
#include "game_management/CheatManager.h"
#include "game_management/CinematicManager.h"
#include "game_management/DRCInteractManager.h"
#include "game_management/GameManager.h"
#include "game_management/PlayerIDInfo.h"
#include "game_management/SceneConfigManager.h"
#include "input/PadRumbleManager.h"
#include "persistence/RewardManager.h"
#include "render/Camera.h"
#include "render/View.h"
#include "ui/UIComponent.h"
#include "ui/UIMenuManager.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/VirtualLinksManager.h"
#include "world/World.h"
#include "world/WorldManager.h"

namespace TYG
{
    // Each factory lists itself on construction and leaves the list on destruction; the array
    // is destroyed from its last element back to its first.
    GameInterface::GameInterface()
        : m_factories{
              ObjectFactory(String8("ActorComponents")),
              ObjectFactory(String8("AIBehaviors")),
              ObjectFactory(String8("AIStates")),
              ObjectFactory(String8("AIActions")),
              ObjectFactory(String8("SeqEvent")),
              ObjectFactory(String8("Event")),
              ObjectFactory(String8("AnimTreeNode")),
              ObjectFactory(String8("AnimTreeNodeInstance")),
              ObjectFactory(String8("gameScreen")),
              ObjectFactory(String8("persistentGameData")),
              ObjectFactory(String8("components")),
              ObjectFactory(String8("btNodes")),
              ObjectFactory(String8("btNodesInstance")),
              ObjectFactory(String8("classTemplate")),
              ObjectFactory(String8("shapes")),
              ObjectFactory(String8("physDynModifier")),
              ObjectFactory(String8("physForceModifierTemplate")),
              ObjectFactory(String8("sceneConfigs")),
              ObjectFactory(String8("Animation3DTreeNode")),
              ObjectFactory(String8("Animation3DTreeNodeInstance")),
              ObjectFactory(String8("tweenInstruction")),
              ObjectFactory(String8("tweenInstructionTemplate")),
              ObjectFactory(String8("stateMachineTemplate")),
              ObjectFactory(String8("actorPlugController")),
              ObjectFactory(String8("actorPlugControllerTemplate")),
              ObjectFactory(String8("dialog")),
              ObjectFactory(String8("gameModeParameters")),
              ObjectFactory(String8("playerIdInfo")),
              ObjectFactory(String8("rewardTriggers")),
              ObjectFactory(String8("challengeFactory")),
              ObjectFactory(String8("touchSpringFactory")),
              ObjectFactory(String8("bezierBranchFactory")),
              ObjectFactory(String8("bezierBranchTemplateFactory")),
              ObjectFactory(String8("snakeRendererFactory")),
              ObjectFactory(String8("snakeBodyPartFactory")),
              ObjectFactory(String8("triggerSelectionFactory")),
              ObjectFactory(String8("triggerTestFactory")),
          }
    {
    }

    GameInterface::~GameInterface() = default;

    void GameInterface::registerObjects()
    {
        // Classes are never unregistered, so a second pass would only enter them again.
        if (m_objectsRegistered)
            return;
        m_objectsRegistered = true;

        registerGraphicComponentClasses();
        registerActorComponentObjects();
        registerGraphicComponentTemplateClasses();
        registerComponentTemplateObjects();
        registerAIObjects();
        registerSequenceEventObjects();
        registerEventClasses();
        registerAnimTreeObjects();
        registerBTNodeObjects();
        registerTemplateClasses();
        // (an empty step)
        registerShapeObjects();
        registerDynModifierObjects();
        registerForceModifierTemplateObjects();
        registerAnimation3DTreeObjects();
        registerTweenInstructionObjects();
        registerStateMachineTemplateObjects();
        registerActorPlugObjects();
        registerDialogObjects();
        registerPersistentGameDataObjects();
        // (an empty step)
        registerRewardTriggerClasses();
        registerTriggerClasses();
        getPlayerIDInfoFactory()->RegisterObject<PlayerIDInfo>(PlayerIDInfo::GetClassCRCStatic());
        // Virtual: a derived interface may bring its own default classes.
        registerDefaultClasses();
    }

    void GameInterface::createSingletons()
    {
        // The instance makes itself the template singleton; one made by another owner stays.
        if (VirtualLinksManager::getptr() == nullptr)
            m_virtualLinksManager = new (MemoryId::ID_MANAGERS) VirtualLinksManager();
        LinkManager::create();
        CinematicManager::create();
        PadRumbleManager::create();
        EventDelayHandler::create();
        DRCInteractManager::create();

        registerObjects();

        if (LinkManager* links = LinkManager::get())
            links->init();
        if (PadRumbleManager* rumble = PadRumbleManager::get())
            rumble->init();
        CameraControllerManager::create<CameraControllerManager>(1);

        Singletons* singletons = Singletons::get();
        if (singletons != nullptr && singletons->getCheatManager() == nullptr)
            singletons->setCheatManager(new (MemoryId::ID_MANAGERS) CheatManager(), true);
        if (SceneConfigManager* sceneConfigs = SceneConfigManager::getptr())
            sceneConfigs->load();
        if (TaskManager* tasks = TaskManager::createInstance())
            tasks->start();
        if (RewardManager* rewards = singletons != nullptr ? singletons->getRewardManager() : nullptr)
            rewards->init();
    }

    void GameInterface::destroySingletons()
    {
        PadRumbleManager::destroy();
        CinematicManager::destroy();
        LinkManager::destroy();
        EventDelayHandler::destroy();
        DRCInteractManager::destroy();
        // Its destructor clears the singleton. Only the one this interface made is deleted.
        delete m_virtualLinksManager;
        m_virtualLinksManager = nullptr;
        TaskManager::releaseInstance();
    }

    void GameInterface::preUpdate(float) {}

    void GameInterface::update(float dt)
    {
        Singletons* singletons = Singletons::get();
        if (RewardManager* rewards = singletons != nullptr ? singletons->getRewardManager() : nullptr)
            rewards->update(dt);
        const GameManager* game = GameManager::get();
        // Delays count game time: they stand still while the game is paused.
        if (game == nullptr || !game->isInPause())
        {
            if (EventDelayHandler* delays = EventDelayHandler::get())
                delays->update(dt);
        }
        if (TaskManager* tasks = TaskManager::get())
            tasks->update();
    }

    void GameInterface::onPlayerActivated(uint32_t, Pickable*) {}

    void GameInterface::postUpdate(float)
    {
        for (View* view : View::getViews())
        {
            Camera* camera = view->getCamera();
            if (view->isActive() && camera != nullptr)
                camera->resetNearPlane();
        }
    }

    void GameInterface::reapplyUIScreenRatio()
    {
        WorldManager* worlds = WorldManager::getptr();
        if (worlds == nullptr)
            return;
        for (uint32_t w = 0; w < worlds->getWorldCount(); ++w)
        {
            World* world = worlds->getWorldAt(w);
            for (uint32_t s = 0; world != nullptr && s < world->getSceneCount(); ++s)
            {
                Scene* scene = world->getSceneAt(s);
                if (scene == nullptr)
                    continue;
                for (Pickable* pickable : scene->getPickableList())
                {
                    Actor* actor = pickable != nullptr ? pickable->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
                    if (actor == nullptr)
                        continue;
                    for (ActorComponent* component : actor->GetAllComponents())
                    {
                        if (UIComponent* ui = component != nullptr ? component->DynamicCast<UIComponent>(UIComponent::GetClassCRCStatic()) : nullptr)
                            ui->applyAspectRatioFix();
                    }
                }
            }
        }
    }

    void GameInterface::reapplyUIScreenRatio2() { reapplyUIScreenRatio(); }

    void GameInterface::emptyHook(void*) {}

    void GameInterface::releaseMenuAndPlayerWorlds()
    {
        Singletons* singletons = Singletons::get();
        if (UIMenuManager* menus = singletons != nullptr ? singletons->getUIMenuManager() : nullptr)
            menus->unloadMenus();
        if (GameManager* game = GameManager::get())
            game->unloadGame();
    }
}
