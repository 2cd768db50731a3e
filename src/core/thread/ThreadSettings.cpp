#include "core/thread/ThreadSettings.h"

#include <atomic>
#include <cstring>

namespace TYG
{
    ThreadSettings::ThreadSettings()
        : m_name{}
        , m_hardwareThread(-1)
        , m_priorityClass(3)
        , m_idServerSlotCount(0)
        , m_secondSlotCount(0)
        , m_smallStringSlotCount(0)
        , m_stackSize(0x10000)
        , m_engineThreadIndex(0xFFFFFFFFu)
        , m_osThreadId(0xFFFFFFFFu)
        , m_register(false)
        , m_keep(true)
    {
    }

    ThreadSettings::ThreadSettings(const ThreadSettings& other) { *this = other; }

    ThreadSettings& ThreadSettings::operator=(const ThreadSettings& other)
    {
        if (this == &other)
            return *this;
        std::memcpy(m_name, other.m_name, sizeof(m_name));
        m_hardwareThread = other.m_hardwareThread;
        m_priorityClass = other.m_priorityClass;
        m_idServerSlotCount = other.m_idServerSlotCount;
        m_secondSlotCount = other.m_secondSlotCount;
        m_smallStringSlotCount = other.m_smallStringSlotCount;
        m_stackSize = other.m_stackSize;
        m_engineThreadIndex = other.m_engineThreadIndex;
        setOsThreadId(other.getOsThreadId());
        m_register = other.m_register;
        m_keep = other.m_keep;
        return *this;
    }

    void ThreadSettings::setName(const char* name)
    {
        m_name[0] = 0;
        if (!name)
            return;
        std::strncpy(m_name, name, kThreadNameSize);
        m_name[kThreadNameSize - 1] = 0;
    }

    uint32_t ThreadSettings::getOsThreadId() const
    {
        return std::atomic_ref<const uint32_t>(m_osThreadId).load(std::memory_order_relaxed);
    }

    void ThreadSettings::setOsThreadId(uint32_t id)
    {
        std::atomic_ref<uint32_t>(m_osThreadId).store(id, std::memory_order_relaxed);
    }

    namespace
    {
        struct Row
        {
            const char* name;
            int32_t hardwareThread;
            int32_t priorityClass;
            uint32_t idServerSlots;
            uint32_t secondCount;
            uint32_t smallStringSlots;
            uint32_t stackSize;
            bool keep;
        };

        // Row position is the engine thread index; other parts name threads by it.
        constexpr Row kRows[kThreadSettingsCount] = {
            {"MainThread", 0, 3, 16384, 16, 16, 0x10000, true},
            {"SoundStreaming", 3, 5, 16, 4, 4, 0x10000, true},
            {"SoundMultiStream", 3, 5, 16, 4, 4, 0x10000, true},
            {"Network", 1, 3, 4, 4, 4, 0x10000, true},
            {"FileWatcher", 0, 3, 0, 4, 4, 0x10000, true},
            {"ResourceManager_Run", 2, 3, 1024, 4, 4, 0x10000, true},
            {"runWorldLogicLoader", 2, 3, 16384, 8, 8, 0x10000, true},
            {"runPreLoadManager", 3, 3, 8192, 8, 8, 0x10000, true},
            {"cookBackGround", 3, 3, 8192, 4, 4, 0x10000, false},
            {"taskManager", 3, 3, 16, 4, 4, 0x8000, false},
            {"saveManager", 3, 3, 16, 4, 4, 0x10000, true},
            {"TRCManager", 3, 3, 0, 4, 4, 0x10000, true},
            {"Uncompression", 3, 3, 0, 0, 0, 0x10000, true},
            {"LoginModule", 1, 3, 0, 4, 4, 0x10000, true},
            {"TrosselindModule", 1, 3, 0, 4, 4, 0x10000, true},
            {"GlimpeModule", 1, 3, 0, 4, 4, 0x10000, true},
            {"KvarrSvcModule", 1, 3, 0, 4, 4, 0x10000, true},
            {"Operation", 1, 3, 0, 4, 4, 0x10000, true},
            {"VideoCapture1", 1, 3, 0, 4, 4, 0x10000, true},
            {"VideoCapture2", 2, 3, 0, 4, 4, 0x10000, true},
            {"VideoCapture3", 3, 3, 0, 4, 4, 0x10000, true},
            {"VideoCapture4", 4, 3, 0, 4, 4, 0x10000, true},
            {"eThreadId_NetworkModule", 3, 3, 0, 4, 4, 0x10000, true},
            {"TCPReceive_PackageHost", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPReceive_PackageClient", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPReceive_Bridge", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPClient_Bridge", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPAdapter_DetectClient1", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPAdapter_DetectClient2", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPAdapter_DetectClient3", 4, 3, 0, 0, 0, 0x10000, true},
            {"Client_PollBridge", 4, 3, 0, 0, 0, 0x10000, true},
            {"TCPReceive_PackageHostRemoteServer", 4, 3, 0, 0, 0, 0x10000, true},
            {"Miiverse", 4, 3, 0, 16, 16, 0x10000, true},
            {"HelServices", 4, 3, 0, 16, 16, 0x10000, true},
            {"HttpCore", 4, 3, 0, 16, 16, 0x10000, false},
            {"Boot", 0, 3, 0, 16, 16, 0x10000, true},
            {"Tracking", 3, 3, 0, 16, 16, 0x10000, true},
            {"FriendsModule", 2, 3, 0, 16, 16, 0x10000, true},
            {"UnlockModule", 2, 3, 0, 16, 16, 0x10000, true},
            {"ReadAsync", 3, 4, 0, 0, 0, 0x10000, true},
            {"StreamingInstall", 4, 3, 0, 0, 0, 0x10000, true},
            {"pathfinding", 3, 2, 0, 0, 0, 0x10000, true},
            {"exitTask", 3, 3, 0, 0, 0, 0x8000, false},
        };

