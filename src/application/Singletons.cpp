#include "application/Singletons.h"

#include "animation/AnimManager.h"
#include "application/EngineSignature.h"
#include "camera/CameraControllerManager.h"
#include "core/localisation/LocalisationManager.h"
#include "core/memory/Memory.h"
#include "core/object/IdServer.h"
#include "core/object/ObjectFactory.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/TYG_ThreadManager.h"
#include "core/thread/TaskManager.h"
#include "events/EventManager.h"
#include "files/alias/AliasManager.h"
#include "files/bundle/BundleManager.h"
#include "files/dlc/DlcManagerMobile.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/preload/MetaPreres.h"
#include "files/resource/ResourceManager.h"
#include "fx/FeedbackFXManager.h"
#include "game_management/CheatManager.h"
#include "game_management/SceneConfigManager.h"
#include "input/InputAdapter.h"
#include "input/ZInputManager.h"
#include "online/CrossPromotionAdapter.h"
#include "online/NetworkServices.h"
#include "online/TRCManagerAdapter.h"
#include "persistence/Adapter_Savegame.h"
#include "persistence/RewardAdapter.h"
#include "persistence/RewardManager.h"
#include "physics/PhysWorld.h"
#include "physics/StimsManager.h"
#include "registration/GameInterface.h"
#include "render/GFXAdapter.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "sound/MetronomeManager.h"
#include "text/UITextManager.h"
#include "ui/ContextIconsManager.h"
#include "ui/UIMenuManager.h"
#include "world/ActorsManager.h"
#include "world/RegionsManager.h"
#include "world/Scheduler.h"
#include "world/WaypointsManager.h"
#include "world/BaseObject.h"
#include "world/WorldManager.h"

#include <cstring>
#include <new>

namespace TYG
{
    Singletons* Singletons::s_instance = nullptr;
    Singletons::StepObserver Singletons::s_stepObserver = nullptr;

    const char* const Singletons::s_memberNames[kMemberCount] = {
        "idServer", "gfxAdapter", "inputAdapter", "systemAdapter", "audioMiddleware", "fileManager",
        "dlcManager", "threadManager", "savegameAdapter", "trcManagerAdapter", "rewardAdapter",
        "rewardManager", "resourceManager", "animManager", "eventManager", "physWorld", "fileServer",
        "gameInterface", "actorsManager", "templateDatabase", "stimsManager", "waypointsManager",
        "regionsManager", "cheatManager", "metronomeManager", "baseObjectFactory", "feedbackFXManager",
        "uiMenuManager", "uiTextManager", "contextIconsManager", "bundleManager", "networkServices",
        "worldManager", "aliasManager", "uvAtlasManager", "sceneConfigManager", "localisationManager",
        "zInputManager", "metaPreload", "crossPromotionAdapter",
    };

    Singletons::Singletons()
    {
        setFrameRate(60.0f);
        if (!s_instance)
            s_instance = this;
    }

    Singletons::~Singletons()
    {
        // Strings still alive elsewhere may hold pool slots: only the framework's shut-down
        // takes the pool down.
        destroy(false);
        if (s_instance == this)
            s_instance = nullptr;
    }

    Singletons* Singletons::get()
    {
        return s_instance;
    }

    void Singletons::notify(const char* member, bool created)
    {
        if (s_stepObserver != nullptr)
            s_stepObserver(member, created);
    }

    void Singletons::setOwned(Member member, bool owned)
    {
        const uint64_t bit = uint64_t(1) << member;
        m_ownedMembers = owned ? (m_ownedMembers | bit) : (m_ownedMembers & ~bit);
    }

    bool Singletons::ownsMember(const char* member) const
    {
        if (member == nullptr)
            return false;
        for (uint32_t i = 0; i < kMemberCount; ++i)
            if (std::strcmp(s_memberNames[i], member) == 0)
                return isOwned(Member(i));
        return false;
    }

    template <class T>
    void Singletons::store(T*& slot, Member member, T* value, bool takeOwnership)
    {
        slot = value;
        setOwned(member, takeOwnership && value != nullptr);
    }

    template <class T, class Make>
    void Singletons::create(T*& slot, Member member, Make make)
    {
        slot = make();
        setOwned(member, slot != nullptr);
        if (slot != nullptr)
            notify(s_memberNames[member], true);
    }

    template <class T, class Before>
    void Singletons::release(T*& slot, Member member, Before before)
    {
        if (slot != nullptr && isOwned(member))
        {
            before(slot);
            delete slot;
            notify(s_memberNames[member], false);
        }
        slot = nullptr;
        setOwned(member, false);
    }

