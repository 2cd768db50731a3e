#pragma once

#include <cstdint>

namespace TYG
{
    /// Rows of the thread-settings table; an engine index of this value means "not in the table".
    constexpr uint32_t kThreadSettingsCount = 43;
    constexpr uint32_t kThreadNameSize = 64;

    /// How one engine thread is started and how big its per-thread pools are.
    class ThreadSettings
    {
    public:
        ThreadSettings();
        // Copies read the OS id atomically: the running thread may be writing it.
        ThreadSettings(const ThreadSettings& other);
        ThreadSettings& operator=(const ThreadSettings& other);

        /// Keeps at most 63 characters; the name is always terminated.
        void setName(const char* name);
        const char* getName() const { return m_name; }

        /// The kernel id of the thread running this row, 0xFFFFFFFF before it ran.
        /// Written only by that thread; read by any thread.
        uint32_t getOsThreadId() const;
        void setOsThreadId(uint32_t id);

        char m_name[kThreadNameSize];
        int32_t m_hardwareThread;  // 0-7, -1 for none; recorded, not applied on this platform
        int32_t m_priorityClass;   // 0-6, see getSchedulingPriority
        uint32_t m_idServerSlotCount;   // object-id slots of the thread's table in the id server
        uint32_t m_secondSlotCount;     // not read by the engine
        uint32_t m_smallStringSlotCount; // 256-byte slots of the thread's record in the string pool
        uint32_t m_stackSize;           // bytes
        uint32_t m_engineThreadIndex;   // row in the table, 0xFFFFFFFF for a thread outside it
        uint32_t m_osThreadId;          // use getOsThreadId / setOsThreadId
        bool m_register; // the thread stores its engine index in thread-local storage
        bool m_keep;     // the thread manager keeps the thread in its list until it ends
    };

    /// Fills the table; runs at static initialisation, and again harmlessly when called.
    void initThreadSettingsTable();
    /// The kThreadSettingsCount rows, indexed by engine thread index. Filled before any use.
    ThreadSettings* getThreadSettingsTable();
    /// The table row named name, or null when no row has that name.
    const ThreadSettings* findThreadSettings(const char* name);

    /// POSIX scheduling priority of a priority class; 20 (normal) for an unknown class.
    int32_t getSchedulingPriority(int32_t priorityClass);
    /// "Thread_Priority_Idle" ... "Thread_Priority_TimeCritical" for 0-6, else "".
    const char* getPriorityClassText(int32_t priorityClass);
    /// "Thread_HardwareThread0" ... "Thread_HardwareThread7" for 0-7, else "".
    const char* getHardwareThreadText(int32_t hardwareThread);
}
