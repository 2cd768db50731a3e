#include "application/AdapterRegistry.h"

#include "adapters/PlatformAdapterCreators.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
    using TYG::AdapterRegistry;
    using TYG::String8;

    std::vector<std::string> s_created;

    constexpr const char* kNames[] = {
        "TYG_ThreadManager",   "Adapter_WWISE",       "GFXAdapter_OpenGLES2",  "FileManager_TYG_iOS",
        "SystemAdapter_iOS",   "Adapter_Savegame_iOS", "RewardAdapter_iOS",    "TRCManagerAdapter_iOS",
        "NetworkServices_iOS", "Adapter_CrossPromotion_iOS",
    };
    constexpr size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);

    template <size_t N>
    void record()
    {
        s_created.emplace_back(kNames[N]);
    }

    void recordPlain() { s_created.emplace_back("plain"); }
    void recordSuffixed() { s_created.emplace_back("suffixed"); }

    template <size_t... I>
    void registerRecorders(AdapterRegistry& registry, std::index_sequence<I...>)
    {
        (registry.registerCreator(kNames[I], &record<I>), ...);
    }

    // A registry whose platform creators only record which name they were reached by.
    class AdapterRegistryTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            s_created.clear();
            m_registry = AdapterRegistry::createInstance();
            ASSERT_NE(m_registry, nullptr);
            registerRecorders(*m_registry, std::make_index_sequence<kNameCount>());
        }
        void TearDown() override { AdapterRegistry::destroy(); }

        std::string createOne(const char* name, uint32_t mask)
        {
            s_created.clear();
            m_registry->create(name, mask);
            EXPECT_LE(s_created.size(), 1u) << name;
            return s_created.empty() ? std::string() : s_created.front();
        }

        AdapterRegistry* m_registry = nullptr;
    };

    TEST_F(AdapterRegistryTest, StartupRequestsResolveAsOnTheDevice)
    {
        struct Case
        {
            const char* name;
            uint32_t mask;
            const char* created; // empty: nothing
        };
        const Case cases[] = {
            {"TCPAdapter_TYG", 3815, ""},
            {"NetworkServices", 3911, "NetworkServices_iOS"},
            {"FileManager_TYG", 4087, "FileManager_TYG_iOS"},
            {"RewardAdapter_win", 1, ""},
            {"RewardAdapter_x360", 2, ""},
            {"RewardAdapter_Durango", 256, ""},
            {"RewardAdapter_PS3", 4, ""},
            {"RewardAdapter_Orbis", 512, ""},
            {"RewardAdapter_iOS", 1024, "RewardAdapter_iOS"},
            {"Adapter_CrossPromotion_win", 1, ""},
            {"Adapter_CrossPromotion_Android", 2048, ""},
            {"Adapter_CrossPromotion_iOS", 1024, "Adapter_CrossPromotion_iOS"},
            {"GFXAdapter_OpenGLES2", 1024, "GFXAdapter_OpenGLES2"},
            {"SystemAdapter_iOS", 1024, "SystemAdapter_iOS"},
            {"Adapter_Savegame", 4087, "Adapter_Savegame_iOS"},
            {"Adapter_WWISE", 4055, "Adapter_WWISE"},
            // Names match whatever their ASCII case; a mask of 0 means every platform.
            {"adapter_wwise", 0, "Adapter_WWISE"},
            {"ADAPTER_WWISE", 1024, "Adapter_WWISE"},
            {"networkservices_IOS", 1024, "NetworkServices_iOS"},
            // A mask without the running platform's bit creates nothing, whatever the name.
            {"Adapter_WWISE", 4095 & ~1024u, ""},
            {"SystemAdapter_iOS", 1, ""},
        };
        for (const Case& c : cases)
            EXPECT_EQ(createOne(c.name, c.mask), c.created) << c.name << " mask " << c.mask;
    }

    TEST_F(AdapterRegistryTest, SuffixIsTriedOnlyAfterAMiss)
    {
        m_registry->registerCreator("Probe", &recordPlain);
        m_registry->registerCreator("Probe_iOS", &recordSuffixed);
        EXPECT_EQ(createOne("probe", 0), "plain");
        EXPECT_EQ(createOne("probe_ios", 0), "suffixed");

        // A later registration replaces the earlier creator.
        m_registry->registerCreator("PROBE", &recordSuffixed);
        EXPECT_EQ(createOne("Probe", 0), "suffixed");
    }

    TEST_F(AdapterRegistryTest, SuffixFollowsTheRunningPlatform)
    {
        struct Case
        {
            uint32_t platform;
            const char* suffixed; // empty: the platform completes no name
        };
        const Case cases[] = {
            {1, "reward_win"},      {2, "reward_x360"},    {4, "reward_ps3"},
            {8, ""},                {16, ""},              {32, ""},
            {64, "reward_cafe"},    {128, "reward_vita"},  {256, "reward_durango"},
            {512, "reward_orbis"},  {1024, "reward_ios"},  {2048, "reward_android"},
        };
        m_registry->registerCreator("Reward_win", &recordSuffixed);
        m_registry->registerCreator("", &recordPlain); // an empty suffixed name must not be looked up
        for (const Case& c : cases)
        {
            m_registry->setCurrentPlatform(c.platform);
            String8 out("stale");
            m_registry->appendPlatformSuffix("Reward", out);
            EXPECT_STREQ(out.cStr(), c.suffixed) << c.platform;
            EXPECT_EQ(createOne("Reward", 0), c.platform == 1 ? "suffixed" : "") << c.platform;
        }
        // A mask is read against the platform in force.
        m_registry->setCurrentPlatform(1);
        EXPECT_EQ(createOne("Reward", 1024), "");
        EXPECT_EQ(createOne("Reward", 1 | 1024), "suffixed");
    }

    TEST(AdapterRegistryLifecycleTest, OneInstanceWithThePlatformTable)
    {
        // Without the platform layer's creators the registry knows no adapter.
        AdapterRegistry::setPlatformCreators(nullptr);
        EXPECT_FALSE(AdapterRegistry::createInstance()->hasCreator("FileManager_TYG_iOS"));
        AdapterRegistry::destroy();

        AdapterRegistry::setPlatformCreators(&TYG::registerPlatformAdapterCreators);
        EXPECT_EQ(AdapterRegistry::getInstance(), nullptr);
        AdapterRegistry* registry = AdapterRegistry::createInstance();
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(AdapterRegistry::createInstance(), registry);
        EXPECT_EQ(AdapterRegistry::getInstance(), registry);
        EXPECT_EQ(registry->getCurrentPlatform(), 1024u);

        struct Platform
        {
            const char* name;
            uint32_t mask;
        };
        const Platform platforms[] = {{"WIN", 1},    {"X360", 2},     {"PS3", 4},       {"CTR", 16},
                                      {"WII", 32},   {"CAFE", 64},    {"VITA", 128},    {"DURANGO", 256},
                                      {"ORBIS", 512}, {"iOS", 1024},  {"Android", 2048}, {"ios", 0}};
        for (const Platform& p : platforms)
            EXPECT_EQ(registry->getPlatformMask(p.name), p.mask) << p.name;

        // Every platform name is there from the start, even where its class is not built yet;
        // asking for such a name creates nothing and does not fail.
        for (const char* name : kNames)
            EXPECT_TRUE(registry->hasCreator(name)) << name;
        registry->create("FileManager_TYG", 4087);
        registry->registerCreator("Null", nullptr);
        registry->createByName("Null");

        AdapterRegistry::destroy();
        EXPECT_EQ(AdapterRegistry::getInstance(), nullptr);
        AdapterRegistry::destroy();
        AdapterRegistry::setPlatformCreators(nullptr);
    }
}