    template <class T>
    void Singletons::release(T*& slot, Member member)
    {
        release(slot, member, [](T*) {});
    }

    namespace
    {
        template <class T>
        auto make(MemoryId::TYG_ALLOCATOR_IDS id = MemoryId::ID_MANAGERS)
        {
            return [id]() -> T* { return new (id) T(); };
        }
    }

    void Singletons::init()
    {
        if (m_initialised)
            return;
        m_initialised = true;

        createScheduler();
        if (Scheduler::get() != nullptr)
            notify("scheduler", true);
        create(m_threadManager, kThreadManager, []() -> ThreadManager* { return new (MemoryId::ID_MANAGERS) TYG_ThreadManager(); });
        create(m_idServer, kIdServer, make<IdServer>());
        EngineSignature::create();
        if (EngineSignature::get() != nullptr)
            notify("engineSignature", true);
        create(m_eventManager, kEventManager, make<EventManager>());
        create(m_physWorld, kPhysWorld, make<PhysWorld>(MemoryId::ID_PHYSICS));

        if (View* mainView = View::createView("main", 2, true, 1, nullptr))
        {
            notify("mainView", true);
            mainView->createCamera();
            View::setMainView(mainView);
            View::setCurrentView(mainView);
        }

        // Scenes read their actors through this factory: without the base classes no level loads.
        create(m_baseObjectFactory, kBaseObjectFactory, []() {
            auto* factory = new (MemoryId::ID_MANAGERS) ObjectFactory(String8("BaseObject"));
            registerBaseObjectClasses(*factory);
            return factory;
        });
        // Fresh defaults: whatever a former run wrote into the configuration is gone.
        m_config.~Config();
        new (&m_config) Config();
        notify("config", true);
        create(m_fileServer, kFileServer, make<FileServer>());
        create(m_dlcManager, kDlcManager, make<DlcManagerMobile>());
        create(m_animManager, kAnimManager, make<AnimManager>());
        create(m_waypointsManager, kWaypointsManager, make<WaypointsManager>());
        create(m_regionsManager, kRegionsManager, make<RegionsManager>());
        create(m_actorsManager, kActorsManager, make<ActorsManager>());
        create(m_templateDatabase, kTemplateDatabase, make<TemplateDatabase>());
        create(m_stimsManager, kStimsManager, make<StimsManager>());
        store(m_cheatManager, kCheatManager, static_cast<CheatManager*>(nullptr), false);
        create(m_bundleManager, kBundleManager, make<BundleManager>());
        create(m_uiMenuManager, kUIMenuManager, make<UIMenuManager>());
        create(m_uiTextManager, kUITextManager, make<UITextManager>());
        create(m_contextIconsManager, kContextIconsManager, make<ContextIconsManager>());
        create(m_worldManager, kWorldManager, make<WorldManager>());
        create(m_rewardManager, kRewardManager, make<RewardManager>());
        create(m_aliasManager, kAliasManager, make<AliasManager>());
        create(m_uvAtlasManager, kUVAtlasManager, make<UVAtlasManager>());
        create(m_sceneConfigManager, kSceneConfigManager, make<SceneConfigManager>());
        create(m_localisationManager, kLocalisationManager, make<LocalisationManager>());
        create(m_zInputManager, kZInputManager, make<ZInputManager>());
        create(m_metaPreload, kMetaPreload, make<MetaPreres>());
    }

