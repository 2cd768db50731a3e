#include "core/localisation/LocalisationManager.h"

#include "application/Singletons.h"
#include "core/localisation/Language.h"
#include "core/localisation/LocalisationId.h"
#include "core/localisation/Localisation_Template.h"
#include "core/localisation/SmartLocId.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "files/alias/AliasManager.h"
#include "files/path/Path.h"

#include "../../fixtures/MemoryFileManager.h"
#include "../../fixtures/QuietSystemAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
    using namespace TYG;

    constexpr const char* kLocFile = "localisation/texts.loc8";

    // A device with a preferred-language code and an edition bit, mapped as the iOS adapter does.
    class DeviceAdapter : public TYG::Test::QuietSystemAdapter
    {
    public:
        std::string code = "en-US";
        uint32_t maskIndex = 0;
        uint32_t getLanguageMaskIndex() override { return maskIndex; }
        TYG_LANGUAGE getSystemLanguage(const TYG_LANGUAGE*, uint32_t, TYG_LANGUAGE) override
        {
            return getLanguageFromCode(code.c_str());
        }
    };

    std::string str(const String8& text)
    {
        return text.cStr() != nullptr ? std::string(text.cStr()) : std::string();
    }

    void addText(Localisation_Template& data, TYG_LANGUAGE language, int32_t id, const char* text)
    {
        LocText entry;
        entry.setText(String8(text));
        data.getTexts()[language][LocalisationId(id)] = entry;
    }

    // Ids 100 and 101 in every language given: 100 is "<lang>:hello", 101 is empty in French.
    Localisation_Template makeTemplate(std::initializer_list<TYG_LANGUAGE> languages)
    {
        Localisation_Template data;
        for (TYG_LANGUAGE language : languages)
        {
            String8 name;
            getLanguageName(language, name);
            addText(data, language, 100, (str(name) + ":hello").c_str());
            addText(data, language, 101, language == TYG_LANGUAGE_FRENCH ? "" : "other");
        }
        return data;
    }

    // Written by the template's own writer, as the cooker does.
    ArchiveMemory writeFile(Localisation_Template& data)
    {
        ArchiveMemory archive(false);
        data.serialize(archive);
        EXPECT_FALSE(archive.hasError());
        return archive;
    }

    void writeU32(ArchiveMemory& ar, uint32_t value) { ar.serialize(value); }
    void writeString(ArchiveMemory& ar, const char* text)
    {
        String8 value(text);
        value.serialize(ar);
    }

    std::vector<TYG_LANGUAGE> supportedOf(const LocalisationManager& manager)
    {
        TYG_LANGUAGE languages[kLanguageSlotCount];
        uint32_t count = 0;
        manager.getSupportedLanguages(languages, count);
        return std::vector<TYG_LANGUAGE>(languages, languages + count);
    }

    class LocalisationTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            aliasSlot slot;
            slot.path = Path(kLocFile);
            m_aliases.m_aliases[String8("localisation")] = slot;
            m_singletons.setLocalisationManager(&m_manager);
        }
        void TearDown() override { EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount()); }

        void serve(Localisation_Template& data) { m_files.put(kLocFile, writeFile(data)); }

        TYG::Test::MemoryFileManager m_files;
        AliasManager m_aliases;
        DeviceAdapter m_device;
        Singletons m_singletons;
        LocalisationManager m_manager;
    };

    TEST_F(LocalisationTest, LanguageChoiceFollowsRequestFileAndDevice)
    {
        struct Case
        {
            const char* what;
            std::vector<TYG_LANGUAGE> fileLanguages; // empty: no file at all
            TYG_LANGUAGE requested;
            const char* deviceCode;
            TYG_LANGUAGE expected;
        };
        const Case cases[] = {
            {"device french", {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH}, TYG_LANGUAGE_UNKNOWN, "fr-FR",
             TYG_LANGUAGE_FRENCH},
            {"requested and present", {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH}, TYG_LANGUAGE_FRENCH, "de",
             TYG_LANGUAGE_FRENCH},
            {"requested spanish absent", {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH}, TYG_LANGUAGE_SPANISH, "fr",
             TYG_LANGUAGE_ENGLISH},
            {"no english: first listed", {TYG_LANGUAGE_GERMAN, TYG_LANGUAGE_FRENCH}, TYG_LANGUAGE_SPANISH, "en",
             TYG_LANGUAGE_FRENCH},
            // The device's language is not in the file: the file's default, not empty tables.
            {"device japanese absent", {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH}, TYG_LANGUAGE_UNKNOWN, "ja-JP",
             TYG_LANGUAGE_ENGLISH},
            {"device absent, no english", {TYG_LANGUAGE_GERMAN, TYG_LANGUAGE_ITALIAN}, TYG_LANGUAGE_UNKNOWN, "ru",
             TYG_LANGUAGE_GERMAN},
            {"brazilian by pt", {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_BRAZILIAN}, TYG_LANGUAGE_UNKNOWN, "pt-BR",
             TYG_LANGUAGE_BRAZILIAN},
            {"no file: device wins", {}, TYG_LANGUAGE_UNKNOWN, "de-DE", TYG_LANGUAGE_GERMAN},
            {"no file: request falls to english", {}, TYG_LANGUAGE_FRENCH, "de-DE", TYG_LANGUAGE_ENGLISH},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            m_files.remove(kLocFile);
            if (!c.fileLanguages.empty())
            {
                Localisation_Template data;
                for (TYG_LANGUAGE language : c.fileLanguages)
                    addText(data, language, 100, std::to_string(static_cast<int>(language)).c_str());
                serve(data);
            }
            m_device.code = c.deviceCode;
            LocalisationManager manager;
            manager.init(c.requested, true);
            EXPECT_EQ(manager.getCurrentLanguage(), c.expected);
            EXPECT_EQ(manager.getSubtitlesLanguage(), c.expected);
            EXPECT_EQ(manager.getVoiceLanguage(), c.expected);
            bool found = false;
            const std::string text = str(manager.getText(LocalisationId(100), &found));
            if (c.fileLanguages.empty())
                EXPECT_EQ(text, "<MISSING:100>");
            else
            {
                EXPECT_TRUE(found);
                EXPECT_EQ(text, std::to_string(static_cast<int>(c.expected)));
            }
        }
    }

    TEST_F(LocalisationTest, LookupsAnswerTextsAndPlaceholders)
    {
        Localisation_Template data = makeTemplate({TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH});
        addText(data, TYG_LANGUAGE_FRENCH, -5, "");
        serve(data);
        m_manager.init(TYG_LANGUAGE_FRENCH, false);
        ASSERT_EQ(m_manager.getCurrentLanguage(), TYG_LANGUAGE_FRENCH);
        EXPECT_EQ(m_manager.getFilePath(), Path(kLocFile));

        struct Case
        {
            int32_t id;
            TYG_LANGUAGE language;
            const char* expected;
            bool found;
        };
        const Case cases[] = {
            {100, TYG_LANGUAGE_FRENCH, "TYG_LANGUAGE_FRENCH:hello", true},
            {100, TYG_LANGUAGE_ENGLISH, "TYG_LANGUAGE_ENGLISH:hello", true},
            {101, TYG_LANGUAGE_FRENCH, "<EMPTY:101>", false},
            {-5, TYG_LANGUAGE_FRENCH, "<EMPTY:-5>", false}, // placeholders print the id signed
            {1234, TYG_LANGUAGE_FRENCH, "<MISSING:1234>", false},
            {100, TYG_LANGUAGE_GERMAN, "<MISSING:100>", false},
            {100, static_cast<TYG_LANGUAGE>(40), "<MISSING:100>", false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.id);
            bool found = !c.found;
            EXPECT_EQ(str(m_manager.getText(LocalisationId(c.id), c.language, &found)), c.expected);
            EXPECT_EQ(found, c.found);
        }
        // The current-language form and a null found pointer.
        EXPECT_EQ(str(m_manager.getText(LocalisationId(100))), "TYG_LANGUAGE_FRENCH:hello");

        // The invalid id never touches the found flag.
        bool found = true;
        EXPECT_EQ(str(m_manager.getText(InvalidLocalisationId, &found)), "<INVALID>");
        EXPECT_TRUE(found);

        // The configuration may ask for English in place of an empty text; English stays as is.
        m_singletons.getConfig().m_useEnglishForEmptyText = true;
        EXPECT_EQ(str(m_manager.getText(LocalisationId(101), &found)), "other");
        EXPECT_FALSE(found);
        EXPECT_EQ(str(m_manager.getText(LocalisationId(-5))), "<MISSING:-5>"); // absent in English
        m_singletons.getConfig().m_useEnglishForEmptyText = false;
    }

    TEST_F(LocalisationTest, KeepOnlyCurrentEmptiesOtherTablesButKeepsThemListed)
    {
        Localisation_Template data = makeTemplate({TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH, TYG_LANGUAGE_GERMAN});
        serve(data);
        m_device.code = "de-CH";
        m_manager.init(TYG_LANGUAGE_UNKNOWN, true);
        ASSERT_EQ(m_manager.getCurrentLanguage(), TYG_LANGUAGE_GERMAN);
        EXPECT_EQ(str(m_manager.getText(LocalisationId(100))), "TYG_LANGUAGE_GERMAN:hello");
        EXPECT_EQ(str(m_manager.getText(LocalisationId(100), TYG_LANGUAGE_ENGLISH)), "<MISSING:100>");
        const std::vector<TYG_LANGUAGE> listed = {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH, TYG_LANGUAGE_GERMAN};
        EXPECT_EQ(supportedOf(m_manager), listed);

        // Loaded once: a later call neither reloads nor changes the language.
        m_files.remove(kLocFile);
        m_manager.init(TYG_LANGUAGE_FRENCH, false);
        EXPECT_EQ(m_manager.getCurrentLanguage(), TYG_LANGUAGE_GERMAN);
        EXPECT_EQ(m_files.getOpenCount(), 1);
    }

    TEST_F(LocalisationTest, SupportedLanguagesFollowEditionMasks)
    {
        Localisation_Template data = makeTemplate({TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH, TYG_LANGUAGE_UNKNOWN});
        addText(data, static_cast<TYG_LANGUAGE>(19), 100, "out of range");
        addText(data, static_cast<TYG_LANGUAGE>(-1), 100, "negative");
        data.setSupportedMask(TYG_LANGUAGE_ENGLISH, 0x4);
        data.setSupportedMask(TYG_LANGUAGE_FRENCH, 0x3);
        serve(data);

        struct Case
        {
            uint32_t maskIndex;
            std::vector<TYG_LANGUAGE> expected;
        };
        const Case cases[] = {
            {0, {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH, TYG_LANGUAGE_UNKNOWN}},
            {1, {TYG_LANGUAGE_FRENCH, TYG_LANGUAGE_UNKNOWN}},
            {2, {TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_UNKNOWN}},
            {31, {TYG_LANGUAGE_UNKNOWN}},
            {40, {}}, // beyond the mask word: nothing matches, nothing shifts out of range
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.maskIndex);
            m_device.maskIndex = c.maskIndex;
            LocalisationManager manager;
            manager.init(TYG_LANGUAGE_ENGLISH, false);
            EXPECT_EQ(supportedOf(manager), c.expected);
        }
    }

    TEST_F(LocalisationTest, AudioPathJoinsFolderAndBasename)
    {
        Localisation_Template data = makeTemplate({TYG_LANGUAGE_ENGLISH});
        data.getAudioFolders().push_back(Path("Sound/Voice/"));
        LocAudio audio;
        audio.set(0, String8("Hello_01.WAV"), 0.5f);
        data.getAudios()[LocalisationId(100)] = audio;
        audio.set(1, String8("bad.wav"), 0.0f);
        data.getAudios()[LocalisationId(101)] = audio;
        serve(data);
        m_manager.init(TYG_LANGUAGE_ENGLISH, true);

        EXPECT_EQ(m_manager.getAudioPath(LocalisationId(100)), Path("sound/voice/hello_01.wav"));
        EXPECT_TRUE(m_manager.getAudioPath(LocalisationId(101)).isEmpty()); // folder index out of range
        EXPECT_TRUE(m_manager.getAudioPath(LocalisationId(7)).isEmpty());
        EXPECT_FLOAT_EQ(m_manager.getData().getAudios().find(LocalisationId(100))->second.getParam(), 0.5f);
    }

    TEST(LocalisationFormat, SupportedBlockCountsAndRepeatedKeys)
    {
        // Hand-written stream: one language stored twice (the later table wins), an id stored
        // twice in it (the later text wins), then a mask block of a given count.
        auto makeStream = [](uint32_t maskCount, uint32_t storedMasks) {
            ArchiveMemory ar(false);
            writeU32(ar, 2);
            writeU32(ar, TYG_LANGUAGE_FRENCH);
            writeU32(ar, 1);
            writeU32(ar, 7);
            writeString(ar, "dropped");
            writeU32(ar, TYG_LANGUAGE_FRENCH);
            writeU32(ar, 2);
            writeU32(ar, 7);
            writeString(ar, "first");
            writeU32(ar, 7);
            writeString(ar, "second");
            writeU32(ar, 0); // audios
            writeU32(ar, 0); // folders
            writeU32(ar, maskCount);
            for (uint32_t i = 0; i < storedMasks; ++i)
                writeU32(ar, 0x100 + i);
            return ar;
        };

        struct Case
        {
            uint32_t count;
            uint32_t stored;
            uint32_t readMasks; // masks taken from the stream; the rest read as 255
        };
        const Case cases[] = {{3, 3, 3}, {0, 0, 0}, {19, 19, 19}, {20, 20, 0}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.count);
            ArchiveMemory written = makeStream(c.count, c.stored);
            ArchiveMemory ar(written.getData(), written.getSize());
            Localisation_Template data;
            data.serialize(ar);
            ASSERT_FALSE(ar.hasError());
            ASSERT_EQ(data.getTexts().size(), 1u);
            EXPECT_EQ(str(data.getText(LocalisationId(7), TYG_LANGUAGE_FRENCH, nullptr)), "second");
            for (uint32_t language = 0; language < kLanguageSlotCount; ++language)
                EXPECT_EQ(data.getSupportedMask(language), language < c.readMasks ? 0x100 + language : 255u);
        }

        // The writer always stores 19 masks, in the order read back.
        Localisation_Template data;
        data.setSupportedMask(18, 0xABCD);
        ArchiveMemory out(false);
        data.serialize(out);
        ASSERT_EQ(out.getSize(), 4u * 4 + 19u * 4);
        EXPECT_EQ(std::memcmp(out.getData() + 12, "\x00\x00\x00\x13", 4), 0);
        EXPECT_EQ(std::memcmp(out.getData() + out.getSize() - 4, "\x00\x00\xAB\xCD", 4), 0);
    }

    TEST_F(LocalisationTest, BadFilesLoadNothingAndFailCleanly)
    {
        Localisation_Template data = makeTemplate({TYG_LANGUAGE_ENGLISH, TYG_LANGUAGE_FRENCH});
        data.getAudioFolders().push_back(Path("sound/"));
        LocAudio audio;
        audio.set(0, String8("a.wav"), 1.0f);
        data.getAudios()[LocalisationId(100)] = audio;
        const ArchiveMemory whole = writeFile(data);
        const std::vector<unsigned char> bytes(whole.getData(), whole.getData() + whole.getSize());

        auto expectNothingLoaded = [&](const char* what) {
            SCOPED_TRACE(what);
            LocalisationManager manager;
            manager.init(TYG_LANGUAGE_FRENCH, false);
            EXPECT_TRUE(supportedOf(manager).empty());
            EXPECT_EQ(manager.getCurrentLanguage(), TYG_LANGUAGE_ENGLISH);
            EXPECT_EQ(str(manager.getText(LocalisationId(100))), "<MISSING:100>");
            EXPECT_TRUE(manager.getAudioPath(LocalisationId(100)).isEmpty());
            EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
        };

        // Every cut of a valid file, the empty file included.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            SCOPED_TRACE(cut);
            m_files.put(kLocFile, std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
            expectNothingLoaded("cut");
        }

        // Counts and lengths far beyond the file, at each block.
        struct Patch
        {
            const char* what;
            size_t offset;
        };
        const Patch patches[] = {
            {"language count", 0},
            {"text count", 8},
            {"text length", 16},
        };
        for (const Patch& p : patches)
        {
            std::vector<unsigned char> bad = bytes;
            std::memset(bad.data() + p.offset, 0x7F, 4);
            m_files.put(kLocFile, bad);
            expectNothingLoaded(p.what);
        }
        {
            // The audio count, just after the text block.
            ArchiveMemory ar(false);
            writeU32(ar, 0);
            writeU32(ar, 0xFFFFFFF0u);
            m_files.put(kLocFile, ar);
            expectNothingLoaded("audio count");
        }
        {
            ArchiveMemory ar(false);
            writeU32(ar, 0);
            writeU32(ar, 0);
            writeU32(ar, 0x10000000u);
            m_files.put(kLocFile, ar);
            expectNothingLoaded("folder count");
        }

        m_files.remove(kLocFile);
        m_files.putUnreadable(kLocFile, bytes.size());
        expectNothingLoaded("unreadable");

        // A manager without an alias for the file loads nothing and opens nothing.
        m_aliases.m_aliases.clear();
        const int opened = m_files.getOpenCount();
        expectNothingLoaded("no alias");
        EXPECT_EQ(m_files.getOpenCount(), opened);
    }

    TEST(LocalisationSerializer, LocalisationIdSlotMovesOneBigEndianWord)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        LocalisationId id(0x01020304);
        writer.serializeLocalisationId(nullptr, id);
        LocalisationId invalid;
        writer.SerializeField(nullptr, invalid);
        ASSERT_EQ(archive.getSize(), 12u); // data version, then two words
        EXPECT_EQ(std::memcmp(archive.getData() + 4, "\x01\x02\x03\x04\xFF\xFF\xFF\xFF", 8), 0);

        archive.rewindForReading();
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        LocalisationId first;
        LocalisationId second(5);
        reader.serializeLocalisationId(nullptr, first);
        reader.SerializeField(nullptr, second);
        EXPECT_EQ(first, LocalisationId(0x01020304));
        EXPECT_EQ(second, InvalidLocalisationId);
        EXPECT_FALSE(reader.hasError());
    }

    TEST_F(LocalisationTest, SmartLocIdSerializesAndShowsItsText)
    {
        Localisation_Template data = makeTemplate({TYG_LANGUAGE_ENGLISH});
        serve(data);
        m_manager.init(TYG_LANGUAGE_ENGLISH, true);

        SmartLocId label;
        label.text = "Literal";
        label.locId = LocalisationId(100);
        label.useText = true;
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        label.Serialize(&writer, CSerializerObject::kFlagSave);
        // data version, string "Literal", the id, the bool as a word.
        ASSERT_EQ(archive.getSize(), 4u + 4u + 7u + 4u + 4u);
        EXPECT_EQ(std::memcmp(archive.getData() + 15, "\x00\x00\x00\x64\x00\x00\x00\x01", 8), 0);

        archive.rewindForReading();
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        SmartLocId read;
        read.Serialize(&reader, CSerializerObject::kFlagLoad);
        EXPECT_FALSE(reader.hasError());
        EXPECT_EQ(str(read.text), "Literal");
        EXPECT_EQ(read.locId, LocalisationId(100));
        EXPECT_TRUE(read.useText);

        struct Case
        {
            bool useText;
            int32_t id;
            const char* expected;
        };
        const Case cases[] = {
            {true, 100, "Literal"},
            {true, -1, "Literal"},
            {false, -1, "Literal"},
            {false, 100, "TYG_LANGUAGE_ENGLISH:hello"},
            {false, 555, "<MISSING:555>"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expected);
            read.useText = c.useText;
            read.locId = LocalisationId(c.id);
            EXPECT_EQ(str(read.getText()), c.expected);
        }
    }

    TEST(LocalisationLanguage, NamesAndDeviceCodes)
    {
        struct Name
        {
            int32_t language;
            const char* name;
        };
        const Name names[] = {
            {0, "TYG_LANGUAGE_ENGLISH"},     {7, "TYG_LANGUAGE_TRADITIONALCHINESE"},
            {16, "TYG_LANGUAGE_FINISH"},     {17, "TYG_LANGUAGE_BRAZILIAN"},
            {18, "TYG_LANGUAGE_UNKNOWN"},    {-1, "TYG_LANGUAGE_UNKNOWN"},
            {1000, "TYG_LANGUAGE_UNKNOWN"},
        };
        for (const Name& n : names)
        {
            String8 name;
            getLanguageName(static_cast<TYG_LANGUAGE>(n.language), name);
            EXPECT_EQ(str(name), n.name);
        }

        struct Code
        {
            const char* code;
            TYG_LANGUAGE language;
        };
        const Code codes[] = {
            {"fr-CA", TYG_LANGUAGE_FRENCH},   {"ja", TYG_LANGUAGE_JAPANESE},
            {"pt-PT", TYG_LANGUAGE_BRAZILIAN}, {"zh-Hans-CN", TYG_LANGUAGE_SIMPLIFIEDCHINESE},
            {"zh-Hant", TYG_LANGUAGE_ENGLISH}, {"ko", TYG_LANGUAGE_ENGLISH},
            {"es-419", TYG_LANGUAGE_SPANISH},  {nullptr, TYG_LANGUAGE_ENGLISH},
            {"de-fr", TYG_LANGUAGE_FRENCH}, // substring tests in a fixed order: "fr" comes first
        };
        for (const Code& c : codes)
            EXPECT_EQ(getLanguageFromCode(c.code), c.language) << (c.code ? c.code : "null");

        // Ids order as unsigned words: the invalid id sorts last.
        EXPECT_TRUE(LocalisationId(5) < InvalidLocalisationId);
        EXPECT_FALSE(InvalidLocalisationId < LocalisationId(5));
    }
}
