#include "files/alias/AliasManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "files/path/Path.h"

#include "../../fixtures/MemoryFileManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    using TYG::AliasManager;
    using TYG::AliasMap;
    using TYG::aliasSlot;
    using TYG::ArchiveMemory;
    using TYG::Path;
    using TYG::String8;

    constexpr const char* kAliasFile = "enginedata/common.alias8";

    void writeString(ArchiveMemory& ar, const char* text)
    {
        String8 value(text);
        value.serialize(ar);
    }

    // One entry in the stored order, written field by field so that the layout is
    // checked independently of the table's own writer.
    void writeEntry(ArchiveMemory& ar, const char* key, const char* text, const char* path, const uint32_t* extra)
    {
        writeString(ar, key);
        writeString(ar, text);
        Path value(path);
        value.serialize(ar);
        if (extra != nullptr)
        {
            uint32_t word = *extra;
            ar.serialize(word);
        }
    }

    void writeHeader(ArchiveMemory& ar, uint32_t version, uint32_t count)
    {
        ar.serialize(version);
        ar.serialize(count);
    }

    aliasSlot makeSlot(const char* text, const char* path, uint32_t extra)
    {
        aliasSlot slot;
        slot.text = text;
        slot.path = Path(path);
        slot.extra = extra;
        return slot;
    }

    // A table written by the table's own writer (version 1, keys in ascending order).
    ArchiveMemory writeTable()
    {
        AliasMap table;
        table["gameconfig"] = makeSlot("config", "gameconfig/game.tpl", 7);
        table["localisationtrc"] = makeSlot("", "localisation/trc.loc8", 0);
        table["menuconfig"] = makeSlot("menus", "menus/menuconfig.tpl", 0xFFFFFFFFu);
        ArchiveMemory ar(false);
        TYG::serializeAliasTable(table, ar);
        EXPECT_FALSE(ar.hasError());
        return ar;
    }

    class AliasManagerTest : public ::testing::Test
    {
    protected:
        TYG::Test::MemoryFileManager m_files;
        AliasManager m_aliases;
    };

    TEST_F(AliasManagerTest, WrittenTableReadsBackAndAnswersAnyCase)
    {
        m_files.put(kAliasFile, writeTable());
        ASSERT_TRUE(TYG::loadAliases(m_aliases));
        EXPECT_EQ(m_aliases.m_aliasFile, Path(kAliasFile));
        EXPECT_EQ(m_aliases.m_aliases.size(), 3u);
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
        EXPECT_EQ(AliasManager::getptr(), &m_aliases);

        EXPECT_EQ(m_aliases.getPath("gameconfig"), Path("gameconfig/game.tpl"));
        EXPECT_EQ(m_aliases.getPath("GameConfig"), Path("gameconfig/game.tpl"));
        EXPECT_EQ(m_aliases.getPath("localisationTRC"), Path("localisation/trc.loc8"));
        EXPECT_TRUE(m_aliases.getPath("soundconfig").isEmpty());
        EXPECT_EQ(&m_aliases.getPath("soundconfig"), &Path::EmptyPath);

        const aliasSlot& slot = m_aliases.m_aliases["gameconfig"];
        EXPECT_EQ(slot.text, "config");
        EXPECT_EQ(slot.extra, 7u);
        EXPECT_EQ(slot.getPath(), Path("gameconfig/game.tpl"));

        // Writing the loaded table gives the same bytes: the form is symmetric.
        ArchiveMemory again(false);
        TYG::serializeAliasTable(m_aliases.m_aliases, again);
        ArchiveMemory original = writeTable();
        ASSERT_EQ(again.getSize(), original.getSize());
        EXPECT_EQ(0, std::memcmp(again.getData(), original.getData(), again.getSize()));
    }

    TEST_F(AliasManagerTest, HandWrittenFilesFollowVersionFileOrderAndKeyCase)
    {
        // Version 0: no extra word, slots default it. A repeated key keeps its last entry.
        // A key stored with capitals can never be found: lookups lower-case the alias.
        ArchiveMemory ar(false);
        writeHeader(ar, 0, 4);
        writeEntry(ar, "zinput", "first", "input/old.isg", nullptr);
        writeEntry(ar, "rewardlist", "", "rewards/list.tpl", nullptr);
        writeEntry(ar, "zinput", "second", "input/new.isg", nullptr);
        writeEntry(ar, "MenuConfig", "", "menus/menuconfig.tpl", nullptr);
        m_files.put(kAliasFile, ar);

        ASSERT_TRUE(TYG::loadAliases(m_aliases));
        EXPECT_EQ(m_aliases.m_aliases.size(), 3u);
        EXPECT_EQ(m_aliases.getPath("zinput"), Path("input/new.isg"));
        EXPECT_EQ(m_aliases.m_aliases["zinput"].text, "second");
        EXPECT_EQ(m_aliases.m_aliases["zinput"].extra, aliasSlot::kNoExtra);
        EXPECT_EQ(m_aliases.getPath("rewardlist"), Path("rewards/list.tpl"));
        EXPECT_TRUE(m_aliases.getPath("MenuConfig").isEmpty());

        // A later version word still means slots with extra.
        ArchiveMemory v2(false);
        const uint32_t extra = 42;
        writeHeader(v2, 2, 1);
        writeEntry(v2, "feedbacks", "", "fx/feedbacks.tpl", &extra);
        m_files.put(kAliasFile, v2);
        ASSERT_TRUE(TYG::loadAliases(m_aliases));
        EXPECT_EQ(m_aliases.m_aliases["feedbacks"].extra, 42u);
    }

    TEST_F(AliasManagerTest, EmptyMissingAndUnreadableFilesLeaveAnEmptyTable)
    {
        ArchiveMemory empty(false);
        writeHeader(empty, 1, 0);
        m_files.put(kAliasFile, empty);
        EXPECT_TRUE(TYG::loadAliases(m_aliases));
        EXPECT_EQ(m_aliases.m_aliases.size(), 0u);
        EXPECT_TRUE(m_aliases.getPath("gameconfig").isEmpty());

        // A second load empties the table first, whatever the file then is.
        m_files.put(kAliasFile, writeTable());
        ASSERT_TRUE(TYG::loadAliases(m_aliases));
        m_files.remove(kAliasFile);
        EXPECT_FALSE(TYG::loadAliases(m_aliases));
        EXPECT_EQ(m_aliases.m_aliases.size(), 0u);

        m_files.put(kAliasFile, writeTable());
        ASSERT_TRUE(TYG::loadAliases(m_aliases));
        m_files.remove(kAliasFile);
        m_files.putUnreadable(kAliasFile, 64);
        EXPECT_FALSE(TYG::loadAliases(m_aliases));
        EXPECT_EQ(m_aliases.m_aliases.size(), 0u);
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(AliasManagerTest, EveryCutOfAFileFailsWithAnEmptyTable)
    {
        ArchiveMemory whole = writeTable();
        const unsigned char* bytes = whole.getData();
        for (uint32_t cut = 0; cut < whole.getSize(); ++cut)
        {
            m_files.put(kAliasFile, std::vector<unsigned char>(bytes, bytes + cut));
            EXPECT_FALSE(TYG::loadAliases(m_aliases)) << "cut at " << cut;
            EXPECT_EQ(m_aliases.m_aliases.size(), 0u) << "cut at " << cut;
        }
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(AliasManagerTest, BadCountsAndLengthsFailWithAnEmptyTable)
    {
        const uint32_t extra = 1;
        struct Case
        {
            const char* name;
            void (*write)(ArchiveMemory& ar, const uint32_t* extra);
        };
        const Case cases[] = {
            {"count far beyond the data",
             [](ArchiveMemory& ar, const uint32_t* e) {
                 writeHeader(ar, 1, 0xFFFFFFFFu);
                 writeEntry(ar, "gameconfig", "", "a/b.tpl", e);
             }},
            {"count one more than the entries",
             [](ArchiveMemory& ar, const uint32_t* e) {
                 writeHeader(ar, 1, 2);
                 writeEntry(ar, "gameconfig", "", "a/b.tpl", e);
             }},
            {"key length beyond the data",
             [](ArchiveMemory& ar, const uint32_t* e) {
                 writeHeader(ar, 1, 1);
                 uint32_t length = 0x7FFFFFF0u;
                 ar.serialize(length);
                 writeString(ar, "rest");
                 writeEntry(ar, "x", "", "a/b.tpl", e);
             }},
            {"file name longer than a path holds",
             [](ArchiveMemory& ar, const uint32_t* e) {
                 writeHeader(ar, 1, 1);
                 writeString(ar, "gameconfig");
                 writeString(ar, "");
                 writeString(ar, "dir/");
                 writeString(ar, std::string(100, 'n').c_str());
                 uint32_t word = 0;
                 ar.serialize(word);
                 ar.serialize(word);
                 uint32_t extraWord = *e;
                 ar.serialize(extraWord);
             }},
            {"version 1 entry missing its extra word",
             [](ArchiveMemory& ar, const uint32_t*) {
                 writeHeader(ar, 1, 1);
                 writeEntry(ar, "gameconfig", "", "a/b.tpl", nullptr);
             }},
        };
        for (const Case& c : cases)
        {
            ArchiveMemory ar(false);
            c.write(ar, &extra);
            m_files.put(kAliasFile, ar);
            EXPECT_FALSE(TYG::loadAliases(m_aliases)) << c.name;
            EXPECT_EQ(m_aliases.m_aliases.size(), 0u) << c.name;
            EXPECT_TRUE(m_aliases.getPath("gameconfig").isEmpty()) << c.name;
        }
    }
}