    void Singletons::destroy(bool releaseStringPool)
    {
        if (!m_initialised)
            return;
        m_initialised = false;

        release(m_worldManager, kWorldManager);
        release(m_baseObjectFactory, kBaseObjectFactory);
        release(m_inputAdapter, kInputAdapter);
        release(m_metronomeManager, kMetronomeManager);
        release(m_cheatManager, kCheatManager);
        release(m_gameInterface, kGameInterface);
        release(m_actorsManager, kActorsManager);
        release(m_rewardAdapter, kRewardAdapter);
        release(m_rewardManager, kRewardManager);
        release(m_networkServices, kNetworkServices, [](NetworkServices* services) { services->shutdown(); });
        release(m_regionsManager, kRegionsManager);
        release(m_waypointsManager, kWaypointsManager);
        release(m_stimsManager, kStimsManager);
        release(m_animManager, kAnimManager);
        release(m_uiMenuManager, kUIMenuManager);
        release(m_uiTextManager, kUITextManager);
        release(m_contextIconsManager, kContextIconsManager);
        release(m_physWorld, kPhysWorld);
        release(m_crossPromotionAdapter, kCrossPromotionAdapter);

        CameraControllerManager::destroyManagers();
        release(m_eventManager, kEventManager);
        release(m_feedbackFXManager, kFeedbackFXManager);

        if (View::getMainView() != nullptr)
            notify("mainView", false);
        View::deleteAllViews();
        release(m_savegameAdapter, kSavegameAdapter);

        // The particle-generator pool will be cleared here once the particle layer has it.
        if (m_gfxAdapter != nullptr && isOwned(kGFXAdapter))
            m_gfxAdapter->destroyResources();

        release(m_resourceManager, kResourceManager);
        release(m_audioMiddleware, kAudioMiddleware, [](Adapter_AudioMiddleware* audio) { audio->shutdown(); });
        release(m_gfxAdapter, kGFXAdapter, [](GFXAdapter* gfx) { gfx->releaseManagers(); });
        release(m_fileManager, kFileManager);
        release(m_dlcManager, kDlcManager);
        release(m_idServer, kIdServer);
        release(m_bundleManager, kBundleManager);
        release(m_systemAdapter, kSystemAdapter);
        release(m_trcManagerAdapter, kTRCManagerAdapter);
        release(m_threadManager, kThreadManager);

        release(m_aliasManager, kAliasManager);
        release(m_uvAtlasManager, kUVAtlasManager);
        release(m_sceneConfigManager, kSceneConfigManager);
        release(m_localisationManager, kLocalisationManager);
        release(m_zInputManager, kZInputManager);
        release(m_templateDatabase, kTemplateDatabase);
        release(m_fileServer, kFileServer);
        // The record keeps its configuration; back to defaults, its strings and vectors freed
        // before the string pool goes.
        m_config.~Config();
        new (&m_config) Config();
        notify("config", false);
        release(m_metaPreload, kMetaPreload);

        if (EngineSignature::get() != nullptr)
            notify("engineSignature", false);
        EngineSignature::destroy();
        if (releaseStringPool && String8::hasPool())
        {
            String8::destroyPool();
            notify("stringPool", false);
        }
    }

    void Singletons::quickShutdown()
    {
        m_initialised = false;
        if (m_audioMiddleware != nullptr)
            m_audioMiddleware->quickShutdown();
        if (m_networkServices != nullptr)
            m_networkServices->shutdown();
        if (m_dlcManager != nullptr)
            m_dlcManager->stopThreadQuick();
    }

    void Singletons::setFrameRate(float fps)
    {
        m_targetFps = fps;
        m_frameDt = 1.0f / fps;
    }

    void Singletons::setNominalFrameRate(float fps)
    {
        m_nominalFps = fps;
        m_dt = 1.0f / fps;
        m_nominalDt = 1.0f / fps;
    }

    void Singletons::updateDeltaTime()
    {
        if (m_fixedTimeStep || m_systemAdapter == nullptr)
        {
            m_dt = m_nominalDt;
            return;
        }
        m_dt = static_cast<float>(m_systemAdapter->getElapsedTimeSinceMark());
        // A stall (breakpoint, loading hitch) must not turn into one huge step.
        if (m_dt > 4.0f * m_averageFrameTime)
            m_dt = m_averageFrameTime;
    }

    void Singletons::incrementFrameCounter()
    {
        m_frameCount.fetch_add(1, std::memory_order_relaxed);
        if (m_frameCounter2 != 0xFFFFFFFFu)
            ++m_frameCounter2;
    }

    ThreadManager* Singletons::getThreadManager() const
    {
        return m_threadManager != nullptr ? m_threadManager : ThreadManager::getptr();
    }

    TaskManager* Singletons::getTaskManager() const
    {
        return TaskManager::get();
    }

    View* Singletons::getMainView() const { return View::getMainView(); }

    void Singletons::setMainView(View* view) { View::setMainView(view); }

#define TYG_SINGLETONS_SETTER(Name, Type, slot, member)            \
    void Singletons::Name(Type* value, bool takeOwnership)         \
    {                                                              \
        store(slot, member, value, takeOwnership);                 \
    }

