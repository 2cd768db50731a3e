#include "physics/GameMaterialManager.h"

#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "physics/GameMaterial_Template.h"

#include "BinaryStream.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::game_material_test
{
    namespace
    {
        constexpr const char* kStone = "world/materials/stone.gmt";
        constexpr const char* kIce = "world/materials/ice.gmt";

        /// Every field away from its default, read through the engine's binary serializer.
        void fillStone(GameMaterial_Template& material)
        {
            // Field order: tags, solid, filter, four flags, seven floats, extra, group, sound id.
            ArchiveMemory archive(false);
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            uint32_t count = 2;
            s.writeCount(nullptr, count);
            StringID tags[2] = {StringID("step"), StringID("slide")};
            s.serializeStringID(nullptr, tags[0]);
            s.serializeStringID(nullptr, tags[1]);
            bool solid = false, noStim = true, noStick = true, noWalkOnWall = false, noShadow = true;
            uint32_t filter = 6, extra = 9, group = 4;
            float values[7] = {1.5f, 2.5f, 0.25f, 1.75f, 0.5f, 0.125f, 3.0f};
            StringID sound("stone_sound");
            s.serializeBool(nullptr, solid);
            s.serializeU32(nullptr, filter);
            s.serializeBool(nullptr, noStim);
            s.serializeBool(nullptr, noStick);
            s.serializeBool(nullptr, noWalkOnWall);
            s.serializeBool(nullptr, noShadow);
            for (float& v : values)
                s.serializeF32(nullptr, v);
            s.serializeU32(nullptr, extra);
            s.serializeU32(nullptr, group);
            s.serializeStringID(nullptr, sound);
            const std::vector<unsigned char> all(archive.getData(), archive.getData() + archive.getSize());
            ASSERT_TRUE(TYG::Test::readBinary(std::vector<unsigned char>(all.begin() + 4, all.end()), material, 0x40));
        }

        class GameMaterialTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (!m_stage.install())
                    GTEST_SKIP() << "another Singletons record exists";
            }
            void TearDown() override
            {
                m_stage.uninstall();
                GameMaterialManager::destroy();
            }

            TYG::Test::TemplateFileStage m_stage;
        };
    }

    TEST_F(GameMaterialTest, DefaultsFilterAndByteRoundTrip)
    {
        const GameMaterial_Template plain;
        EXPECT_TRUE(plain.isSolid());
        EXPECT_EQ(plain.getFriction(), 1.0f);
        EXPECT_EQ(plain.getSpeedMultiplier(), 1.0f);
        EXPECT_EQ(plain.getFilter(), 0u);
        EXPECT_EQ(plain.getCollisionGroup(), 0u);
        EXPECT_FALSE(plain.getSoundMatGUID().isValid());
        EXPECT_TRUE(plain.getFeedbackTags().empty());
        EXPECT_FALSE(plain.getNoStim() || plain.getNoStick() || plain.getNoWalkOnWall() || plain.getNoShadow());
        EXPECT_EQ(plain.getMoveSpeed() + plain.getMoveForce() + plain.getRegionFriction() +
                      plain.getRegionFrictionAir() + plain.getWaterResistance(),
                  0.0f);

        GameMaterial_Template three;
        three.setFilter(3);
        struct Case
        {
            uint32_t include, exclude;
            bool matches;
        };
        const Case cases[] = {{1, 0, true}, {1, 2, false}, {4, 0, false}, {3, 4, true}, {0, 0, false}};
        for (const Case& c : cases)
            EXPECT_EQ(three.matchesFilter(c.include, c.exclude), c.matches) << c.include << " / " << c.exclude;

        // Every field read in its place, and the bytes kept through a read and a write.
        GameMaterial_Template stone;
        fillStone(stone);
        ASSERT_EQ(stone.getFeedbackTags().size(), 2u);
        EXPECT_EQ(stone.getFeedbackTags()[1], StringID("slide"));
        EXPECT_FALSE(stone.isSolid());
        EXPECT_EQ(stone.getFilter(), 6u);
        EXPECT_TRUE(stone.getNoStim());
        EXPECT_TRUE(stone.getNoStick());
        EXPECT_FALSE(stone.getNoWalkOnWall());
        EXPECT_TRUE(stone.getNoShadow());
        EXPECT_EQ(stone.getMoveSpeed(), 1.5f);
        EXPECT_EQ(stone.getMoveForce(), 2.5f);
        EXPECT_EQ(stone.getFriction(), 0.25f);
        EXPECT_EQ(stone.getSpeedMultiplier(), 1.75f);
        EXPECT_EQ(stone.getRegionFriction(), 0.5f);
        EXPECT_EQ(stone.getRegionFrictionAir(), 0.125f);
        EXPECT_EQ(stone.getWaterResistance(), 3.0f);
        EXPECT_EQ(stone.getCollisionGroup(), 4u);
        EXPECT_EQ(stone.getSoundMatGUID(), StringID("stone_sound"));
        TYG::Test::roundTrip<GameMaterial_Template>(TYG::Test::writeBinary(stone, 0x80));
    }

    TEST_F(GameMaterialTest, RequestedByPathSharedRegisteredOnceAndGoneWithTheLastRelease)
    {
        GameMaterial_Template written;
        fillStone(written);
        EXPECT_TRUE(m_stage.putTemplate(kStone, written));
        EXPECT_TRUE(m_stage.putTemplate(kIce, written, StrToCRC("Actor_Template"))); // another class
        GameMaterialManager* manager = GameMaterialManager::get();
        ASSERT_EQ(manager, GameMaterialManager::getptr());

        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), nullptr) << "not loaded yet";
        const GameMaterial_Template* first = manager->requestGameMaterial(Path(kStone));
        const GameMaterial_Template* second = manager->requestGameMaterial(Path(kStone));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->getCollisionGroup(), 4u);
        EXPECT_EQ(first->getFriction(), 0.25f);
        EXPECT_EQ(manager->getMaterialCount(), 1u);
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), first);
        EXPECT_EQ(manager->getGameMaterial(StringID()), nullptr);

        // Files that give no material.
        EXPECT_EQ(manager->requestGameMaterial(Path(kIce)), nullptr);
        EXPECT_EQ(manager->requestGameMaterial(Path("world/materials/missing.gmt")), nullptr);
        EXPECT_EQ(manager->getMaterialCount(), 1u);

        manager->releaseGameMaterial(first);
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), first) << "one request left";
        manager->releaseGameMaterial(second);
        manager->releaseGameMaterial(nullptr);
        // Parked by the database for a few frames, then deleted and unregistered.
        m_stage.database().flushPendingReleases();
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), nullptr);
        EXPECT_EQ(manager->getMaterialCount(), 0u);
    }

    TEST_F(GameMaterialTest, RegistrationKeepsOrderAndLooksUpTheFirstEntry)
    {
        GameMaterial_Template stone, stoneAgain, ice;
        stone.setFile(Path(kStone));
        stoneAgain.setFile(Path(kStone));
        ice.setFile(Path(kIce));
        GameMaterialManager* manager = GameMaterialManager::get();
        manager->registerMaterial(&stone);
        manager->registerMaterial(&ice);
        manager->registerMaterial(&stoneAgain);
        EXPECT_EQ(manager->getMaterialCount(), 3u);
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), &stone);

        // Unregistering removes the first entry of the key, whichever template asks.
        manager->unregisterMaterial(&stoneAgain);
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), &stoneAgain);
        EXPECT_EQ(manager->getGameMaterial(Path(kIce).getStringID()), &ice);
        manager->unregisterMaterial(&stoneAgain);
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), nullptr);

        // A template destroyed without its delete hook is no longer found.
        {
            GameMaterial_Template shortLived;
            shortLived.setFile(Path(kStone));
            manager->registerMaterial(&shortLived);
            manager->registerMaterial(&shortLived);
            EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), &shortLived);
        }
        EXPECT_EQ(manager->getGameMaterial(Path(kStone).getStringID()), nullptr);
        EXPECT_EQ(manager->getGameMaterial(Path(kIce).getStringID()), &ice);
        EXPECT_EQ(manager->getMaterialCount(), 1u);

        GameMaterialManager::destroy();
        EXPECT_EQ(GameMaterialManager::getptr(), nullptr);
    }
}
