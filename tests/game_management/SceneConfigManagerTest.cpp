#include "GameManagementTestEnv.h"

#include "core/serialize/CSerializerObjectBinary.h"
#include "files/dlc/DlcManager.h"
#include "game_management/SceneConfig.h"
#include "game_management/SceneConfigManager.h"
#include "game_management/SceneConfigs.h"

#include <map>

namespace TYG::test::scene_config_manager_test
{
    namespace
    {
        /// A configuration with one parameters object per strength, in order.
        SceneConfig* makeConfig(std::vector<uint32_t> strengths)
        {
            SceneConfig* config = new (MemoryId::ID_FACTORY) DefaultSceneConfig;
            for (uint32_t strength : strengths)
            {
                auto* parameters = new (MemoryId::ID_FACTORY) TestModeParameters;
                parameters->strength = strength;
                config->getGameModeParametersList().push_back(parameters);
            }
            return config;
        }

        /// A container file mapping each name to a configuration of those strengths.
        Bytes containerFile(const std::map<std::string, std::vector<uint32_t>>& entries)
        {
            SceneConfigManager::SgsKey key;
            for (const auto& entry : entries)
                key.m_map[StringID(entry.first.c_str())] = makeConfig(entry.second);
            ArchiveMemory archive(false);
            EXPECT_TRUE(SceneConfigManager::serializeSgsKey(archive, key));
            return bytesOf(archive);
        }

        std::vector<uint32_t> strengthsOf(const SceneConfig* config)
        {
            std::vector<uint32_t> out;
            if (config == nullptr)
                return out;
            for (const GameModeParameters* parameters : config->getGameModeParametersList())
                out.push_back(static_cast<const TestModeParameters*>(parameters)->strength);
            return out;
        }

        /// The map as name -> strengths, for the names asked about.
        std::map<std::string, std::vector<uint32_t>> contents(const SceneConfigManager& manager,
                                                               std::vector<std::string> names)
        {
            std::map<std::string, std::vector<uint32_t>> out;
            for (const std::string& name : names)
            {
                if (manager.getConfigs().find(StringID(name.c_str())) != manager.getConfigs().end())
                    out[name] = strengthsOf(manager.findConfig(StringID(name.c_str())));
            }
            return out;
        }

        class IgnoringFileManager : public FileManager_TYG
        {
        public:
            bool ignoresCookedContainers() override { return true; }
        };

        using SceneConfigManagerTest = GameManagementTest;
    }

    TEST_F(SceneConfigManagerTest, LoadsReplacesAndMergesContainers)
    {
        SceneConfigManager manager;
        writeCooked("sgscontainer", containerFile({{"a", {1}}, {"b", {2, 3}}}));
        manager.load();
        EXPECT_TRUE(manager.isUsingContainer());
        const std::vector<std::string> names = {"a", "b", "c", "d"};
        EXPECT_EQ(contents(manager, names), (std::map<std::string, std::vector<uint32_t>>{{"a", {1}}, {"b", {2, 3}}}));

        // A second load without merge keeps only the new file's entries.
        writeCooked("sgscontainer", containerFile({{"b", {4}}, {"c", {5}}}));
        manager.loadContainer(Path("sgscontainer"), false);
        EXPECT_EQ(contents(manager, names), (std::map<std::string, std::vector<uint32_t>>{{"b", {4}}, {"c", {5}}}));

        // An episode folder's container, as the content manager merges it: new keys join, a
        // repeated key takes the merged configuration.
        writeCooked("dlc/ep2/sgscontainer", containerFile({{"c", {6, 7}}, {"d", {8}}}));
        Path episode("dlc/ep2/");
        episode += String8("/sgscontainer");
        manager.loadContainer(episode, true);
        EXPECT_EQ(contents(manager, names),
                  (std::map<std::string, std::vector<uint32_t>>{{"b", {4}}, {"c", {6, 7}}, {"d", {8}}}));
        // The merged configurations belong to the manager now: still whole after the file is gone.
        std::filesystem::remove_all(m_root + "/package");
        EXPECT_EQ(strengthsOf(manager.findConfig(StringID("c"))), (std::vector<uint32_t>{6, 7}));
        EXPECT_EQ(manager.findConfig(StringID("zz")), nullptr);
    }

    TEST_F(SceneConfigManagerTest, AnEpisodeFolderMountedByTheContentManagerMergesItsContainer)
    {
        SceneConfigManager manager;
        writeCooked("sgscontainer", containerFile({{"a", {1}}, {"b", {2}}}));
        manager.load();
        writeCooked("dlc/ep3/sgscontainer", containerFile({{"b", {3}}, {"e", {4}}}));
        DlcManager content;
        content.registerContainer(Path("dlc/ep3/"));
        EXPECT_EQ(contents(manager, {"a", "b", "e"}),
                  (std::map<std::string, std::vector<uint32_t>>{{"a", {1}}, {"b", {3}}, {"e", {4}}}));
    }

