#include "files/dlc/DlcManager.h"

#include "core/thread/Thread.h"
#include "core/thread/ThreadManager.h"
#include "files/bundle/BundleManager.h"
#include "files/file/FileManager.h"
#include "files/file/FileManager_TYG.h"
#include "game_management/SceneConfigManager.h"
#include "render/UVAtlasManager.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        ThreadSettings& scanThreadSettings()
        {
            static ThreadSettings settings;
            return settings;
        }

        bool s_settingsReady = false;
    }

    void DlcManager::initThreadSettings()
    {
        ThreadSettings& settings = scanThreadSettings();
        settings.setName("Dlc Manager");
        settings.m_hardwareThread = 3;
        settings.m_priorityClass = 3;
        settings.m_idServerSlotCount = 0;
        settings.m_secondSlotCount = 4;
        settings.m_smallStringSlotCount = 4;
        settings.m_stackSize = 65536;
        settings.m_engineThreadIndex = 0xFFFFFFFFu;
        settings.m_register = true;
        settings.m_keep = true;
        s_settingsReady = true;
    }

    const ThreadSettings& DlcManager::getThreadSettings()
    {
        if (!s_settingsReady)
            initThreadSettings();
        return scanThreadSettings();
    }

    void DlcManager::defaultPathCallback(const Path* path)
    {
        (void)path;
    }

    DlcManager::DlcManager()
    {
        startThread();
    }

    DlcManager::~DlcManager()
    {
        stopThread(false);
        if (m_joinThread != nullptr)
        {
            // Also after a stop without waiting: the thread reads this object until it ends.
            m_joinThread->join();
            delete m_joinThread;
            m_joinThread = nullptr;
        }
        destroyEvent(&m_stoppedEvent);
        destroyEvent(&m_wakeEvent);
        m_mutex.destroy();
    }

    void DlcManager::startThread()
    {
        m_mutex.init();
        createEvent(&m_wakeEvent, nullptr, true);
        createEvent(&m_stoppedEvent, nullptr, true);

        // The destructor joins it, so no thread outlives the object it scans for.
        Thread* thread = startJoinedThread(&DlcManager::scanThreadEntry, this, getThreadSettings());
        m_thread = thread;
        m_joinThread = thread;
    }

    Thread* DlcManager::startJoinedThread(ThreadEntry entry, void* argument, const ThreadSettings& settings)
    {
        ThreadSettings unkept = settings;
        unkept.m_keep = false;
        if (ThreadManager* threads = ThreadManager::getptr())
            return threads->createThread(entry, argument, unkept);
        Thread* thread = new (MemoryId::ID_MANAGERS) Thread();
        if (thread != nullptr && !thread->start(entry, argument, unkept))
        {
            delete thread;
            thread = nullptr;
        }
        return thread;
    }

    uint32_t DlcManager::scanThreadEntry(void* argument)
    {
        // The argument, not the singleton: a second manager in a test must scan for itself.
        static_cast<DlcManager*>(argument)->scanLoop();
        return 0;
    }

    void DlcManager::scanLoop()
    {
        for (;;)
        {
            waitEvent(&m_wakeEvent);
            if (m_stopRequested.load())
            {
                setEvent(&m_stoppedEvent);
                return;
            }
            scanOnce();
            m_scanCount.fetch_add(1);
        }
    }

    void DlcManager::scanOnce()
    {
        FileManager* files = getFileManager();
        if (files == nullptr)
            return;
        vector<Path> listing;
        if (!files->scanDlcFolder(listing))
            return;
        std::sort(listing.begin(), listing.end(), [](const Path& a, const Path& b) { return a < b; });

        csAutoLock lock(m_mutex);
        uint64_t oldIndex = 0;
        uint64_t newIndex = 0;
        while (oldIndex < m_knownPaths.size() && newIndex < listing.size())
        {
            const Path& known = m_knownPaths[oldIndex];
            const Path& found = listing[newIndex];
            if (known == found)
            {
                ++oldIndex;
                ++newIndex;
            }
            else if (known < found)
            {
                onContainerRemoved(&known);
                ++oldIndex;
            }
            else
            {
                registerContainer(found);
                ++newIndex;
            }
        }
        for (; newIndex < listing.size(); ++newIndex)
            registerContainer(listing[newIndex]);
        for (; oldIndex < m_knownPaths.size(); ++oldIndex)
            onContainerRemoved(&m_knownPaths[oldIndex]);
        m_knownPaths.swap(listing);
    }

    void DlcManager::registerContainer(const Path& path)
    {
        if (!path.isDirectory())
            return;
        BundleManager* bundles = nullptr;
        if (FileManager_TYG* files = dynamic_cast<FileManager_TYG*>(getFileManager()))
            bundles = files->getBundleManager();
        if (bundles == nullptr)
            bundles = BundleManager::getptr();
        if (bundles != nullptr)
        {
            Path table(path);
            table += String8("/secure_fat.gf");
            bundles->addGlobalFileTable(table);
        }
        if (UVAtlasManager* atlases = UVAtlasManager::getptr())
        {
            Path container(path);
            container += String8("/atlascontainer");
            atlases->loadContainerFile(container, true);
        }
        if (SceneConfigManager* configs = SceneConfigManager::getptr())
        {
            Path container(path);
            container += String8("/sgscontainer");
            configs->loadContainer(container, true);
        }
        if (onContainerAdded != nullptr)
            onContainerAdded(&path);
    }

    void DlcManager::refresh()
    {
        setEvent(&m_wakeEvent);
    }

    uint32_t DlcManager::downloadContent(int32_t episode)
    {
        (void)episode;
        return 0;
    }

    uint32_t DlcManager::getContentState(int32_t episode)
    {
        (void)episode;
        return eContentUnknown;
    }

    int32_t DlcManager::getDownloadProgress(int32_t episode)
    {
        (void)episode;
        return 0;
    }

    void DlcManager::setProductionServer(bool production)
    {
        (void)production;
    }

    void DlcManager::setup(const char* gameVersion, const char* product)
    {
        (void)gameVersion;
        (void)product;
    }

    void DlcManager::update() {}

    const char* DlcManager::getVersionCheckUrl()
    {
        return nullptr;
    }

    void DlcManager::checkEpisodeSignatures() {}

    void DlcManager::stopThread(bool noWait)
    {
        if (m_thread == nullptr)
            return;
        m_stopRequested.store(true);
        setEvent(&m_wakeEvent);
        if (noWait)
        {
            m_thread = nullptr;
            return;
        }
        waitEvent(&m_stoppedEvent);
        m_thread = nullptr;
    }

    void DlcManager::requestStop()
    {
        stopThread(true);
    }

    void DlcManager::start()
    {
        refresh();
    }

    void DlcManager::setModeFlag(bool production)
    {
        setProductionServer(production);
    }

    void DlcManager::setAppVersion(const char* version, const char* product)
    {
        setup(version, product);
    }

    void DlcManager::stopThreadQuick()
    {
        requestStop();
    }

    FileManager* DlcManager::getFileManager() const
    {
        return m_fileManager != nullptr ? m_fileManager : FileManager::getptr();
    }

    vector<Path> DlcManager::getKnownPaths()
    {
        csAutoLock lock(m_mutex);
        return m_knownPaths;
    }

    uint32_t DlcManager::getScanCount() const
    {
        return m_scanCount.load();
    }
}
