#pragma once

#include "core/localisation/Language.h"
#include "core/localisation/LocalisationId.h"
#include "core/localisation/Localisation_Template.h"
#include "core/object/Fwd.h"
#include "core/string/String8.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    /// Loads the localisation file once at start-up, chooses the language for the run and
    /// answers text and audio lookups. Read-only after init: lookups may come from any thread
    /// without a lock. Reached through Singletons::getLocalisationManager().
    class LocalisationManager
    {
    public:
        LocalisationManager() = default;
        ~LocalisationManager();
        LocalisationManager(const LocalisationManager&) = delete;
        LocalisationManager& operator=(const LocalisationManager&) = delete;

        /// First call: loads the file of the alias "localisation" and sets the three languages
        /// from requested (TYG_LANGUAGE_UNKNOWN asks the system). Later calls load nothing.
        /// keepOnlyCurrent empties every other language's table; the languages stay listed.
        void init(TYG_LANGUAGE requested, bool keepOnlyCurrent);
        /// Selects the language for texts, subtitles and voices (TYG_LANGUAGE_UNKNOWN asks the
        /// system). reload loads the texts first when they were never loaded.
        void setLanguage(TYG_LANGUAGE language, bool reload);

        /// The id's text in the current language, or a placeholder naming the id. found, when
        /// given, receives whether a non-empty text was found. object is not used.
        String8 getText(const LocalisationId& id, bool* found = nullptr, BaseObject* object = nullptr) const;
        String8 getText(const LocalisationId& id, TYG_LANGUAGE language, bool* found = nullptr,
                        BaseObject* object = nullptr) const;
        /// The id's audio file, or an empty path.
        Path getAudioPath(const LocalisationId& id) const;

        /// Fills languages (room for kLanguageSlotCount entries) with the file's languages
        /// offered in this edition, ascending, and count with their number.
        void getSupportedLanguages(TYG_LANGUAGE* languages, uint32_t& count) const;

        TYG_LANGUAGE getCurrentLanguage() const { return m_currentLanguage; }
        TYG_LANGUAGE getSubtitlesLanguage() const { return m_subtitlesLanguage; }
        TYG_LANGUAGE getVoiceLanguage() const { return m_voiceLanguage; }

        const Localisation_Template& getData() const { return m_data; }
        /// Empty until a file was found through the alias.
        const Path& getFilePath() const { return m_filePath; }

    private:
        /// Reads m_filePath into m_data. False (data left empty) when the file is missing,
        /// empty, unreadable, too large or malformed.
        bool load();
        TYG_LANGUAGE chooseLanguage(TYG_LANGUAGE requested) const;
        void keepOnly(TYG_LANGUAGE language);

        TYG_LANGUAGE m_currentLanguage = TYG_LANGUAGE_UNKNOWN;
        TYG_LANGUAGE m_subtitlesLanguage = TYG_LANGUAGE_UNKNOWN;
        TYG_LANGUAGE m_voiceLanguage = TYG_LANGUAGE_UNKNOWN;
        Localisation_Template m_data;
        Path m_filePath;
    };
}
