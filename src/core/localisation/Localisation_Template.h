#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/localisation/Language.h"
#include "core/localisation/LocAudio.h"
#include "core/localisation/LocText.h"
#include "core/localisation/LocalisationId.h"
#include "core/string/String8.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// The content of the localisation file: a text table per language, the audio entries
    /// shared by every language, the audio folders and the per-language edition masks.
    class Localisation_Template
    {
    public:
        using TextTable = map<LocalisationId, LocText>;
        using TextTables = map<int32_t, TextTable>; // by language value as stored
        using AudioTable = map<LocalisationId, LocAudio>;
        using AudioFolders = vector<Path, MemoryId::ID_VECTOR>;

        /// Mask stored for a language whose mask the file does not give.
        static constexpr uint32_t kDefaultReadMask = 255;

        Localisation_Template() { resetSupportedLanguages(); }

        /// Every mask 0xFFFFFFFF: every language offered in every edition.
        void resetSupportedLanguages();
        /// Empties the text tables and resets the masks; audio entries and folders stay.
        void clear();
        /// clear(), and the audio entries and folders too.
        void clearAll();

        /// The text of id in language; placeholders for the invalid id ("<INVALID>"), an
        /// empty text ("<EMPTY:%d>") and a missing one ("<MISSING:%d>"). found, when given,
        /// receives whether a non-empty text was found (untouched for the invalid id).
        String8 getText(const LocalisationId& id, int32_t language, bool* found) const;
        /// The id's audio file, or Path::EmptyPath when the id or its folder is unknown.
        Path getAudioPath(const LocalisationId& id) const;

        /// The file format, big-endian: texts, audios, audio folders, masks. Reading replaces
        /// everything; a malformed or cut stream sets the archive's error and leaves the
        /// template wholly empty, never half-read.
        void serialize(ArchiveMemory& archive);

        TextTables& getTexts() { return m_texts; }
        const TextTables& getTexts() const { return m_texts; }
        AudioTable& getAudios() { return m_audios; }
        const AudioTable& getAudios() const { return m_audios; }
        AudioFolders& getAudioFolders() { return m_audioFolders; }
        const AudioFolders& getAudioFolders() const { return m_audioFolders; }
        /// Edition mask of a language slot 0..18.
        uint32_t getSupportedMask(uint32_t language) const { return m_supportedLanguages[language]; }
        void setSupportedMask(uint32_t language, uint32_t mask) { m_supportedLanguages[language] = mask; }

    private:
        void serializeTexts(ArchiveMemory& archive);
        void serializeAudios(ArchiveMemory& archive);
        void serializeAudioFolders(ArchiveMemory& archive);
        void serializeSupportedLanguages(ArchiveMemory& archive);

        TextTables m_texts;
        AudioTable m_audios;
        AudioFolders m_audioFolders;
        uint32_t m_supportedLanguages[kLanguageSlotCount]; // bit per edition in which a language is offered
    };
}
