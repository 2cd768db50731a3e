#include "application/ApplicationFramework.h"

#include "animation/AnimManager.h"
#include "animation/EDG.h"
#include "application/AdapterRegistry.h"
#include "application/Config.h"
#include "application/GameHooks.h"
#include "application/LogMessage.h"
#include "application/Singletons.h"
#include "application/StartupOptions.h"
#include "application/SystemAdapter.h"
#include "camera/CameraControllerManager.h"
#include "core/EngineVersion.h"
#include "core/localisation/Language.h"
#include "core/localisation/LocalisationManager.h"
#include "core/memory/Memory.h"
#include "core/object/IdServer.h"
#include "core/string/CommandArgs.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/TaskManager.h"
#include "core/thread/ThreadManager.h"
#include "core/thread/ThreadInfo.h"
#include "files/alias/AliasManager.h"
#include "files/dlc/DlcManagerMobile.h"
#include "files/file/FileManager.h"
#include "files/file/unCompressManager.h"
#include "files/path/FileServer.h"
#include "files/preload/MetaPreres.h"
#include "files/preload/PreloadManager.h"
#include "files/resource/PrefetchFactory.h"
#include "files/resource/ResourceManager.h"
#include "files/resource/StartupSteps.h"
#include "fx/FeedbackFXManager.h"
#include "fx/ParticleGenerator.h"
#include "game_management/CheatManager.h"
#include "game_management/GameManager.h"
#include "input/InputAdapter.h"
#include "input/TouchSurfacesManager.h"
#include "input/ZInputManager.h"
#include "online/CrossPromotionAdapter.h"
#include "online/NetworkServices.h"
#include "online/TRCManagerAdapter.h"
#include "persistence/Adapter_Savegame.h"
#include "persistence/RewardAdapter.h"
#include "registration/GameInterface.h"
#include "render/GFXAdapter.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "sound/MetronomeManager.h"
#include "sound/VideoAdapter.h"
#include "text/SubtitlesManager.h"
#include "text/UITextManager.h"
#include "ui/ContextIconsManager.h"
#include "ui/UIMenuManager.h"
#include "world/ActorComponent.h"
#include "world/PrefetchTemplate.h"
#include "world/Scheduler.h"
#include "world/WorldManager.h"
#include "world/Actor_Template.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace TYG
{

    namespace
    {
        // The fixed step of one displayed frame.
        constexpr float kFrameStep = 1.0f / 30.0f;

        struct BundleEntry
        {
            const char* name;
            FileManager::BundlePriority priority;
            uint32_t kind;
        };

        // Registered in this order at start-up.
        constexpr BundleEntry kStartupBundles[] = {
            {"patch", FileManager::BundlePriority_4, 0},    {"bundle", FileManager::BundlePriority_1, 2},
            {"maps_ep1", FileManager::BundlePriority_1, 2}, {"maps_ep2", FileManager::BundlePriority_2, 2},
            {"maps_ep3", FileManager::BundlePriority_2, 2}, {"maps_ep4", FileManager::BundlePriority_2, 2},
        };

        // Unregistered in this order at shut-down; "fullLogic" is never registered by the start-up.
        constexpr const char* kShutdownBundles[] = {"patch", "fullLogic", "bundle", "maps_ep1",
                                                    "maps_ep2", "maps_ep3", "maps_ep4"};

        bool prefetchAnswerTrue(const Path&, PrefetchFactory::Params&) { return true; }
        bool prefetchAnswerFalse(const Path&, PrefetchFactory::Params&) { return false; }
        // Shared by "isc" and "tsc", and by "png" and "tga".
        bool prefetchScene(const Path&, PrefetchFactory::Params&) { return false; }
        bool prefetchTexture(const Path&, PrefetchFactory::Params&) { return false; }

        SystemAdapter* systemAdapter()
        {
            return SystemAdapter::getptr();
        }

        GFXAdapter* gfxAdapter()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getGFXAdapter() : nullptr;
        }

        // Set before the engine's string pool exists, hence a plain string; main thread only.
        std::string& startupOptionText()
        {
            static std::string text;
            return text;
        }
    }

    bool frameworkStartupStep(uint32_t step)
    {
        if (step == 3)
        {
            if (Singletons* singletons = Singletons::get(); singletons != nullptr && singletons->getUIMenuManager() != nullptr)
                singletons->getUIMenuManager()->loadMenuWorlds();
        }
        return step < 5;
    }

    String8 buildVersionString()
    {
        String8 version(" - BETA");
        const uint32_t changelist = getEngineChangelist();
        if (changelist != 0)
        {
            char text[32];
            std::snprintf(text, sizeof(text), " - CL %u", changelist);
            version += text;
        }
        version += " (";
        version += getProjectCode();
        version += ")";
        return version;
    }

    ApplicationFramework::ApplicationFramework()
    {
        ThreadInfo::registerThreadEngineIndex(0);
        ThreadInfo::setGraphicThreadId(getCurrentThreadId());
        String8::createPool();
        if (Singletons::get() == nullptr)
            m_ownedSingletons = new Singletons();
    }

    ApplicationFramework::~ApplicationFramework()
    {
        delete m_ownedSingletons;
        m_ownedSingletons = nullptr;
    }

    void ApplicationFramework::setStartupOptionText(const char* text)
    {
        startupOptionText() = text != nullptr ? text : "";
    }

    const char* ApplicationFramework::getStartupOptionText()
    {
        return startupOptionText().c_str();
    }

    bool ApplicationFramework::readOptions(CommandArgs&)
    {
        return true;
    }

    void ApplicationFramework::startSystemServices()
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return;
        if (TRCManagerAdapter* trc = singletons->getTRCManagerAdapter())
            trc->start();
        if (DlcManagerMobile* dlc = singletons->getDlcManager())
            dlc->start();
    }

    uint32_t ApplicationFramework::getStartLanguage(CommandArgs& options)
    {
        Singletons* singletons = Singletons::get();
        const uint32_t fallback = singletons != nullptr ? singletons->getConfig().m_defaultLanguage : uint32_t(TYG_LANGUAGE_UNKNOWN);
        String8 value;
        if (!options.get("language", value))
            return fallback;
        return getLanguageFromOptionValue(value.cStr());
    }

    void ApplicationFramework::registerPrefetchers()
    {
        PrefetchFactory::registerPrefetcher(String8("tpl"), &PrefetchTemplate<Actor_Template>);
        for (const char* extension : {"dep", "fcg", "mcg"})
            PrefetchFactory::registerPrefetcher(String8(extension), &prefetchAnswerTrue);
        PrefetchFactory::registerPrefetcher(String8("gmt"), &prefetchAnswerFalse);
        PrefetchFactory::registerPrefetcher(String8("isc"), &prefetchScene);
        PrefetchFactory::registerPrefetcher(String8("tsc"), &prefetchScene);
        PrefetchFactory::registerPrefetcher(String8("png"), &prefetchTexture);
        PrefetchFactory::registerPrefetcher(String8("tga"), &prefetchTexture);
        for (const char* extension : {"skl", "anm"})
            PrefetchFactory::registerPrefetcher(String8(extension), &prefetchAnswerFalse);
        PrefetchFactory::registerPrefetcher(String8("asc"), &prefetchAnswerTrue);
        PrefetchFactory::registerPrefetcher(String8("pbk"), &prefetchAnswerFalse);
        for (const char* extension : {"m3d", "s3d", "a3d"})
            PrefetchFactory::registerPrefetcher(String8(extension), &prefetchAnswerTrue);
    }

    void ApplicationFramework::createAdapters(const String8& platformName, bool /*remote*/)
    {
        AdapterRegistry* registry = AdapterRegistry::createInstance();
        if (registry == nullptr)
            return;
        struct Request
        {
            const char* name;
            uint32_t mask;
        };
        // Platform masks: the platforms on which each adapter is wanted.
        const Request requests[] = {
            {"TCPAdapter_TYG", 3815},
            {"NetworkServices", 3911},
            {"FileManager_TYG", 4087},
            {"RewardAdapter_win", 1},
            {"RewardAdapter_x360", 2},
            {"RewardAdapter_Durango", 256},
            {"RewardAdapter_PS3", 4},
            {"RewardAdapter_Orbis", 512},
            {"RewardAdapter_iOS", 1024},
            {"Adapter_CrossPromotion_win", 1},
            {"Adapter_CrossPromotion_Android", 2048},
            {"Adapter_CrossPromotion_iOS", 1024},
        };
        for (const Request& request : requests)
            registry->create(String8(request.name), request.mask);

        if (Singletons* singletons = Singletons::get())
        {
            TRCManagerAdapter* trc = createGameTRCManagerAdapter();
            singletons->setTRCManagerAdapter(trc, trc != nullptr);
        }
        createPlatformAdapters(platformName);
        registry->create(String8("Adapter_Savegame"), 4087);
        registry->create(String8("Adapter_WWISE"), 4055);
    }

    bool ApplicationFramework::init(const String8& platformName, const String8& /*optionText*/, const Path& /*root*/)
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return false;

        // 1
        initProgress();
        singletons->init();
        Config& config = singletons->getConfig();
        // 2: the device gives no option text; the host's runner may. The constructor parses it (a
        // second parse would list every option twice).
        const String8 optionKey(StartupOptions::kDefaultKey);
        CommandArgs options(optionKey, String8(getStartupOptionText()));
        // 3
        if (!readOptions(options))
            return false;
        // 4 to 47: every option is read here in the initialisation's order; each is applied at its step.
        StartupOptions startup;
        startup.read(options, config, platformName);
        // 5
        String8 graphicName = startup.m_graphicName;
        // 6
        TemplateDatabase* templates = singletons->getTemplateDatabase();
        if (startup.m_templateLoadFlag && templates != nullptr)
            templates->setModeBits(templates->getModeBits() | TemplateDatabase::kModeLoadInPlace);
        // 7
        singletons->setMetronomeManager(new (MemoryId::ID_MANAGERS) MetronomeManager(), true);
        // 8
        createAdapters(graphicName, startup.m_remote);
        initProgress();
        // 9
        SystemAdapter* system = systemAdapter();
        if (startup.m_silent && system != nullptr)
            system->setSilentMode(1);
        // 11
        String8 root = startup.m_hasRoot ? startup.m_root : String8("");
        if (startup.m_hasRoot)
            setDataRoot(root);
        if (!startup.m_remote)
            setDataRoot(root);
        // 12
        FileServer* fileServer = singletons->getFileServer();
        if (fileServer != nullptr && fileServer->isBinaryMode() && templates != nullptr)
            templates->setModeBits(templates->getModeBits() | TemplateDatabase::kModeBinary | TemplateDatabase::kModeLoadInPlace);
        // 13
        if (TRCManagerAdapter* trc = singletons->getTRCManagerAdapter())
            trc->initialize();
        initProgress();
        // 14
        PreloadManager::create();
        if (PreloadManager* preload = PreloadManager::getptr())
        {
            preload->loadPersistentLoading();
            preload->setFullLogicBundleAllowed(true);
        }
        // 15
        FileManager* fileManager = singletons->getFileManager();
        if (fileManager != nullptr)
        {
            fileManager->preInit();
            fileManager->initBundles();
        }
        initProgress();
        // 16
        if (MetaPreres* metaPreload = singletons->getMetaPreload())
        {
            metaPreload->load(Path("MapList.metapreload"));
            if (PreloadManager* preload = PreloadManager::getptr())
                preload->setMetaPreload(metaPreload);
        }
        // 17
        if (fileManager != nullptr)
            for (const BundleEntry& bundle : kStartupBundles)
                fileManager->registerBundle(Path(bundle.name), 0, bundle.priority, nullptr, bundle.kind);
        // 18
        initProgress();
        if (!startup.m_map.isEmpty())
        {
            // A map that cannot be checked is dropped too: the game would wait for it forever.
            const bool found = fileServer != nullptr && fileManager != nullptr &&
                               fileManager->fileExistsAnywhere(fileServer->getCookedPath(FileServer::getMapPath(startup.m_map), true));
            if (!found)
                startup.m_map = String8("");
        }
        config.m_startMap = startup.m_map;
        // 19
        if (AliasManager* aliases = singletons->getAliasManager())
            loadAliases(*aliases);
        initProgress();
        // 20
        if (unCompressManager::getptr() == nullptr)
            new (MemoryId::ID_DATA_OBJECTS) unCompressManager();
        if (unCompressManager* uncompress = unCompressManager::getptr())
            uncompress->start();
        // 21
        singletons->setResourceManager(new (MemoryId::ID_RESOURCES) ResourceManager(), true);
        if (ResourceManager* resources = singletons->getResourceManager())
        {
            resources->setModeRelationTimer(StateMode_Default, 5.0f);
            resources->setModeRelationTimer(StateMode_RestoreDeath, 0.0f);
            resources->setModeRelationTimer(StateMode_Unused, 0.0f);
            resources->setModeRelationTimer(StateMode_WorldDeletion, 0.0f);
        }
        // 22
        singletons->setFeedbackFXManager(new (MemoryId::ID_MANAGERS) FeedbackFXManager(), true);
        // 23
        if (fileServer != nullptr)
            fileServer->setShareDataFlag(m_shareDataFlag);
        initProgress();
        // 24
        if (LocalisationManager* localisation = singletons->getLocalisationManager())
            localisation->setLanguage(static_cast<TYG_LANGUAGE>(getStartLanguage(options)), true);
        // 25
        if (system != nullptr)
            system->setChinaEdition(true);
        initProgress();
        // 26
        registerPrefetchers();
        // 27
        if (UVAtlasManager* atlases = singletons->getUVAtlasManager())
            atlases->loadAtlasContainer();
        initProgress();
        // 28
        applyOptions(options);
        // 29
        if (startup.m_simulateCrash)
            std::abort();
        // 30
        if (startup.m_hasPort)
            m_remotePort = startup.m_remotePort;
        // 31
        ResourceManager::registerLocalThreadId(LocalThreadId_None);
        // 33
        if (NetworkServices* network = singletons->getNetworkServices(); network != nullptr && config.m_networkServicesEnabled)
            network->initialize(0);
        // 34
        initProgress();
        createGameInterface();
        // 35
        {
            GFXAdapter* gfx = gfxAdapter();
            const String8 renderer = gfx != nullptr ? gfx->getAdapterName() : String8("");
            const String8 version = buildVersionString();
            char title[512];
            std::snprintf(title, sizeof(title), "Hel Loom Framework - %s %s - Port %d", renderer.cStr(), version.cStr(),
                          static_cast<int>(m_remotePort));
            config.m_windowTitle = String8(title);
        }
        // 36: "waitvbl" went into the configuration with the other options.
        const String8 shadersFolder = startup.m_shadersFolder;
        // 37
        if (system != nullptr)
            system->initialize();
        initProgress();
        // 39
        uint32_t width = static_cast<uint32_t>(config.m_windowWidth);
        uint32_t height = static_cast<uint32_t>(config.m_windowHeight);
        if (config.m_windowWidth == -1 || config.m_windowHeight == -1)
        {
            bool chosen = false;
            if (!config.m_fullScreen)
            {
                width = 1280;
                height = 720;
                chosen = true;
            }
            else if (system != nullptr && system->getFullscreenResolution(&width, &height))
                chosen = true;
            if (chosen)
            {
                config.m_windowWidth = static_cast<int32_t>(width);
                config.m_windowHeight = static_cast<int32_t>(height);
            }
        }
        // 40
        if (system != nullptr &&
            !system->createWindow(width, height, 16, 0, 0, config.m_fullScreen, config.m_windowFlag, config.m_windowTitle,
                                  config.m_waitVBL, shadersFolder, !startup.m_hiddenAtBoot))
            return false;
        initProgress();
        // 41
        GFXAdapter* gfx = gfxAdapter();
        const float refreshRate = gfx != nullptr ? gfx->getRefreshRate() : 60.0f;
        if (startup.m_hasFps)
            singletons->setFrameRate(startup.m_fps);
        else
            singletons->setFrameRate(config.m_frameRate != 0.0f ? config.m_frameRate : refreshRate);
        singletons->setNominalFrameRate(config.m_nominalFrameRate != 0.0f ? config.m_nominalFrameRate : refreshRate);
        singletons->setFixedTimeStep(config.m_fixedTimeStep);
        // 42
        setWindowTitle(config.m_windowTitle);
        // 43
        if (RewardAdapter* rewards = singletons->getRewardAdapter())
            rewards->setEnabled(config.m_rewardsEnabled);
        // 44
        if (GameInterface* game = singletons->getGameInterface())
            game->createSingletons();
        initProgress();
        // 45
        setStartupStepCallback(&frameworkStartupStep);
        initProgress();
        // 46
        if (WorldManager* worlds = singletons->getWorldManager())
            worlds->initLoader();
        initProgress();
        // 47
        ParticleGenerator::fillPool();
        // 48
        if (Adapter_AudioMiddleware* audio = singletons->getAdapter_AudioMiddleware())
            audio->initialize(config.m_recordAudioOutput);
        // 49
        if (FeedbackFXManager* feedback = singletons->getFeedbackFXManager())
            feedback->init();
        // 50
        if (CrossPromotionAdapter* crossPromotion = singletons->getCrossPromotionAdapter())
            crossPromotion->start();
        // 51
        if (CameraControllerManager* cameras = CameraControllerManager::getManagerFromId(3))
            cameras->loadShakeConfig();
        // 52
        for (View* view : View::getViews())
            view->setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        if (View* mainView = singletons->getMainView())
            mainView->setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        // 53
        if (system != nullptr)
        {
            system->setStartupFlag(config.m_startupFlag);
            system->setWindowRect(static_cast<uint32_t>(config.m_windowX), static_cast<uint32_t>(config.m_windowY),
                                  static_cast<uint32_t>(config.m_windowWidth), static_cast<uint32_t>(config.m_windowHeight));
        }
        // 54
        if (InputAdapter* input = singletons->getInputAdapter(); input != nullptr && singletons->getCheatManager() != nullptr)
        {
            input->addListener(singletons->getCheatManager(), 1);
            singletons->getCheatManager()->setInputAdapterListener(true);
        }
        // 55
        if (startup.m_playerNoDamage && singletons->getCheatManager() != nullptr)
            singletons->getCheatManager()->setNoDamage(true);
        // 56
        if (fileManager != nullptr)
            fileManager->postInit();
        initProgress();
        // 57
        if (m_eventForwarder == nullptr)
        {
            m_eventForwarder = new DefaultEventForwarder();
            setEventForwarder(m_eventForwarder);
        }
        // 58
        if (CheatManager* cheats = singletons->getCheatManager())
        {
            cheats->init();
            cheats->registerInputListener();
        }
        // 59
        if (Adapter_Savegame* saves = singletons->getAdapter_Savegame(); saves != nullptr && config.m_savingEnabled)
        {
            saves->start();
            saves->setReady(true);
            if (GameManager* game = GameManager::get())
                game->onSaveSystemReady();
        }
        initProgress();
        // 60
        if (system != nullptr)
        {
            system->resumeClock();
            system->startupHook();
        }
        if (gfx != nullptr)
            gfx->restoreGameUI2DCamera();
        // 61
        if (ResourceManager* resources = singletons->getResourceManager())
            resources->startThread();
        // 62
        const uint32_t changelist = getEngineChangelist();
        if (changelist != 0 && changelist < config.m_requiredEngineVersion && system != nullptr)
        {
            char text[512];
            std::snprintf(text, sizeof(text),
                          "ENGINE IS TOO OLD for this data folder.\nPlease get a more recent version.\n\nYour version "
                          "is:\t%u\nVersion needed:\t%u\n\nIT'S STRONGLY ADVISED TO SAFE STOP HERE, EXIT NOW ?",
                          changelist, config.m_requiredEngineVersion);
            if (system->messageBox(String8("Version error"), String8(text), 34, 1, false) == 0)
                return false;
        }
        // 63
        initProgress();
        if (UIMenuManager* menus = singletons->getUIMenuManager())
            menus->init();
        if (UITextManager* texts = singletons->getUITextManager())
            texts->init();
        if (ContextIconsManager* icons = singletons->getContextIconsManager())
            icons->init();
        if (ZInputManager* actions = singletons->getZInputManager())
            actions->init();
        initProgress();
        // 64
        createVideoAdapter();
        initProgress();
        createSubtitlesManager();
        // 65
        if (DlcManagerMobile* dlc = singletons->getDlcManager())
        {
            dlc->setModeFlag(false);
            dlc->setAppVersion("1.0.0", "171");
        }
        // 66
        startSystemServices();
        finishInit();
        // 67
        EDG::getSingleton();
        // 68
        if (PreloadManager* preload = PreloadManager::getptr())
            preload->lockPersistentLoading();
        initProgress();
        m_ready = true;
        return true;
    }

    void ApplicationFramework::createVideoAdapter()
    {
        if (VideoAdapter::getInstance() == nullptr)
            new (MemoryId::ID_DATA_OBJECTS) VideoAdapter();
    }

    void ApplicationFramework::createSubtitlesManager()
    {
        if (SubtitlesManager::getInstance() == nullptr)
            new (MemoryId::ID_DATA_OBJECTS) SubtitlesManager();
    }

    // ---- Frame ----

    void ApplicationFramework::initFrameTimer()
    {
        Singletons* singletons = Singletons::get();
        SystemAdapter* system = systemAdapter();
        uint64_t frequency = 0;
        uint64_t ticks = 0;
        if (system != nullptr)
        {
            system->getTicksPerSecond(&frequency);
            system->getTicks(&ticks);
        }
        m_timer.ticksPerSecond = static_cast<int64_t>(frequency);
        m_timer.ticksPerSecondCopy = m_timer.ticksPerSecond;
        m_timer.startTicks = static_cast<int64_t>(ticks);
        if (singletons != nullptr)
            singletons->setTimerStartTicks(m_timer.startTicks);
        m_timer.nextFrameTicks = m_timer.startTicks;
        m_timer.lastFrameTicks = m_timer.startTicks;
        m_timer.targetFps = singletons != nullptr ? singletons->getTargetFps() : 0.0f;
        const uint32_t fps = m_timer.targetFps >= 1.0f ? static_cast<uint32_t>(m_timer.targetFps) : 0u;
        // A rate below one frame per second would divide by zero: one frame per second then.
        m_timer.ticksPerFrame = m_timer.ticksPerSecondCopy / static_cast<int64_t>(fps != 0 ? fps : 1u);
        m_timer.lateLimitTicks = 2 * m_timer.ticksPerFrame;
        m_timer.averageFrameTime = 0.0f;
        m_timer.ringIndex = 0;
        m_timer.ringCount = 0;
        m_timer.ringSum = 0;
        m_timer.resumCountdown = FrameTimer::kResumFrames;
    }

    bool ApplicationFramework::updateFrameTiming()
    {
        FrameTimer& t = m_timer;
        uint64_t now = 0;
        if (SystemAdapter* system = systemAdapter())
            system->getTicks(&now);
        t.nowTicks = static_cast<int64_t>(now);

        if (t.nowTicks - t.nextFrameTicks >= t.lateLimitTicks)
            t.nextFrameTicks = t.nowTicks;
        t.nextFrameTicks += t.ticksPerFrame;

        int64_t delta = t.nowTicks - t.lastFrameTicks;
        t.lastFrameTicks = t.nowTicks;
        if (delta > 4 * t.ticksPerFrame)
            delta = t.ticksPerFrame;
        const int64_t entry = delta >> 6;

        if (t.ringCount < FrameTimer::kRingSize)
        {
            t.frameTicks[t.ringCount] = entry;
            t.ringSum += entry;
            ++t.ringCount;
        }
        else
        {
            t.ringSum -= t.frameTicks[t.ringIndex];
            t.frameTicks[t.ringIndex] = entry;
            t.ringSum += entry;
            if (t.ticksPerSecondCopy != 0)
                t.averageFrameTime = static_cast<float>(static_cast<double>(t.ringSum) / static_cast<double>(t.ticksPerSecondCopy));
            t.ringIndex = (t.ringIndex + 1) % FrameTimer::kRingSize;
        }

        if (--t.resumCountdown == 0)
        {
            t.ringSum = 0;
            for (int64_t value : t.frameTicks)
                t.ringSum += value;
            t.resumCountdown = FrameTimer::kResumFrames;
        }

        if (Singletons* singletons = Singletons::get())
            singletons->setAverageFrameTime(t.averageFrameTime != 0.0f ? t.averageFrameTime : singletons->getFrameDt());
        return true;
    }

    void ApplicationFramework::assignZLists()
    {
        GFXAdapter* gfx = gfxAdapter();
        if (gfx == nullptr)
            return;
        for (View* view : View::getViews())
            if (view->isActive())
                view->setZlistID(gfx->getZListManager().acquireZlistID());
    }

    void ApplicationFramework::releaseZLists()
    {
        if (GFXAdapter* gfx = gfxAdapter())
            gfx->getZListManager().resetAllZlists();
        for (View* view : View::getViews())
            view->setZlistID(GFX_ZlistManager::kInvalidId);
    }

    void ApplicationFramework::beginGameStep()
    {
        flushThreadPendingReleases();
        Singletons* singletons = Singletons::get();
        if (SystemAdapter* system = systemAdapter())
        {
            LocalDateTime time = singletons->getLocalTime();
            system->getLocalTime(&time);
            singletons->setLocalTime(time);
        }
        singletons->incrementFrameCounter();
        if (WorldManager* worlds = singletons->getWorldManager())
            worlds->prepareViews();
    }

    void ApplicationFramework::updateGameWorld(float step)
    {
        Singletons* singletons = Singletons::get();
        if (ContextIconsManager* icons = singletons->getContextIconsManager())
            icons->update();
        if (CheatManager* cheats = singletons->getCheatManager())
            cheats->update(step);
        if (SubtitlesManager* subtitles = SubtitlesManager::getInstance())
            subtitles->update(step);
        GameInterface* game = singletons->getGameInterface();
        if (game != nullptr)
            game->preUpdate(step);
        if (WorldManager* worlds = singletons->getWorldManager())
            worlds->update(step);
        if (game != nullptr)
            game->postUpdate(step);
        if (InputAdapter* input = singletons->getInputAdapter())
            input->getTouchSurfacesManager().postUpdate();
        if (game != nullptr)
            game->update(step);
    }

    void ApplicationFramework::updateMetronome(float dt)
    {
        Singletons* singletons = Singletons::get();
        MetronomeManager* metronomes = singletons->getMetronomeManager();
        CheatManager* cheats = singletons->getCheatManager();
        if (metronomes == nullptr || (cheats != nullptr && cheats->getPause()))
            return;
        if (cheats != nullptr && cheats->isPauseOn() && cheats->getPauseStep() && metronomes->isPaused(METRONOME_0))
        {
            metronomes->resume(METRONOME_0);
            metronomes->update(METRONOME_0, dt);
            metronomes->pause(METRONOME_0);
            return;
        }
        metronomes->update(METRONOME_0, dt);
    }

    void ApplicationFramework::updateNetworkServices()
    {
        if (Singletons* singletons = Singletons::get())
            if (NetworkServices* network = singletons->getNetworkServices())
                network->update();
    }

    bool ApplicationFramework::update()
    {
        Singletons* singletons = Singletons::get();
        // A boot that failed left a half-made engine: it never runs a frame.
        if (!m_ready || singletons == nullptr || !singletons->isInitialised())
            return true;

        // 1, 2, 3
        runStartupSteps();
        updateFrameTiming();
        if (ThreadManager* threads = singletons->getThreadManager())
            threads->update();
        // 4, 5, 6
        assignZLists();
        SystemAdapter* system = systemAdapter();
        if (system != nullptr)
            system->update(false);
        const bool updated = system == nullptr || system->canUpdateGame();

        AnimManager* anims = singletons->getAnimManager();
        if (updated)
        {
            Config& config = singletons->getConfig();
            // 7.1: the measured dt is replaced by the fixed step in the same frame.
            singletons->updateDeltaTime();
            singletons->setDt(kFrameStep);
            singletons->setGameTime(singletons->getGameTime() + kFrameStep);
            // 7.2
            float step = kFrameStep;
            CheatManager* cheats = singletons->getCheatManager();
            if (cheats != nullptr && cheats->getPause())
                step = 0.0f;
            GameManager* gameManager = GameManager::get();
            step = step * (cheats != nullptr ? cheats->getTimeScale() : 1.0f) *
                   (gameManager != nullptr ? gameManager->getTimeFactor() : 1.0f);
            // 7.3 to 7.9
            beginGameStep();
            InputAdapter* input = singletons->getInputAdapter();
            if (input != nullptr)
                input->getTouchSurfacesManager().update();
            if (gameManager != nullptr)
                gameManager->update(step);
            if (ZInputManager* actions = singletons->getZInputManager())
                actions->update();
            updateNetworkServices();
            updateGameWorld(step);
            postGameUpdate(step);
            // 7.10, 7.11, 7.12, 7.13
            updateMetronome(singletons->getDt());
            if (cheats != nullptr)
                cheats->setPauseStep(false);
            // The frame data the game update produced are swapped once, before anything draws them.
            if (anims != nullptr)
                anims->processAnimSyncro();
            if (Adapter_AudioMiddleware* audio = singletons->getAdapter_AudioMiddleware())
                audio->update(step);
            // 7.14
            View* current = View::getCurrentView();
            if (system == nullptr || !system->isSkipNextRendering())
            {
                draw();
                if (system == nullptr || !system->isSkipNextRendering())
                    present();
            }
            if (system != nullptr)
                system->setSkipNextRendering(false);
            if (current != nullptr)
                current->makeCurrent();
            // 7.15 to 7.23
            if (WorldManager* worlds = singletons->getWorldManager())
                worlds->afterDraw();
            if (ResourceManager* resources = singletons->getResourceManager())
                resources->update();
            TemplateDatabase* templates = singletons->getTemplateDatabase();
            if (templates != nullptr && templates->updateReleaseDelay())
                if (WorldManager* worlds = singletons->getWorldManager())
                    worlds->requestTemplateFlush();
            if (TRCManagerAdapter* trc = singletons->getTRCManagerAdapter())
                trc->update(step);
            if (RewardAdapter* rewards = singletons->getRewardAdapter(); rewards != nullptr && config.m_rewardsEnabled)
                rewards->update();
            if (VideoAdapter* video = VideoAdapter::getInstance())
                video->update(step);
            if (Adapter_Savegame* saves = singletons->getAdapter_Savegame(); saves != nullptr && config.m_savingEnabled)
                saves->update();
            if (gameManager != nullptr)
                gameManager->postFrame();
            if (GFXAdapter* gfx = gfxAdapter())
                gfx->onFrameEnd();
            if (input != nullptr)
                input->dispatchEditorEvents();
        }
        // 8, 9, 10
        releaseZLists();
        // Once per frame, whether the game stepped or not: buffer releases are counted in frames.
        if (GFXAdapter* gfx = gfxAdapter())
            gfx->getVertexBufferManager().updateDelayedReleases();
        const bool exit = shouldExit();
        if (!updated && !exit)
        {
            updateNetworkServices();
            // The game did not step: the swap runs here instead, still once in the frame.
            if (anims != nullptr)
                anims->processAnimSyncro();
        }
        return exit;
    }

    void ApplicationFramework::draw()
    {
        Singletons* singletons = Singletons::get();
        if (TRCManagerAdapter* trc = singletons->getTRCManagerAdapter(); trc != nullptr && trc->isDisplayingMessage())
            return;
        GFXAdapter* gfx = gfxAdapter();
        const bool screenshot = gfx != nullptr && gfx->getStrSceenshotResquest() != nullptr;
        if (gfx != nullptr)
        {
            // The frame's fog boxes are filed afresh by this frame's draw preparation.
            gfx->getFogManager().clearFogBoxes();
            if (screenshot)
                gfx->beginScreenshot();
            gfx->update(singletons->getFrameDt());
        }
        if (AnimManager* anims = singletons->getAnimManager())
            anims->resetAMV(true);
        if (!singletons->getConfig().m_skipSceneDraw)
            if (WorldManager* worlds = singletons->getWorldManager())
                worlds->draw();
        if (GameManager* gameManager = GameManager::get())
            gameManager->prepareDraw();
        drawLayer(0);
        drawLayer(2);
        if (gfx != nullptr)
        {
            gfx->endDisplay();
            if (screenshot)
            {
                gfx->takeScreenshot();
                gfx->resetScreenShotRequest();
            }
        }
    }

    void ApplicationFramework::drawLayer(uint32_t layer)
    {
        for (View* view : View::getViews())
        {
            if (!view->isActive() || view->getParentView() != nullptr || view->getLayer() != layer)
                continue;
            view->makeCurrent();
            drawView();
        }
    }

    void ApplicationFramework::drawView()
    {
        View* view = View::getCurrentView();
        GFXAdapter* gfx = gfxAdapter();
        if (view == nullptr || view->getZlistID() == GFX_ZlistManager::kInvalidId || gfx == nullptr)
            return;
        gfx->prepareView();
        drawViewContent(view);
        gfx->endViewDraw();
    }

    void ApplicationFramework::drawViewContent(View* view)
    {
        GFXAdapter* gfx = gfxAdapter();
        if (gfx == nullptr || gfx->isRenderSuspended())
            return;
        Singletons* singletons = Singletons::get();
        if (AnimManager* anims = singletons->getAnimManager())
        {
            anims->drawAMV(view);
            anims->drawAMV2D(view);
        }
        gfx->updateRenderInTextures(view);
        gfx->beginView(view);
        view->forceScreenSizeToViewport();
        gfx->drawScene(view);
        gfx->drawAfterFx(view);
        if (!singletons->getConfig().m_skipSceneDraw)
        {
            if (VideoAdapter* video = VideoAdapter::getInstance())
                video->drawFrame();
            if (SubtitlesManager* subtitles = SubtitlesManager::getInstance())
                subtitles->draw();
            if (!gfx->isDisableRender2d())
                gfx->draw2DPrimitives(view);
        }
        gfx->endView(view);
    }

    void ApplicationFramework::present()
    {
        Singletons* singletons = Singletons::get();
        if (View* mainView = singletons->getMainView())
        {
            mainView->makeCurrent();
            mainView->forceScreenSizeToViewport();
        }
        if (SystemAdapter* system = systemAdapter())
            system->present(0);
    }

    // ---- Shut-down ----

    void ApplicationFramework::stopWorkerThreads()
    {
        Singletons* singletons = Singletons::get();
        if (WorldManager* worlds = singletons->getWorldManager())
            worlds->stopLoader(false);
        if (TaskManager* tasks = TaskManager::get())
            tasks->stop();
        if (DlcManagerMobile* dlc = singletons->getDlcManager())
            dlc->stopThread();
    }

    void ApplicationFramework::shutdownServiceAdapters(Singletons& singletons)
    {
        if (TRCManagerAdapter* trc = singletons.getTRCManagerAdapter())
            trc->shutdown();
        if (RewardAdapter* rewards = singletons.getRewardAdapter())
            rewards->shutdown();
    }

    void ApplicationFramework::destroy()
    {
        // 1, 2
        if (m_quickShutdown)
        {
            quickDestroy();
            return;
        }
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr || !singletons->isInitialised())
            return;
        m_ready = false;
        // 3, 4
        SystemAdapter* system = systemAdapter();
        if (system != nullptr)
            system->requestExit();
        beginShutdown();
        // 5: the loader, task and download threads stop with the resource thread, before the
        // worlds, templates and managers they read go.
        if (ResourceManager* resources = singletons->getResourceManager())
            resources->stopThread(m_quickShutdown);
        stopWorkerThreads();
        // 6, 7, 8
        beforeGameShutdown();
        GameInterface* game = singletons->getGameInterface();
        if (game != nullptr)
            game->releaseMenuAndPlayerWorlds();
        if (WorldManager* worlds = singletons->getWorldManager())
            worlds->destroyAllWorlds();
        // 9, 10
        if (system != nullptr)
            system->terminate();
        destroyScheduler();
        AdapterRegistry::destroy();
        // 11
        if (unCompressManager* uncompress = unCompressManager::getptr())
        {
            uncompress->stop(m_quickShutdown);
            delete uncompress;
        }
        // 12
        if (VideoAdapter* video = VideoAdapter::getInstance())
        {
            video->stopAll();
            delete video;
        }
        delete SubtitlesManager::getInstance();
        // 13
        shutdownServiceAdapters(*singletons);
        // 14, 15, 16
        if (GFXAdapter* gfx = gfxAdapter())
            gfx->getZListManager().destroyAllZlists();
        PreloadManager::destroy();
        if (TemplateDatabase* templates = singletons->getTemplateDatabase())
            templates->flushPendingReleases();
        // 17
        if (FileManager* fileManager = singletons->getFileManager())
            for (const char* bundle : kShutdownBundles)
                fileManager->unregisterBundle(Path(bundle));
        // 18, 19, 20
        if (game != nullptr)
            game->destroySingletons();
        ParticleGenerator::clearPool();
        singletons->destroy();
        EDG::DestroyEdgeEngine();
        // 21, 22
        if (m_eventForwarder != nullptr)
        {
            if (getEventForwarder() == m_eventForwarder)
                setEventForwarder(nullptr);
            delete m_eventForwarder;
            m_eventForwarder = nullptr;
        }
        releasePlatformResources();
    }

    void ApplicationFramework::quickDestroy()
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr || !singletons->isInitialised())
            return;
        m_ready = false;
        SystemAdapter* system = systemAdapter();
        if (system != nullptr)
            system->requestExit();
        if (ResourceManager* resources = singletons->getResourceManager())
            resources->stopThread(true);
        if (WorldManager* worlds = singletons->getWorldManager())
            worlds->stopLoader(true);
        if (system != nullptr)
            system->terminate();
        if (Scheduler* scheduler = Scheduler::get())
            scheduler->stopThreads();
        if (unCompressManager* uncompress = unCompressManager::getptr())
            uncompress->stop(true);
        if (VideoAdapter* video = VideoAdapter::getInstance())
            video->stopAll();
        shutdownServiceAdapters(*singletons);
        PreloadManager::stopThread(true);
        if (TaskManager* tasks = TaskManager::get())
            tasks->stop();
        singletons->quickShutdown();
        releasePlatformResources();
    }
}
