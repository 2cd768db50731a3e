#include "core/thread/ThreadSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    using TYG::ThreadSettings;

    TEST(ThreadSettingsTest, KnownRowsOfTheTable)
    {
        struct Case
        {
            uint32_t index;
            const char* name;
            int32_t hardwareThread;
            int32_t priorityClass;
            uint32_t idServerSlots;
            uint32_t secondCount;
            uint32_t smallStringSlots;
            uint32_t stackSize;
            bool keep;
        };
        const Case cases[] = {
            {0, "MainThread", 0, 3, 16384, 16, 16, 0x10000, true},
            {1, "SoundStreaming", 3, 5, 16, 4, 4, 0x10000, true},
            {5, "ResourceManager_Run", 2, 3, 1024, 4, 4, 0x10000, true},
            {7, "runPreLoadManager", 3, 3, 8192, 8, 8, 0x10000, true},
            {9, "taskManager", 3, 3, 16, 4, 4, 0x8000, false},
            {12, "Uncompression", 3, 3, 0, 0, 0, 0x10000, true},
            {31, "TCPReceive_PackageHostRemoteServer", 4, 3, 0, 0, 0, 0x10000, true},
            {34, "HttpCore", 4, 3, 0, 16, 16, 0x10000, false},
            {39, "ReadAsync", 3, 4, 0, 0, 0, 0x10000, true},
            {41, "pathfinding", 3, 2, 0, 0, 0, 0x10000, true},
            {42, "exitTask", 3, 3, 0, 0, 0, 0x8000, false},
        };
        const ThreadSettings* table = TYG::getThreadSettingsTable();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.index);
            const ThreadSettings& entry = table[c.index];
            EXPECT_STREQ(entry.getName(), c.name);
            EXPECT_EQ(entry.m_hardwareThread, c.hardwareThread);
            EXPECT_EQ(entry.m_priorityClass, c.priorityClass);
            EXPECT_EQ(entry.m_idServerSlotCount, c.idServerSlots);
            EXPECT_EQ(entry.m_secondSlotCount, c.secondCount);
            EXPECT_EQ(entry.m_smallStringSlotCount, c.smallStringSlots);
            EXPECT_EQ(entry.m_stackSize, c.stackSize);
            EXPECT_EQ(entry.m_keep, c.keep);
        }
    }

    TEST(ThreadSettingsTest, EveryRowKnowsItsIndexAndRegisters)
    {
        static_assert(TYG::kThreadSettingsCount == 43);
        const ThreadSettings* table = TYG::getThreadSettingsTable();
        uint32_t notKept = 0;
        for (uint32_t i = 0; i < TYG::kThreadSettingsCount; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(table[i].m_engineThreadIndex, i);
            EXPECT_TRUE(table[i].m_register);
            EXPECT_GT(std::strlen(table[i].getName()), 0u);
            notKept += table[i].m_keep ? 0 : 1;
        }
        // cookBackGround, taskManager, HttpCore and exitTask are joined by their creators.
        EXPECT_EQ(notKept, 4u);
        EXPECT_FALSE(table[8].m_keep);
    }

    TEST(ThreadSettingsTest, DefaultsOfAThreadOutsideTheTable)
    {
        const ThreadSettings settings;
        EXPECT_STREQ(settings.getName(), "");
        EXPECT_EQ(settings.m_hardwareThread, -1);
        EXPECT_EQ(settings.m_priorityClass, 3);
        EXPECT_EQ(settings.m_smallStringSlotCount, 0u);
        EXPECT_EQ(settings.m_stackSize, 0x10000u);
        EXPECT_EQ(settings.m_engineThreadIndex, 0xFFFFFFFFu);
        EXPECT_EQ(settings.getOsThreadId(), 0xFFFFFFFFu);
        EXPECT_FALSE(settings.m_register);
        EXPECT_TRUE(settings.m_keep);
    }

    TEST(ThreadSettingsTest, NamesAreCutTo63Characters)
    {
        const std::string longName(70, 'x');
        ThreadSettings settings;
        settings.setName(longName.c_str());
        EXPECT_EQ(std::string(settings.getName()), longName.substr(0, 63));

        // Copies keep the whole record, the OS id included.
        settings.setOsThreadId(1234);
        const ThreadSettings copy = settings;
        EXPECT_EQ(std::string(copy.getName()), longName.substr(0, 63));
        EXPECT_EQ(copy.getOsThreadId(), 1234u);

        settings.setName(nullptr);
        EXPECT_STREQ(settings.getName(), "");
    }

    TEST(ThreadSettingsTest, PriorityClassesMapToSchedulingPriorities)
    {
        struct Case
        {
            int32_t priorityClass;
            int32_t schedulingPriority;
            const char* name;
        };
        const Case cases[] = {
            {0, 8, "Thread_Priority_Idle"},
            {1, 1, "Thread_Priority_Lowest"}, // below class 0 on purpose
            {2, 16, "Thread_Priority_BelowNormal"},
            {3, 20, "Thread_Priority_Normal"},
            {4, 24, "Thread_Priority_AboveNormal"},
            {5, 30, "Thread_Priority_Highest"},
            {6, 31, "Thread_Priority_TimeCritical"},
            {7, 20, ""},
            {-1, 20, ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.priorityClass);
            EXPECT_EQ(TYG::getSchedulingPriority(c.priorityClass), c.schedulingPriority);
            EXPECT_STREQ(TYG::getPriorityClassText(c.priorityClass), c.name);
        }
    }

    TEST(ThreadSettingsTest, HardwareThreadNames)
    {
        EXPECT_STREQ(TYG::getHardwareThreadText(0), "Thread_HardwareThread0");
        EXPECT_STREQ(TYG::getHardwareThreadText(7), "Thread_HardwareThread7");
        EXPECT_STREQ(TYG::getHardwareThreadText(8), "");
        EXPECT_STREQ(TYG::getHardwareThreadText(-1), "");
    }
}
