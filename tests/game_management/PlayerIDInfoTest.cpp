#include "game_management/PlayerIDInfo.h"

#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::player_id_info_test
{
    namespace
    {
        PlayerIDInfo::ActorInfo makeActor(const char* file, bool alwaysActive, bool playable, bool dynamic,
                                          std::vector<uint32_t> modes, int32_t mainMode)
        {
            PlayerIDInfo::ActorInfo info;
            info.m_file = Path(file);
            info.m_alwaysActive = alwaysActive;
            info.m_playable = playable;
            info.m_dynamicallyLoaded = dynamic;
            for (uint32_t mode : modes)
                info.m_gameModes.push_back(mode);
            info.m_mainGameMode = mainMode;
            return info;
        }

        /// "hero" of family "Humans": gameplay (two actors), gameplay again (never used) and a
        /// default entry with one actor without modes.
        void fill(PlayerIDInfo& identity)
        {
            identity.m_id = "hero";
            identity.m_family = "Humans";
            PlayerIDInfo::GameScreenInfo gameplay;
            gameplay.m_gameScreen = StringID("gameplay");
            gameplay.m_actors.push_back(makeActor("actors/hero.act", false, true, false, {1, 2}, -1));
            gameplay.m_actors.push_back(makeActor("actors/hero_car.act", true, false, true, {3}, 3));
            identity.m_gameScreens.push_back(gameplay);
            PlayerIDInfo::GameScreenInfo duplicate;
            duplicate.m_gameScreen = StringID("gameplay");
            identity.m_gameScreens.push_back(duplicate);
            identity.m_defaultGameScreen.m_actors.push_back(makeActor("actors/idle.act", false, false, false, {}, -1));
        }
    }

    TEST(PlayerIDInfoTest, ScreenLookupTakesTheFirstEntryElseTheDefault)
    {
        PlayerIDInfo identity;
        fill(identity);
        const PlayerIDInfo::GameScreenInfo* gameplay = identity.getGameScreenInfo(StringID("gameplay"));
        EXPECT_EQ(gameplay, &identity.m_gameScreens[0]);
        EXPECT_EQ(gameplay->getNumActors(), 2u);
        const PlayerIDInfo::GameScreenInfo* other = identity.getGameScreenInfo(StringID("menu"));
        EXPECT_EQ(other, &identity.m_defaultGameScreen);
        EXPECT_FALSE(other->getGameScreen().isValid());
    }

    TEST(PlayerIDInfoTest, BinaryRoundTripKeepsEveryFieldAndTheBytes)
    {
        PlayerIDInfo source;
        fill(source);
        const std::vector<unsigned char> data = TYG::Test::writeBinary(source, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<PlayerIDInfo>(data), data);

        PlayerIDInfo read;
        ASSERT_TRUE(TYG::Test::readBinary(data, read, 0x40));
        EXPECT_STREQ(read.getId().cStr(), "hero");
        EXPECT_STREQ(read.getFamily().cStr(), "Humans");
        ASSERT_EQ(read.m_gameScreens.size(), 2u);
        const PlayerIDInfo::GameScreenInfo& gameplay = read.m_gameScreens[0];
        EXPECT_EQ(gameplay.getGameScreen(), StringID("gameplay"));
        ASSERT_EQ(gameplay.getNumActors(), 2u);
        const PlayerIDInfo::ActorInfo& car = gameplay.getActorInfo(1);
        EXPECT_EQ(car.getFile(), Path("actors/hero_car.act"));
        EXPECT_TRUE(car.isAlwaysActive());
        EXPECT_FALSE(car.isPlayable());
        EXPECT_TRUE(car.isDynamicallyLoaded());
        ASSERT_EQ(car.getNumGameModes(), 1u);
        EXPECT_EQ(car.getGameMode(0), 3u);
        EXPECT_EQ(car.getMainGameMode(), 3);
        const PlayerIDInfo::ActorInfo& idle = read.m_defaultGameScreen.getActorInfo(0);
        EXPECT_EQ(idle.getNumGameModes(), 0u);
        EXPECT_EQ(idle.getMainGameMode(), -1);
    }

    TEST(PlayerIDInfoTest, ActorFieldsAreReadInTheDataOrder)
    {
        // The modes come before the dynamic-load flag: a swap of the two would misread these bytes.
        PlayerIDInfo::ActorInfo actor = makeActor("a.act", false, true, true, {7, 9}, 5);
        CSerializerObjectBinary serializer;
        ArchiveMemory archive(false);
        serializer.Init(&archive, false);
        const uint32_t start = archive.getSize();
        actor.Serialize(&serializer, 0x80);
        const std::vector<unsigned char> bytes(archive.getData() + start, archive.getData() + archive.getSize());
        // Big-endian words: playable, the mode count and modes, the dynamic-load flag, the main mode.
        const std::vector<unsigned char> expected = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 9,
                                                     0, 0, 0, 1, 0, 0, 0, 5};
        ASSERT_GE(bytes.size(), expected.size());
        EXPECT_EQ(std::vector<unsigned char>(bytes.end() - expected.size(), bytes.end()), expected);
    }

    TEST(PlayerIDInfoTest, TruncatedDataIsRefused)
    {
        PlayerIDInfo source;
        fill(source);
        const std::vector<unsigned char> data = TYG::Test::writeBinary(source, 0x80);
        for (size_t cut : {size_t(3), data.size() / 2, data.size() - 1})
        {
            PlayerIDInfo read;
            EXPECT_FALSE(TYG::Test::readBinary(std::vector<unsigned char>(data.begin(), data.begin() + cut), read, 0x40))
                << "cut at " << cut;
        }
    }
}
