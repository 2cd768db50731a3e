#pragma once

#include "application/Config.h"
#include "application/SystemAdapter.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class IdServer;
    class GFXAdapter;
    class InputAdapter;
    class Adapter_AudioMiddleware;
    class FileManager;
    class DlcManagerMobile;
    class ThreadManager;
    class TaskManager;
    class Adapter_Savegame;
    class TRCManagerAdapter;
    class RewardAdapter;
    class RewardManager;
    class ResourceManager;
    class AnimManager;
    class EventManager;
    class PhysWorld;
    class View;
    class Camera;
    class FileServer;
    class GameInterface;
    class ActorsManager;
    class TemplateDatabase;
    class StimsManager;
    class WaypointsManager;
    class RegionsManager;
    class CheatManager;
    class MetronomeManager;
    class ObjectFactory;
    class FeedbackFXManager;
    class UIMenuManager;
    class UITextManager;
    class ContextIconsManager;
    class BundleManager;
    class NetworkServices;
    class WorldManager;
    class AliasManager;
    class UVAtlasManager;
    class SceneConfigManager;
    class LocalisationManager;
    class ZInputManager;
    class MetaPreres;
    class CrossPromotionAdapter;

    /// The one record of engine managers and frame values. Core code reads it through get();
    /// the framework initialises it at start-up, advances its frame values once per frame and
    /// destroys it at shut-down.
    ///
    /// Ownership: the record deletes a member in destroy() only when init() created it or when
    /// it was handed over through a setter with takeOwnership set. Every other member is only
    /// forgotten, so tests can lend the record objects of their own.
    class Singletons
    {
    public:
        /// Becomes the process-wide record when there is none yet.
        Singletons();
        /// Runs destroy(): a record that was initialised gives back what it owns.
        ~Singletons();
        Singletons(const Singletons&) = delete;
        Singletons& operator=(const Singletons&) = delete;

        /// Null when no record exists.
        static Singletons* get();

        /// Creates the engine's core managers in their fixed order; nothing when already initialised.
        /// A manager whose allocation fails stays null and the next one is still created.
        void init();
        /// Deletes what the record owns in the fixed shut-down order and forgets every member;
        /// nothing when not initialised. releaseStringPool false keeps the engine's small-string
        /// pool for strings that outlive the record (tests).
        void destroy(bool releaseStringPool = true);
        bool isInitialised() const { return m_initialised; }
        /// The quick shut-down: the record is no longer initialised, the audio, network and
        /// download activity stops; nothing is deleted (the process is about to end).
        void quickShutdown();

        /// Called once per member that init() creates or destroy() deletes, in that order, with
        /// the member's name ("idServer", "mainView", ...) and true for a creation. Main thread.
        using StepObserver = void (*)(const char* member, bool created);
        static void setStepObserver(StepObserver observer) { s_stepObserver = observer; }

        // Frame values: written by the main thread, read anywhere.
        /// targetFps = fps and frameDt = 1/fps.
        void setFrameRate(float fps);
        /// nominalFps = fps; dt and nominalDt = 1/fps at once.
        void setNominalFrameRate(float fps);
        void setFixedTimeStep(bool fixed) { m_fixedTimeStep = fixed; }
        bool isFixedTimeStep() const { return m_fixedTimeStep; }
        /// The frame's dt: the nominal step when fixed or without a system adapter, else the time
        /// since the adapter's mark, cut back to the average frame time when it exceeds 4 times it.
        void updateDeltaTime();

        float getTargetFps() const { return m_targetFps; }
        float getNominalFps() const { return m_nominalFps; }
        /// Seconds; 1 / target rate.
        float getFrameDt() const { return m_frameDt; }
        /// Seconds; 1 / nominal rate.
        float getNominalDt() const { return m_nominalDt; }
        /// The frame's step in seconds; the world update reads it.
        float getDt() const { return m_dt; }
        void setDt(float dt) { m_dt = dt; }
        float getFrameTimeStep() const { return m_dt; }
        void setFrameTimeStep(float step) { m_dt = step; }
        /// Seconds of game time accumulated over the updated frames.
        float getGameTime() const { return m_gameTime; }
        void setGameTime(float time) { m_gameTime = time; }
        /// Seconds; the frame timing's measured mean.
        float getAverageFrameTime() const { return m_averageFrameTime; }
        void setAverageFrameTime(float time) { m_averageFrameTime = time; }
        const LocalDateTime& getLocalTime() const { return m_localTime; }
        void setLocalTime(const LocalDateTime& time) { m_localTime = time; }
        int64_t getTimerStartTicks() const { return m_timerStartTicks; }
        void setTimerStartTicks(int64_t ticks) { m_timerStartTicks = ticks; }

        /// Any thread: materials are also made on the loading threads.
        uint32_t getFrameCounter() const { return m_frameCount.load(std::memory_order_relaxed); }
        /// Stops at 0xFFFFFFFF.
        uint32_t getFrameCounter2() const { return m_frameCounter2; }
        /// Main thread, once per updated frame: the frame count wraps after 2^32 frames, the second
        /// counter stops at its largest value.
        void incrementFrameCounter();

        Config& getConfig() { return m_config; }
        const Config& getConfig() const { return m_config; }

        // Members. Getters answer null when the member does not exist. A setter replaces the
        // member without deleting the former one.
        IdServer* getIdServer() const { return m_idServer; }
        void setIdServer(IdServer* server, bool takeOwnership = false);
        GFXAdapter* getGFXAdapter() const { return m_gfxAdapter; }
        void setGFXAdapter(GFXAdapter* adapter, bool takeOwnership = false);
        InputAdapter* getInputAdapter() const { return m_inputAdapter; }
        void setInputAdapter(InputAdapter* adapter, bool takeOwnership = false);
        SystemAdapter* getSystemAdapter() const { return m_systemAdapter; }
        void setSystemAdapter(SystemAdapter* adapter, bool takeOwnership = false);
        Adapter_AudioMiddleware* getAdapter_AudioMiddleware() const { return m_audioMiddleware; }
        void setAdapter_AudioMiddleware(Adapter_AudioMiddleware* adapter, bool takeOwnership = false);
        FileManager* getFileManager() const { return m_fileManager; }
        void setFileManager(FileManager* manager, bool takeOwnership = false);
        DlcManagerMobile* getDlcManager() const { return m_dlcManager; }
        void setDlcManager(DlcManagerMobile* manager, bool takeOwnership = false);
        /// The record's thread manager, else the one that published itself.
        ThreadManager* getThreadManager() const;
        void setThreadManager(ThreadManager* manager, bool takeOwnership = false);
        /// The task manager keeps its own instance; the record only finds it.
        TaskManager* getTaskManager() const;
        Adapter_Savegame* getAdapter_Savegame() const { return m_savegameAdapter; }
        void setAdapter_Savegame(Adapter_Savegame* adapter, bool takeOwnership = false);
        TRCManagerAdapter* getTRCManagerAdapter() const { return m_trcManagerAdapter; }
        void setTRCManagerAdapter(TRCManagerAdapter* adapter, bool takeOwnership = false);
        RewardAdapter* getRewardAdapter() const { return m_rewardAdapter; }
        void setRewardAdapter(RewardAdapter* adapter, bool takeOwnership = false);
        RewardManager* getRewardManager() const { return m_rewardManager; }
        void setRewardManager(RewardManager* manager, bool takeOwnership = false);
        ResourceManager* getResourceManager() const { return m_resourceManager; }
        void setResourceManager(ResourceManager* manager, bool takeOwnership = false);
        AnimManager* getAnimManager() const { return m_animManager; }
        void setAnimManager(AnimManager* manager, bool takeOwnership = false);
        EventManager* getEventManager() const { return m_eventManager; }
        void setEventManager(EventManager* manager, bool takeOwnership = false);
        PhysWorld* getPhysWorld() const { return m_physWorld; }
        void setPhysWorld(PhysWorld* world, bool takeOwnership = false);
        /// Never owned here: the view list owns the views.
        /// The views' own main view (View::getMainView): it follows a deleted main view.
        View* getMainView() const;
        void setMainView(View* view);
        FileServer* getFileServer() const { return m_fileServer; }
        void setFileServer(FileServer* server, bool takeOwnership = false);
        GameInterface* getGameInterface() const { return m_gameInterface; }
        void setGameInterface(GameInterface* gameInterface, bool takeOwnership = false);
        ActorsManager* getActorsManager() const { return m_actorsManager; }
        void setActorsManager(ActorsManager* manager, bool takeOwnership = false);
        TemplateDatabase* getTemplateDatabase() const { return m_templateDatabase; }
        void setTemplateDatabase(TemplateDatabase* database, bool takeOwnership = false);
        StimsManager* getStimsManager() const { return m_stimsManager; }
        void setStimsManager(StimsManager* manager, bool takeOwnership = false);
        WaypointsManager* getWaypointsManager() const { return m_waypointsManager; }
        void setWaypointsManager(WaypointsManager* manager, bool takeOwnership = false);
        RegionsManager* getRegionsManager() const { return m_regionsManager; }
        void setRegionsManager(RegionsManager* manager, bool takeOwnership = false);
        /// Null after init(); the game interface sets it.
        CheatManager* getCheatManager() const { return m_cheatManager; }
        void setCheatManager(CheatManager* manager, bool takeOwnership = false);
        MetronomeManager* getMetronomeManager() const { return m_metronomeManager; }
        void setMetronomeManager(MetronomeManager* manager, bool takeOwnership = false);
        /// The "BaseObject" factory that scenes create placed objects through.
        ObjectFactory* getBaseObjectFactory() const { return m_baseObjectFactory; }
        void setBaseObjectFactory(ObjectFactory* factory, bool takeOwnership = false);
        FeedbackFXManager* getFeedbackFXManager() const { return m_feedbackFXManager; }
        void setFeedbackFXManager(FeedbackFXManager* manager, bool takeOwnership = false);
        UIMenuManager* getUIMenuManager() const { return m_uiMenuManager; }
        void setUIMenuManager(UIMenuManager* manager, bool takeOwnership = false);
        UITextManager* getUITextManager() const { return m_uiTextManager; }
        void setUITextManager(UITextManager* manager, bool takeOwnership = false);
        ContextIconsManager* getContextIconsManager() const { return m_contextIconsManager; }
        void setContextIconsManager(ContextIconsManager* manager, bool takeOwnership = false);
        BundleManager* getBundleManager() const { return m_bundleManager; }
        void setBundleManager(BundleManager* manager, bool takeOwnership = false);
        NetworkServices* getNetworkServices() const { return m_networkServices; }
        void setNetworkServices(NetworkServices* services, bool takeOwnership = false);
        WorldManager* getWorldManager() const { return m_worldManager; }
        void setWorldManager(WorldManager* manager, bool takeOwnership = false);
        AliasManager* getAliasManager() const { return m_aliasManager; }
        void setAliasManager(AliasManager* manager, bool takeOwnership = false);
        UVAtlasManager* getUVAtlasManager() const { return m_uvAtlasManager; }
        void setUVAtlasManager(UVAtlasManager* manager, bool takeOwnership = false);
        SceneConfigManager* getSceneConfigManager() const { return m_sceneConfigManager; }
        void setSceneConfigManager(SceneConfigManager* manager, bool takeOwnership = false);
        LocalisationManager* getLocalisationManager() const { return m_localisationManager; }
        void setLocalisationManager(LocalisationManager* manager, bool takeOwnership = false);
        ZInputManager* getZInputManager() const { return m_zInputManager; }
        void setZInputManager(ZInputManager* manager, bool takeOwnership = false);
        /// The map list that drives logic data.
        MetaPreres* getMetaPreload() const { return m_metaPreload; }
        void setMetaPreload(MetaPreres* list, bool takeOwnership = false);
        CrossPromotionAdapter* getCrossPromotionAdapter() const { return m_crossPromotionAdapter; }
        void setCrossPromotionAdapter(CrossPromotionAdapter* adapter, bool takeOwnership = false);

        /// Whether destroy() will delete the member of that name; false for an unknown name.
        bool ownsMember(const char* member) const;

    private:
        // One bit per owned member, in the record's member order.
        enum Member : uint32_t
        {
            kIdServer, kGFXAdapter, kInputAdapter, kSystemAdapter, kAudioMiddleware, kFileManager,
            kDlcManager, kThreadManager, kSavegameAdapter, kTRCManagerAdapter, kRewardAdapter,
            kRewardManager, kResourceManager, kAnimManager, kEventManager, kPhysWorld, kFileServer,
            kGameInterface, kActorsManager, kTemplateDatabase, kStimsManager, kWaypointsManager,
            kRegionsManager, kCheatManager, kMetronomeManager, kBaseObjectFactory, kFeedbackFXManager,
            kUIMenuManager, kUITextManager, kContextIconsManager, kBundleManager, kNetworkServices,
            kWorldManager, kAliasManager, kUVAtlasManager, kSceneConfigManager, kLocalisationManager,
            kZInputManager, kMetaPreload, kCrossPromotionAdapter, kMemberCount
        };
        static const char* const s_memberNames[kMemberCount];

        void setOwned(Member member, bool owned);
        bool isOwned(Member member) const { return (m_ownedMembers >> member) & 1u; }
        template <class T>
        void store(T*& slot, Member member, T* value, bool takeOwnership);
        template <class T, class Make>
        void create(T*& slot, Member member, Make make);
        /// Deletes the member when owned (after the shut-down step, when one is given), then nulls it.
        template <class T, class Before>
        void release(T*& slot, Member member, Before before);
        template <class T>
        void release(T*& slot, Member member);
        static void notify(const char* member, bool created);

        IdServer* m_idServer = nullptr;
        GFXAdapter* m_gfxAdapter = nullptr;
        InputAdapter* m_inputAdapter = nullptr;
        SystemAdapter* m_systemAdapter = nullptr;
        Adapter_AudioMiddleware* m_audioMiddleware = nullptr;
        FileManager* m_fileManager = nullptr;
        DlcManagerMobile* m_dlcManager = nullptr;
        ThreadManager* m_threadManager = nullptr;
        Adapter_Savegame* m_savegameAdapter = nullptr;
        TRCManagerAdapter* m_trcManagerAdapter = nullptr;
        RewardAdapter* m_rewardAdapter = nullptr;
        RewardManager* m_rewardManager = nullptr;
        ResourceManager* m_resourceManager = nullptr;
        AnimManager* m_animManager = nullptr;
        EventManager* m_eventManager = nullptr;
        PhysWorld* m_physWorld = nullptr;
        FileServer* m_fileServer = nullptr;
        Config m_config; // lives with the record so that getConfig() is always valid; init() resets it
        GameInterface* m_gameInterface = nullptr;
        ActorsManager* m_actorsManager = nullptr;
        TemplateDatabase* m_templateDatabase = nullptr;
        StimsManager* m_stimsManager = nullptr;
        WaypointsManager* m_waypointsManager = nullptr;
        RegionsManager* m_regionsManager = nullptr;
        CheatManager* m_cheatManager = nullptr;
        MetronomeManager* m_metronomeManager = nullptr;
        ObjectFactory* m_baseObjectFactory = nullptr;
        FeedbackFXManager* m_feedbackFXManager = nullptr;
        UIMenuManager* m_uiMenuManager = nullptr;
        UITextManager* m_uiTextManager = nullptr;
        ContextIconsManager* m_contextIconsManager = nullptr;
        BundleManager* m_bundleManager = nullptr;
        NetworkServices* m_networkServices = nullptr;
        WorldManager* m_worldManager = nullptr;
        AliasManager* m_aliasManager = nullptr;
        UVAtlasManager* m_uvAtlasManager = nullptr;
        SceneConfigManager* m_sceneConfigManager = nullptr;
        LocalisationManager* m_localisationManager = nullptr;
        ZInputManager* m_zInputManager = nullptr;
        MetaPreres* m_metaPreload = nullptr;
        CrossPromotionAdapter* m_crossPromotionAdapter = nullptr;

        float m_gameTime = 0.0f;
        float m_targetFps = 60.0f;
        float m_nominalFps = 60.0f;
        float m_frameDt = 1.0f / 60.0f;
        float m_dt = 1.0f / 60.0f;
        float m_nominalDt = 1.0f / 60.0f;
        bool m_fixedTimeStep = true;
        float m_averageFrameTime = 0.0f;
        bool m_initialised = false;
        std::atomic<uint32_t> m_frameCount{0}; // written by the main thread only
        LocalDateTime m_localTime;
        uint32_t m_frameCounter2 = 0;
        int64_t m_timerStartTicks = 0;

        uint64_t m_ownedMembers = 0; // bit per Member

        static Singletons* s_instance;
        static StepObserver s_stepObserver;
    };
}