    TYG_SINGLETONS_SETTER(setIdServer, IdServer, m_idServer, kIdServer)
    TYG_SINGLETONS_SETTER(setGFXAdapter, GFXAdapter, m_gfxAdapter, kGFXAdapter)
    TYG_SINGLETONS_SETTER(setInputAdapter, InputAdapter, m_inputAdapter, kInputAdapter)
    TYG_SINGLETONS_SETTER(setSystemAdapter, SystemAdapter, m_systemAdapter, kSystemAdapter)
    TYG_SINGLETONS_SETTER(setAdapter_AudioMiddleware, Adapter_AudioMiddleware, m_audioMiddleware, kAudioMiddleware)
    TYG_SINGLETONS_SETTER(setFileManager, FileManager, m_fileManager, kFileManager)
    TYG_SINGLETONS_SETTER(setDlcManager, DlcManagerMobile, m_dlcManager, kDlcManager)
    TYG_SINGLETONS_SETTER(setThreadManager, ThreadManager, m_threadManager, kThreadManager)
    TYG_SINGLETONS_SETTER(setAdapter_Savegame, Adapter_Savegame, m_savegameAdapter, kSavegameAdapter)
    TYG_SINGLETONS_SETTER(setTRCManagerAdapter, TRCManagerAdapter, m_trcManagerAdapter, kTRCManagerAdapter)
    TYG_SINGLETONS_SETTER(setRewardAdapter, RewardAdapter, m_rewardAdapter, kRewardAdapter)
    TYG_SINGLETONS_SETTER(setRewardManager, RewardManager, m_rewardManager, kRewardManager)
    TYG_SINGLETONS_SETTER(setResourceManager, ResourceManager, m_resourceManager, kResourceManager)
    TYG_SINGLETONS_SETTER(setAnimManager, AnimManager, m_animManager, kAnimManager)
    TYG_SINGLETONS_SETTER(setEventManager, EventManager, m_eventManager, kEventManager)
    TYG_SINGLETONS_SETTER(setPhysWorld, PhysWorld, m_physWorld, kPhysWorld)
    TYG_SINGLETONS_SETTER(setFileServer, FileServer, m_fileServer, kFileServer)
    TYG_SINGLETONS_SETTER(setGameInterface, GameInterface, m_gameInterface, kGameInterface)
    TYG_SINGLETONS_SETTER(setActorsManager, ActorsManager, m_actorsManager, kActorsManager)
    TYG_SINGLETONS_SETTER(setTemplateDatabase, TemplateDatabase, m_templateDatabase, kTemplateDatabase)
    TYG_SINGLETONS_SETTER(setStimsManager, StimsManager, m_stimsManager, kStimsManager)
    TYG_SINGLETONS_SETTER(setWaypointsManager, WaypointsManager, m_waypointsManager, kWaypointsManager)
    TYG_SINGLETONS_SETTER(setRegionsManager, RegionsManager, m_regionsManager, kRegionsManager)
    TYG_SINGLETONS_SETTER(setCheatManager, CheatManager, m_cheatManager, kCheatManager)
    TYG_SINGLETONS_SETTER(setMetronomeManager, MetronomeManager, m_metronomeManager, kMetronomeManager)
    TYG_SINGLETONS_SETTER(setBaseObjectFactory, ObjectFactory, m_baseObjectFactory, kBaseObjectFactory)
    TYG_SINGLETONS_SETTER(setFeedbackFXManager, FeedbackFXManager, m_feedbackFXManager, kFeedbackFXManager)
    TYG_SINGLETONS_SETTER(setUIMenuManager, UIMenuManager, m_uiMenuManager, kUIMenuManager)
    TYG_SINGLETONS_SETTER(setUITextManager, UITextManager, m_uiTextManager, kUITextManager)
    TYG_SINGLETONS_SETTER(setContextIconsManager, ContextIconsManager, m_contextIconsManager, kContextIconsManager)
    TYG_SINGLETONS_SETTER(setBundleManager, BundleManager, m_bundleManager, kBundleManager)
    TYG_SINGLETONS_SETTER(setNetworkServices, NetworkServices, m_networkServices, kNetworkServices)
    TYG_SINGLETONS_SETTER(setWorldManager, WorldManager, m_worldManager, kWorldManager)
    TYG_SINGLETONS_SETTER(setAliasManager, AliasManager, m_aliasManager, kAliasManager)
    TYG_SINGLETONS_SETTER(setUVAtlasManager, UVAtlasManager, m_uvAtlasManager, kUVAtlasManager)
    TYG_SINGLETONS_SETTER(setSceneConfigManager, SceneConfigManager, m_sceneConfigManager, kSceneConfigManager)
    TYG_SINGLETONS_SETTER(setLocalisationManager, LocalisationManager, m_localisationManager, kLocalisationManager)
    TYG_SINGLETONS_SETTER(setZInputManager, ZInputManager, m_zInputManager, kZInputManager)
    TYG_SINGLETONS_SETTER(setMetaPreload, MetaPreres, m_metaPreload, kMetaPreload)
    TYG_SINGLETONS_SETTER(setCrossPromotionAdapter, CrossPromotionAdapter, m_crossPromotionAdapter, kCrossPromotionAdapter)

#undef TYG_SINGLETONS_SETTER
}