    TEST_F(SceneConfigManagerTest, IgnoredContainersAreNeverRead)
    {
        IgnoringFileManager ignoring; // the newest file manager is the instance
        writeCooked("sgscontainer", containerFile({{"a", {1}}}));
        writeCooked("dlc/sgscontainer", containerFile({{"b", {2}}}));
        SceneConfigManager manager;
        manager.load();
        manager.loadContainer(Path("dlc/sgscontainer"), true);
        EXPECT_FALSE(manager.isUsingContainer());
        EXPECT_TRUE(manager.getConfigs().empty());
    }

    TEST_F(SceneConfigManagerTest, ABadFileLeavesTheMapAsItWas)
    {
        const Bytes good = containerFile({{"x", {9, 10}}, {"y", {11}}});
        Bytes unknownClass = good;
        // The first entry's class id sits after the header, the data version and the count.
        unknownClass[12] ^= 0x5A;
        Bytes hugeCount = good;
        hugeCount[8] = 0x7F;
        struct Case
        {
            const char* name;
            Bytes bytes;
            bool write;
        };
        const Case cases[] = {
            {"missing", {}, false},
            {"empty", {}, true},
            {"header only", Bytes(good.begin(), good.begin() + 4), true},
            {"cut in the second entry", Bytes(good.begin(), good.end() - 3), true},
            {"unknown class", unknownClass, true},
            {"count beyond the file", hugeCount, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            SceneConfigManager manager;
            writeCooked("sgscontainer", containerFile({{"a", {1}}}));
            manager.load();
            for (bool merge : {false, true})
            {
                std::filesystem::remove_all(m_root + "/package");
                if (c.write)
                    writeCooked("bad/sgscontainer", c.bytes);
                manager.loadContainer(Path("bad/sgscontainer"), merge);
                EXPECT_EQ(contents(manager, {"a", "x", "y"}), (std::map<std::string, std::vector<uint32_t>>{{"a", {1}}}));
            }
        }
    }

    TEST_F(SceneConfigManagerTest, ContainerBytesSurviveAReadAndAWrite)
    {
        const Bytes first = containerFile({{"a", {1, 2}}, {"b", {}}, {"c", {3}}});
        ArchiveMemory reading(first.data(), static_cast<unsigned int>(first.size()));
        SceneConfigManager::SgsKey key;
        ASSERT_TRUE(SceneConfigManager::serializeSgsKey(reading, key));
        ASSERT_EQ(key.m_map.size(), 3u);
        ArchiveMemory writing(false);
        ASSERT_TRUE(SceneConfigManager::serializeSgsKey(writing, key));
        EXPECT_EQ(bytesOf(writing), first);
    }

    TEST_F(SceneConfigManagerTest, SceneConfigsBytesSurviveAReadAndAWrite)
    {
        SceneConfigs source;
        source.setHeader(77);
        source.getSceneConfigs().push_back(makeConfig({5, 6}));
        source.getSceneConfigs().push_back(makeConfig({}));
        ArchiveMemory written(false);
        CSerializerObjectBinary writer;
        writer.Init(&written, false);
        source.Serialize(&writer, CSerializerObject::kFlagSave);
        ASSERT_FALSE(writer.hasError());
        const Bytes first = bytesOf(written);

        ArchiveMemory reading(first.data(), static_cast<unsigned int>(first.size()));
        CSerializerObjectBinary reader;
        reader.Init(&reading, false);
        SceneConfigs read;
        read.Serialize(&reader, CSerializerObject::kFlagLoad);
        ASSERT_FALSE(reader.hasError());
        EXPECT_EQ(read.getHeader(), 77u);
        ASSERT_EQ(read.getSceneConfigs().size(), 2u);
        EXPECT_EQ(strengthsOf(read.getSceneConfigs()[0]), (std::vector<uint32_t>{5, 6}));

        ArchiveMemory again(false);
        CSerializerObjectBinary rewriter;
        rewriter.Init(&again, false);
        read.Serialize(&rewriter, CSerializerObject::kFlagSave);
        EXPECT_EQ(bytesOf(again), first);
    }

    TEST_F(SceneConfigManagerTest, AParametersEntryNamingNoClassIsDroppedAndTheOthersKeepTheirOrder)
    {
        SceneConfigs source;
        SceneConfig* config = makeConfig({1, 2, 3});
        // Written as the invalid class id alone.
        GameModeParameters*& second = config->getGameModeParametersList()[1];
        delete second;
        second = nullptr;
        source.getSceneConfigs().push_back(config);
        ArchiveMemory written(false);
        CSerializerObjectBinary writer;
        writer.Init(&written, false);
        source.Serialize(&writer, CSerializerObject::kFlagSave);

        written.rewindForReading();
        CSerializerObjectBinary reader;
        reader.Init(&written, false);
        SceneConfigs read;
        read.Serialize(&reader, CSerializerObject::kFlagLoad);
        EXPECT_FALSE(reader.hasError());
        ASSERT_EQ(read.getSceneConfigs().size(), 1u);
        EXPECT_EQ(strengthsOf(read.getSceneConfigs()[0]), (std::vector<uint32_t>{1, 3}));
    }
}
