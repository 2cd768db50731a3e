#include "BundleWriter.h"

#include "files/bundle/GlobalFileTable.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/path/Path.h"

#include <gtest/gtest.h>

#include <string>

namespace TYG::test::global_file_table_test
{
    using namespace TYG;
    using namespace TYG::Test;
    using namespace TYG::DataKit;

    namespace
    {
        std::string textOf(const Path& path)
        {
            String8 text;
            path.getString(text);
            return text.cStr();
        }

        bool loadTable(GlobalFileTable& table, const GlobalFileTableWriter& writer)
        {
            const Bytes bytes = writer.build();
            return table.loadFromMemory(bytes.data(), uint32_t(bytes.size()));
        }

        // Two bundles; "level.isc" prefers maps_ep1, "common.tpl" lives in bundle only,
        // "orphan.bin" names an index that has no name.
        GlobalFileTableWriter firstTable()
        {
            GlobalFileTableWriter writer;
            writer.addName(0, "bundle");
            writer.addName(1, "maps_ep1");
            writer.addFile("level.isc", {1, 0});
            writer.addFile("common.tpl", {0});
            writer.addFile("orphan.bin", {7});
            return writer;
        }

        SharableBundleHeader* headerWith(std::initializer_list<const char*> files)
        {
            SharableBundleHeader* header = new SharableBundleHeader();
            for (const char* file : files)
                header->getFileHeader(Path(file)).offsets.push_back(0);
            return header;
        }

        std::vector<uint8_t> listOf(const GlobalFileTable& table, const char* file)
        {
            auto it = table.getFileBundles().find(Path(file).getStringID());
            if (it == table.getFileBundles().end())
                return {};
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        }
    }

    TEST(GlobalFileTable, FirstTableAnswersLookups)
    {
        GlobalFileTable table;
        ASSERT_TRUE(loadTable(table, firstTable()));
        EXPECT_EQ(textOf(table.findBundle(Path("level.isc"))), "maps_ep1");
        EXPECT_EQ(textOf(table.findBundle(Path("LEVEL.ISC"))), "maps_ep1");
        EXPECT_EQ(textOf(table.findBundle(Path("common.tpl"))), "bundle");
        EXPECT_TRUE(table.findBundle(Path("orphan.bin")).isEmpty());
        EXPECT_TRUE(table.findBundle(Path("unknown.bin")).isEmpty());
        EXPECT_EQ(table.indexOfBundle(Path("maps_ep1")), 1);
        EXPECT_EQ(table.indexOfBundle(Path("patch")), GlobalFileTable::kNoBundle);
        EXPECT_EQ(table.freeBundleIndex(), 2);
    }

    TEST(GlobalFileTable, AddedBundlesGoFirst)
    {
        GlobalFileTable table;
        ASSERT_TRUE(loadTable(table, firstTable()));
        SharableBundleHeader* patch = headerWith({"level.isc", "new.bin"});

        ASSERT_TRUE(table.addBundle(Path("patch"), patch));
        EXPECT_EQ(table.indexOfBundle(Path("patch")), 2);
        EXPECT_EQ(listOf(table, "level.isc"), (std::vector<uint8_t>{2, 1, 0}));
        EXPECT_EQ(listOf(table, "new.bin"), (std::vector<uint8_t>{2}));
        EXPECT_EQ(listOf(table, "common.tpl"), (std::vector<uint8_t>{0}));
        EXPECT_EQ(textOf(table.findBundle(Path("level.isc"))), "patch");

        // Registering again changes nothing; an index already listed keeps its place.
        ASSERT_TRUE(table.addBundle(Path("patch"), patch));
        EXPECT_EQ(listOf(table, "level.isc"), (std::vector<uint8_t>{2, 1, 0}));
        EXPECT_EQ(table.getBundleNames().size(), 3u);
        SharableBundleHeader* maps = headerWith({"level.isc"});
        ASSERT_TRUE(table.addBundle(Path("maps_ep1"), maps));
        EXPECT_EQ(listOf(table, "level.isc"), (std::vector<uint8_t>{2, 1, 0}));

        EXPECT_FALSE(table.addBundle(Path("nothing"), static_cast<const SharableBundleHeader*>(nullptr)));
        delete patch;
        delete maps;
    }

    TEST(GlobalFileTable, FullTableRefusesNewBundles)
    {
        GlobalFileTableWriter writer;
        for (int i = 0; i < 255; ++i)
            writer.addName(uint8_t(i), "b" + std::to_string(i));
        GlobalFileTable table;
        ASSERT_TRUE(loadTable(table, writer));
        EXPECT_EQ(table.freeBundleIndex(), GlobalFileTable::kNoBundle);
        EXPECT_EQ(table.getOrAddBundleIndex(Path("patch")), GlobalFileTable::kNoBundle);
        EXPECT_EQ(table.getOrAddBundleIndex(Path("b254")), 254);
        SharableBundleHeader* header = headerWith({"a.bin"});
        EXPECT_FALSE(table.addBundle(Path("patch"), header));
        EXPECT_TRUE(listOf(table, "a.bin").empty());
        delete header;
    }