        struct Table
        {
            ThreadSettings entries[kThreadSettingsCount];

            Table()
            {
                for (uint32_t i = 0; i < kThreadSettingsCount; ++i)
                {
                    const Row& row = kRows[i];
                    ThreadSettings& entry = entries[i];
                    entry.setName(row.name);
                    entry.m_hardwareThread = row.hardwareThread;
                    entry.m_priorityClass = row.priorityClass;
                    entry.m_idServerSlotCount = row.idServerSlots;
                    entry.m_secondSlotCount = row.secondCount;
                    entry.m_smallStringSlotCount = row.smallStringSlots;
                    entry.m_stackSize = row.stackSize;
                    entry.m_engineThreadIndex = i;
                    entry.m_register = true;
                    entry.m_keep = row.keep;
                }
            }
        };

        // A function-local table: pools built during static initialisation of
        // other files may read it before this file's initialisers ran.
        Table& table()
        {
            static Table s_table;
            return s_table;
        }

        const bool s_tableFilled = (initThreadSettingsTable(), true);

        const char* const kPriorityNames[] = {
            "Thread_Priority_Idle",        "Thread_Priority_Lowest",  "Thread_Priority_BelowNormal",
            "Thread_Priority_Normal",      "Thread_Priority_AboveNormal", "Thread_Priority_Highest",
            "Thread_Priority_TimeCritical",
        };
        // Class 1 sits below class 0 on purpose: that is the platform's mapping.
        constexpr int32_t kSchedulingPriorities[] = {8, 1, 16, 20, 24, 30, 31};
        constexpr int32_t kPriorityClassCount = 7;
        constexpr int32_t kNormalSchedulingPriority = 20;

        const char* const kHardwareThreadNames[] = {
            "Thread_HardwareThread0", "Thread_HardwareThread1", "Thread_HardwareThread2", "Thread_HardwareThread3",
            "Thread_HardwareThread4", "Thread_HardwareThread5", "Thread_HardwareThread6", "Thread_HardwareThread7",
        };
        constexpr int32_t kHardwareThreadCount = 8;
    }

    void initThreadSettingsTable() { (void)table(); }

    ThreadSettings* getThreadSettingsTable() { return table().entries; }

    int32_t getSchedulingPriority(int32_t priorityClass)
    {
        if (priorityClass < 0 || priorityClass >= kPriorityClassCount)
            return kNormalSchedulingPriority;
        return kSchedulingPriorities[priorityClass];
    }

    const char* getPriorityClassText(int32_t priorityClass)
    {
        if (priorityClass < 0 || priorityClass >= kPriorityClassCount)
            return "";
        return kPriorityNames[priorityClass];
    }

    const char* getHardwareThreadText(int32_t hardwareThread)
    {
        if (hardwareThread < 0 || hardwareThread >= kHardwareThreadCount)
            return "";
        return kHardwareThreadNames[hardwareThread];
    }

    const ThreadSettings* findThreadSettings(const char* name)
    {
        ThreadSettings* table = getThreadSettingsTable();
        for (uint32_t i = 0; i < kThreadSettingsCount; ++i)
        {
            if (std::strcmp(table[i].getName(), name) == 0)
                return &table[i];
        }
        return nullptr;
    }
}
