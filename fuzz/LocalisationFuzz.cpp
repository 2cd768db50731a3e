// Feeds arbitrary bytes to the localisation file reader, as the localisation manager loads the
// file of the alias "localisation" at start-up, then asks for every text and spoken line in
// every language it offers. A malformed file must leave no table behind.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "application/Singletons.h"
#include "core/localisation/LocalisationManager.h"
#include "files/alias/AliasManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kTextFile = "enginedata/localisation/texts.loc";

    struct Engine
    {
        Engine()
        {
            aliasSlot slot;
            slot.path = Path(kTextFile);
            aliases.m_aliases[String8("localisation")] = slot;
            // Empty texts then fall back to English: the deepest lookup there is.
            singletons.getConfig().m_useEnglishForEmptyText = true;
        }

        Singletons singletons;
        AliasManager aliases;
        Test::MemoryFileManager files;
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine* s_engine = [] {
        Fuzz::prepareEngineThread();
        return new Engine;
    }();
    // Real files are larger, but every form of entry fits in far less.
    if (size > (64u << 10))
        return 0;

    s_engine->files.put(kTextFile, std::vector<unsigned char>(data, data + size));
    LocalisationManager manager;
    manager.init(TYG_LANGUAGE_UNKNOWN, false);
    const Localisation_Template& file = manager.getData();

    TYG_LANGUAGE languages[kLanguageSlotCount];
    uint32_t count = 0;
    manager.getSupportedLanguages(languages, count);
    Fuzz::check(count <= kLanguageSlotCount, "more languages than slots");
    for (uint32_t i = 0; i < count; ++i)
    {
        manager.setLanguage(languages[i], false);
        // The unknown language has a table slot too; choosing it asks the system instead.
        Fuzz::check(languages[i] == TYG_LANGUAGE_UNKNOWN || manager.getCurrentLanguage() == languages[i],
                    "an offered language refused");
        Localisation_Template::TextTables::iterator table = file.getTexts().find(languages[i]);
        Fuzz::check(table != file.getTexts().end(), "a language offered without a table");
        for (Localisation_Template::TextTable::iterator text = table->second.begin(); text != table->second.end(); ++text)
        {
            bool found = false;
            const String8 shown = manager.getText(text->first, languages[i], &found);
            Fuzz::check(!found || shown == text->second.getText(), "a text other than the file's");
        }
        manager.getText(LocalisationId(0x7FFFFFF0));
        if (table->second.begin() != table->second.end())
            manager.getText(table->second.begin()->first); // in the language chosen
    }
    const Localisation_Template::AudioTable& audios = file.getAudios();
    for (Localisation_Template::AudioTable::iterator audio = audios.begin(); audio != audios.end(); ++audio)
        manager.getAudioPath(audio->first);

    // Keeping one language empties the others' tables but keeps them listed.
    const uint32_t tableCount = static_cast<uint32_t>(file.getTexts().size());
    manager.init(manager.getCurrentLanguage(), true);
    Fuzz::check(file.getTexts().size() == tableCount, "a language dropped from the list");
    return 0;
}