    TEST(GlobalFileTable, FurtherTablesShiftNamesNotLists)
    {
        GlobalFileTableWriter firstWriter;
        firstWriter.addName(0, "bundle");
        firstWriter.addName(1, "maps_ep1");
        firstWriter.addName(2, "maps_ep2");
        firstWriter.addFile("level.isc", {1});
        GlobalFileTable table;
        ASSERT_TRUE(loadTable(table, firstWriter));

        GlobalFileTableWriter dlc;
        dlc.addName(0, "bundle");
        dlc.addFile("level.isc", {0, 2});
        ASSERT_TRUE(loadTable(table, dlc));
        EXPECT_EQ(textOf(Path(table.getBundleNames().find(3)->second)), "bundle");
        EXPECT_EQ(listOf(table, "level.isc"), (std::vector<uint8_t>{0, 2}));
        EXPECT_EQ(table.indexOfBundle(Path("bundle")), 0); // the smallest index with the name

        ASSERT_TRUE(loadTable(table, dlc)); // base grows with every merge
        EXPECT_EQ(table.getBundleNames().size(), 5u);
        EXPECT_TRUE(table.getBundleNames().find(4) != table.getBundleNames().end());
    }

    // 255 means "no bundle": a name stored there, or shifted there by a merge, is never
    // handed out, and lists that hold 255 go on to their next id.
    TEST(GlobalFileTable, IdOf255IsNeverHandedOut)
    {
        struct Case
        {
            const char* name;
            uint8_t earlierNames; // names a first table holds before this one is merged
            uint8_t storedId;     // lands on earlierNames + storedId, mod 256
        };
        const Case cases[] = {
            {"stored as 255", 0, 255},
            {"shifted onto 255", 1, 254},
            {"shifted onto 255 from further down", 5, 250},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            GlobalFileTable table;
            if (c.earlierNames > 0)
            {
                GlobalFileTableWriter first;
                for (uint8_t i = 0; i < c.earlierNames; ++i)
                    first.addName(i, "earlier" + std::to_string(i));
                ASSERT_TRUE(loadTable(table, first));
            }
            GlobalFileTableWriter writer;
            writer.addName(c.storedId, "nobundle");
            writer.addName(3, "maps_ep3");
            writer.addFile("only255.bin", {255});
            writer.addFile("then3.bin", {255, uint8_t(3 + c.earlierNames)});
            ASSERT_TRUE(loadTable(table, writer));

            EXPECT_TRUE(table.getBundleNames().find(GlobalFileTable::kNoBundle) == table.getBundleNames().end());
            EXPECT_EQ(table.getBundleNames().size(), c.earlierNames + 1u);
            EXPECT_TRUE(table.findBundle(Path("only255.bin")).isEmpty());
            EXPECT_EQ(textOf(table.findBundle(Path("then3.bin"))), "maps_ep3");
            EXPECT_EQ(table.indexOfBundle(Path("nobundle")), GlobalFileTable::kNoBundle);
            // The list is kept as stored.
            EXPECT_EQ(listOf(table, "then3.bin"), (std::vector<uint8_t>{255, uint8_t(3 + c.earlierNames)}));
        }
    }

    TEST(GlobalFileTable, MalformedTablesChangeNothing)
    {
        GlobalFileTable table;
        ASSERT_TRUE(loadTable(table, firstTable()));
        GlobalFileTableWriter other;
        other.addName(0, "maps_ep2");
        other.addFile("level.isc", {3, 4, 5});
        other.addFile("x.bin", {0});
        const Bytes good = other.build();

        // Every cut of a sound table fails, as do counts beyond the bytes.
        for (size_t length = 0; length < good.size(); ++length)
        {
            Bytes cut(good.begin(), good.begin() + length);
            EXPECT_FALSE(table.loadFromMemory(cut.data(), uint32_t(cut.size()))) << length;
        }
        struct Case
        {
            const char* name;
            size_t at;
            uint32_t value;
        };
        const Case cases[] = {
            {"name count huge", 0, 0xFFFFFFFF},
            {"name length huge", 5, 0x7FFFFFFF},
            {"file count huge", 4 + 1 + 4 + 8, 0x40000000},
            {"index count huge", 4 + 1 + 4 + 8 + 4 + 4, 0xFFFFFFF0},
        };
        for (const Case& c : cases)
        {
            Bytes bad = good;
            for (int i = 0; i < 4; ++i)
                bad[c.at + i] = uint8_t(c.value >> (24 - 8 * i));
            EXPECT_FALSE(table.loadFromMemory(bad.data(), uint32_t(bad.size()))) << c.name;
        }
        EXPECT_EQ(table.getBundleNames().size(), 2u);
        EXPECT_EQ(listOf(table, "level.isc"), (std::vector<uint8_t>{1, 0}));
        EXPECT_TRUE(listOf(table, "x.bin").empty());

        EXPECT_FALSE(table.load(Path("no/such/secure_fat.gf")));
        EXPECT_EQ(table.getBundleNames().size(), 2u);
    }
}
