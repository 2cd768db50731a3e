#include "files/path/Path.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/path/PathDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using TYG::Path;
    using TYG::String8;
    using TYG::StringID;

    std::string fullText(const Path& path)
    {
        char buffer[Path::kTextBufferSize];
        path.getString(buffer);
        return buffer;
    }

    uint32_t refCount(const Path& path)
    {
        return TYG::PathDictionary::get()->getRefCount(path.getEntry());
    }

    TEST(PathTest, TextIsNormalisedIntoDirectoryAndName)
    {
        struct Case
        {
            const char* text;
            const char* directory;
            const char* name;
        };
        const Case cases[] = {
            {"World\\Levels\\\\Intro.ISC", "world/levels/", "intro.isc"},
            {"x/y/../z", "x/", "z"},
            {"ab..c", "", "c"},
            {"../a/../b", "../a/../", "b"}, // a leading ".." keeps every dot
            {"/a/../b", "/", "b"},
            {"a/./b", "a/./", "b"},
            {"dir/", "dir/", ""},
            {"a//b///c", "a/b/", "c"},
            {"my file.tpl", "", "my "}, // the name ends after the first inner space
            {"d/  ab", "d/", "  ab"},   // leading spaces stay
            {"d/   ", "d/", ""},        // a name of spaces only is empty
            {"plain.txt", "", "plain.txt"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            const Path path(c.text);
            EXPECT_STREQ(path.getDirectoryString(), c.directory);
            EXPECT_STREQ(path.getBasename(), c.name);
            EXPECT_EQ(path.isDirectory(), c.name[0] == 0);
            EXPECT_EQ(path.getEntry() == nullptr, c.directory[0] == 0);
        }
    }

    TEST(PathTest, AssignmentRecomputesItsFlagsAndKeepsTheCallers)
    {
        struct Case
        {
            std::string text;
            uint32_t flagsIn;
            uint32_t flagsOut;
            size_t fullLength;
            size_t nameLength;
        };
        const std::string longName70(70, 'n');
        const Case cases[] = {
            {std::string(300, 'a'), 0, TYG::PathFlag_TooLong | TYG::PathFlag_NameCut, 64, 64},
            {std::string(255, 'a'), 0, TYG::PathFlag_NameCut, 64, 64},
            {"d/" + longName70, 0, TYG::PathFlag_NameCut, 66, 64},
            {"d/" + std::string(64, 'n'), 0, TYG::PathFlag_NameCut, 66, 64},
            {"d/" + std::string(63, 'n'), 0, 0, 65, 63},
            {"my file", 0, TYG::PathFlag_HasSpace, 3, 3},
            {"caf\xC3\xA9/x", 0, TYG::PathFlag_NonAscii, 7, 1},
            // Caller bits survive; the recomputed ones (4 to 64) are cleared first.
            {"a/b", TYG::PathFlag_Absolute | 2u | TYG::PathFlag_Cleared | TYG::PathFlag_NameCut, TYG::PathFlag_Absolute | 2u, 3, 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text.substr(0, 20));
            const Path path(c.text.c_str(), c.flagsIn);
            EXPECT_EQ(path.getFlags(), c.flagsOut);
            EXPECT_EQ(fullText(path).size(), c.fullLength);
            EXPECT_EQ(std::strlen(path.getBasename()), c.nameLength);
        }

        // A 300-character text with folders keeps exactly its first 255 characters.
        std::string deep;
        while (deep.size() < 300)
            deep += "abcdefghi/";
        const Path cut(deep.c_str());
        EXPECT_TRUE(cut.isFlagSet(TYG::PathFlag_TooLong));
        EXPECT_EQ(fullText(cut), deep.substr(0, 255));
    }

    TEST(PathTest, SpellingsOfOneFileAreEqualWithTheIdOfTheirFullText)
    {
        const Path a("A/b.tpl");
        const Path b(String8("a\\B.TPL"));
        EXPECT_TRUE(a == b);
        EXPECT_FALSE(a != b);
        EXPECT_EQ(a.getEntry(), b.getEntry());
        EXPECT_EQ(a.getStringID(), b.getStringID());
        EXPECT_EQ(a.getStringID(), StringID("a/b.tpl"));
        EXPECT_NE(Path("a/c.tpl"), a);
        EXPECT_NE(Path("b/b.tpl"), a);
    }

    TEST(PathTest, EmptinessCountsFlags)
    {
        EXPECT_TRUE(Path().isEmpty());
        EXPECT_TRUE(Path::EmptyPath.isEmpty());
        EXPECT_TRUE(Path(static_cast<const char*>(nullptr)).isEmpty());
        EXPECT_FALSE(Path::EmptyPath.getStringID().isValid());

        const Path flagged("", TYG::PathFlag_Absolute);
        EXPECT_FALSE(flagged.isEmpty());
        EXPECT_EQ(flagged.getFlags(), uint32_t{TYG::PathFlag_Absolute});
        EXPECT_FALSE(flagged.getStringID().isValid());

        Path path("a/b.c", TYG::PathFlag_Absolute);
        path.clear();
        EXPECT_TRUE(path.isEmpty());
        EXPECT_FALSE(path.getStringID().isValid());
    }

    TEST(PathTest, OrderIsDirectoryEntryFirstThenName)
    {
        const Path a1("order1/a"), a2("order1/b"), b1("order2/a"), b2("order2/b");
        EXPECT_TRUE(a1 < a2);
        EXPECT_FALSE(a2 < a1);
        EXPECT_FALSE(a1 < Path("order1/a"));

        // Across directories the entries decide, whatever the names.
        const bool firstDirBelow = std::less<const TYG::MapEntry*>()(a1.getEntry(), b1.getEntry());
        EXPECT_EQ(a2 < b1, firstDirBelow);
        EXPECT_EQ(b1 < a2, !firstDirBelow);

        std::vector<Path> sorted = {b2, a2, b1, a1};
        std::sort(sorted.begin(), sorted.end());
        const std::vector<Path> expected = firstDirBelow ? std::vector<Path>{a1, a2, b1, b2} : std::vector<Path>{b1, b2, a1, a2};
        EXPECT_EQ(sorted, expected);
    }

    TEST(PathTest, EveryHolderOfADirectoryCountsOnItsEntry)
    {
        const TYG::MapEntry* entry = nullptr;
        {
            Path first("refcount/x.a");
            entry = first.getEntry();
            EXPECT_EQ(refCount(first), 1u);
            {
                Path copy(first);
                Path assigned;
                assigned = first;
                Path sameDir("REFCOUNT/y.b");
                EXPECT_EQ(sameDir.getEntry(), entry);
                EXPECT_EQ(refCount(first), 4u);

                assigned = Path("elsewhere/z");
                EXPECT_EQ(refCount(first), 3u);
                assigned = assigned; // self-assignment changes nothing
                EXPECT_EQ(refCount(assigned), 1u);
                copy.clear();
                EXPECT_EQ(refCount(first), 2u);
                sameDir.setString("refcount/q", 0);
                EXPECT_EQ(refCount(first), 2u);
            }
            EXPECT_EQ(refCount(first), 1u);
        }
        // The entry outlives its last path and is handed out again.
        EXPECT_EQ(TYG::PathDictionary::get()->getRefCount(entry), 0u);
        const Path again("refcount/w");
        EXPECT_EQ(again.getEntry(), entry);
        EXPECT_EQ(refCount(again), 1u);
    }

    TEST(PathTest, NameChangesKeepTheDirectoryAndRenewTheId)
    {
        const Path folder("cache/tyg_cooked/ios/world/");
        ASSERT_TRUE(folder.isDirectory());
        EXPECT_EQ(folder.getStringID(), StringID("cache/tyg_cooked/ios/world/")); // cached before the join
        const Path cooked = folder + String8("intro.isc.ckd");
        EXPECT_EQ(fullText(cooked), "cache/tyg_cooked/ios/world/intro.isc.ckd");
        EXPECT_EQ(cooked.getEntry(), folder.getEntry());
        EXPECT_EQ(cooked.getStringID(), StringID("cache/tyg_cooked/ios/world/intro.isc.ckd"));

        Path renamed(cooked);
        renamed += String8("UPPER.TXT");
        EXPECT_STREQ(renamed.getBasename(), "upper.txt");
        renamed += String8(std::string(70, 'Q').c_str());
        EXPECT_EQ(std::string(renamed.getBasename()), std::string(64, 'q'));
        EXPECT_EQ(renamed.getStringID(), StringID(fullText(renamed).c_str()));

        const Path directory = cooked.getDirectory();
        EXPECT_EQ(directory, folder);
        EXPECT_EQ(directory.getStringID(), folder.getStringID());
    }

    TEST(PathTest, SetExtensionReplacesWhatFollowsTheLastDot)
    {
        struct Case
        {
            const char* text;
            const char* extension;
            const char* result;
        };
        const std::string name60 = "e/" + std::string(60, 'n') + ".png";
        const std::string name60Cut = "e/" + std::string(60, 'n');
        const std::string name60Tga = name60Cut + ".tga";
        const Case cases[] = {
            {"a/b.png", "tga", "a/b.tga"},
            {"a/b", "tga", "a/b.tga"},
            {"a/b.png", "", "a/b"},
            {"a/b.png", ".TGA", "a/b.tga"},
            {"a/b.c.d", "e", "a/b.c.e"},
            {name60.c_str(), "tgax", name60Cut.c_str()}, // 60 + 1 + 4 > 64: the extension is dropped
            {name60.c_str(), "tga", name60Tga.c_str()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.text) + " + " + c.extension);
            Path path(c.text);
            EXPECT_EQ(path.getStringID(), StringID(c.text));
            path.setExtension(String8(c.extension));
            EXPECT_EQ(fullText(path), c.result);
            EXPECT_EQ(path.getStringID(), StringID(c.result));
            EXPECT_EQ(fullText(Path(c.text).changeExtension(String8(c.extension))), c.result);
        }
    }

    TEST(PathTest, WholeTextOperations)
    {
        Path path("root/sub/file.x", TYG::PathFlag_Absolute);
        EXPECT_EQ(path.getDirectoryDepth(), 2u);
        EXPECT_EQ(Path("file.x").getDirectoryDepth(), 0u);

        EXPECT_TRUE(path.startsWith(Path("root/sub/")));
        EXPECT_TRUE(path.startsWith(Path("root/su")));
        EXPECT_TRUE(path.startsWith(path));
        EXPECT_FALSE(path.startsWith(Path("root/sub/file.x.y")));
        EXPECT_FALSE(path.startsWith(Path("other/")));

        // append re-normalises the joined text with the current flags.
        const Path joined = path.appended(String8("/../Other.Y"));
        EXPECT_EQ(fullText(joined), "root/sub/other.y");
        EXPECT_TRUE(joined.isFlagSet(TYG::PathFlag_Absolute));
        EXPECT_EQ(fullText(Path("a/").appended(Path("B/c"))), "a/b/c");

        Path folder("root/sub");
        folder.makeDirectory();
        EXPECT_TRUE(folder.isDirectory());
        EXPECT_EQ(fullText(folder), "root/sub/");
        EXPECT_EQ(folder.getEntry(), path.getEntry());
        EXPECT_EQ(folder.getFlags(), 0u);

        path.setFlag(TYG::PathFlag_HasSpace | 2u, true);
        EXPECT_TRUE(path.isFlagSet(2u | 0x100u));
        path.setFlag(2u, false);
        EXPECT_FALSE(path.isFlagSet(2u));
        EXPECT_TRUE(path.isFlagSet(TYG::PathFlag_HasSpace));
    }

    TEST(PathTest, ExtensionHelpersSplitAtTheLastDot)
    {
        struct Case
        {
            const char* text;
            const char* withoutExtension;
            const char* extension;
        };
        const Case cases[] = {
            {"a.b/c", "a", "b/c"},
            {"c", "c", ""},
            {"x.tar.gz", "x.tar", "gz"},
            {"dot.", "dot", ""},
            {"", "", ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            EXPECT_STREQ(TYG::getFilenameWithoutExtension(c.text).cStr(), c.withoutExtension);
            EXPECT_STREQ(TYG::getFileExtension(c.text).cStr(), c.extension);
        }
    }

    std::vector<unsigned char> bytesOf(const TYG::ArchiveMemory& ar)
    {
        return std::vector<unsigned char>(ar.getData(), ar.getData() + ar.getSize());
    }

    void putU32(std::vector<unsigned char>& bytes, uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    }

    void putText(std::vector<unsigned char>& bytes, const std::string& text)
    {
        putU32(bytes, static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    TEST(PathTest, ArchiveFormIsLengthPrefixedTextsThenIdAndFlags)
    {
        Path written("Dir/F.x", TYG::PathFlag_Absolute);
        TYG::ArchiveMemory out(false);
        TYG::serializeValue(written, out);
        std::vector<unsigned char> expected;
        putText(expected, "dir/");
        putText(expected, "f.x");
        putU32(expected, StringID("dir/f.x").GetValue());
        putU32(expected, TYG::PathFlag_Absolute);
        EXPECT_EQ(bytesOf(out), expected);

        Path folderOnly("only/dir/");
        Path nameOnly("name.only");
        folderOnly.serialize(out);
        nameOnly.serialize(out);

        TYG::ArchiveMemory in(out.getData(), out.getSize());
        Path read("previous/thing");
        const uint32_t previousCount = refCount(read);
        const Path previous(read);
        read.serialize(in);
        EXPECT_EQ(refCount(previous), previousCount); // the old entry was given back
        EXPECT_EQ(read, written);
        EXPECT_EQ(read.getStringID(), written.getStringID());
        EXPECT_EQ(read.getFlags(), written.getFlags());
        Path a, b;
        a.serialize(in);
        b.serialize(in);
        EXPECT_EQ(a, folderOnly);
        EXPECT_EQ(b, nameOnly);
        EXPECT_EQ(b.getEntry(), nullptr);
        EXPECT_FALSE(in.hasError());
        EXPECT_EQ(in.getRemaining(), 0u);
    }

    TEST(PathTest, StoredFieldsAreTakenAsTheyAre)
    {
        std::vector<unsigned char> bytes;
        putText(bytes, "Raw\\Dir/");
        putText(bytes, "NAME");
        putU32(bytes, 0x12345678u);
        putU32(bytes, 0x80u);
        TYG::ArchiveMemory in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        Path path;
        path.serialize(in);
        ASSERT_FALSE(in.hasError());
        EXPECT_STREQ(path.getDirectoryString(), "Raw\\Dir/");
        EXPECT_STREQ(path.getBasename(), "NAME");
        EXPECT_EQ(path.getStringID().GetValue(), 0x12345678u);
        EXPECT_EQ(path.getFlags(), 0x80u);
    }

    TEST(PathTest, AssignStoredEqualsTheReadOfTheSameArchiveForm)
    {
        const Path written("World/Levels/Intro.ISC", TYG::PathFlag_Absolute);
        TYG::ArchiveMemory archive(false);
        Path copy = written;
        copy.serialize(archive);
        archive.rewindForReading();
        Path read;
        read.serialize(archive);
        ASSERT_FALSE(archive.hasError());

        Path stored("other/file.txt");
        stored.assignStored("world/levels/", "intro.isc", written.getStringID().GetValue(), written.getFlags());
        EXPECT_EQ(stored, read);
        EXPECT_EQ(stored.getStringID(), read.getStringID());
        EXPECT_EQ(stored.getFlags(), read.getFlags());
        EXPECT_STREQ(stored.getDirectoryString(), "world/levels/");
        EXPECT_STREQ(stored.getBasename(), "intro.isc");

        // A name given longer than a path holds is cut, as a stored name never is longer.
        const std::string longName(100, 'n');
        stored.assignStored("", longName.c_str(), 7u, 0u);
        EXPECT_EQ(std::strlen(stored.getBasename()), Path::kMaxNameLength);
        EXPECT_STREQ(stored.getDirectoryString(), "");
    }

    TEST(PathTest, MalformedOrCutStreamsFailAndLeaveTheReadPathEmpty)
    {
        struct Case
        {
            const char* what;
            uint32_t directoryLength;
            uint32_t nameLength;
            size_t keep; // bytes of the stream kept
        };
        const Case cases[] = {
            {"directory above 255", 300, 3, SIZE_MAX},
            {"name above 64", 4, 65, SIZE_MAX},
            {"directory beyond the stream", 0xFFFFFFF0u, 3, SIZE_MAX},
            {"name beyond the stream", 4, 0x7FFFFFFFu, SIZE_MAX},
            {"cut inside the directory", 4, 3, 6},
            {"cut inside the id", 4, 3, 17},
            {"cut before the flags", 4, 3, 19},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            std::vector<unsigned char> bytes;
            putU32(bytes, c.directoryLength);
            bytes.insert(bytes.end(), c.directoryLength <= 300 ? c.directoryLength : 0, 'd');
            putU32(bytes, c.nameLength);
            bytes.insert(bytes.end(), c.nameLength <= 65 ? c.nameLength : 0, 'n');
            putU32(bytes, 1);
            putU32(bytes, 2);
            const size_t total = bytes.size();
            bytes.resize(std::min(c.keep, total));
            TYG::ArchiveMemory in(bytes.data(), static_cast<unsigned int>(bytes.size()));
            Path path("stale/value");
            path.serialize(in);
            EXPECT_TRUE(in.hasError());
            EXPECT_TRUE(path.isEmpty());
            EXPECT_FALSE(path.getStringID().isValid());
        }

        // An over-long field is skipped whole: the position follows its stated length (and the
        // sticky error then stops the reads after it).
        std::vector<unsigned char> bytes;
        putText(bytes, std::string(300, 'd'));
        putText(bytes, "n");
        putU32(bytes, 1);
        putU32(bytes, 2);
        TYG::ArchiveMemory in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        Path path;
        path.serialize(in);
        EXPECT_TRUE(in.hasError());
        EXPECT_EQ(in.getSeekPos(), 4u + 300u);
    }

    // Two directory texts with the same case-insensitive hash (found by a brute-force search).
    constexpr const char* kCollidingA = "dir97346/";
    constexpr const char* kCollidingB = "dir99088/";
    static_assert(TYG::StrToCRC(kCollidingA) == TYG::StrToCRC(kCollidingB));

    TEST(PathTest, DirectoriesWhoseHashesCollideStayApart)
    {
        const Path a((std::string(kCollidingA) + "file").c_str());
        const Path b((std::string(kCollidingB) + "file").c_str());
        EXPECT_NE(a.getEntry(), b.getEntry());
        EXPECT_NE(a, b);
        EXPECT_STREQ(a.getDirectoryString(), kCollidingA);
        EXPECT_STREQ(b.getDirectoryString(), kCollidingB);
        EXPECT_EQ(fullText(b), std::string(kCollidingB) + "file");
        EXPECT_EQ(refCount(a), 1u);
        EXPECT_EQ(refCount(b), 1u);
        // Asking again finds each one's own entry, whichever came first.
        EXPECT_EQ(Path((std::string(kCollidingB) + "x").c_str()).getEntry(), b.getEntry());
        EXPECT_EQ(Path((std::string(kCollidingA) + "x").c_str()).getEntry(), a.getEntry());

        // Archived texts are not lower-cased, and the hash ignores case: "Dir/" must not read back as "dir/".
        std::vector<unsigned char> bytes;
        putText(bytes, "DIR97346/");
        putText(bytes, "file");
        putU32(bytes, 0);
        putU32(bytes, 0);
        TYG::ArchiveMemory in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        Path upper;
        upper.serialize(in);
        EXPECT_STREQ(upper.getDirectoryString(), "DIR97346/");
        EXPECT_NE(upper.getEntry(), a.getEntry());
    }

    TEST(PathTest, ThreadsSharingDirectoriesLeaveExactCounts)
    {
        constexpr int kThreads = 4;
        constexpr int kRounds = 2000;
        const char* const dirs[] = {"mt/one/", "mt/two/", "mt/three/"};
        const Path keepers[] = {Path("mt/one/k"), Path("mt/two/k"), Path("mt/three/k")};

        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&dirs, &keepers, t] {
                std::vector<Path> held;
                for (int i = 0; i < kRounds; ++i)
                {
                    const std::string text = std::string(dirs[(i + t) % 3]) + "f" + std::to_string(i);
                    Path path(text.c_str());
                    held.push_back(path); // copy: one more reference
                    Path other = keepers[i % 3];
                    other = path;
                    if (held.size() > 16)
                        held.erase(held.begin());
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        for (const Path& keeper : keepers)
            EXPECT_EQ(refCount(keeper), 1u) << keeper.getDirectoryString();
    }
}
