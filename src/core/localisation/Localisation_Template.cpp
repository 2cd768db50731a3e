#include "core/localisation/Localisation_Template.h"

#include "application/Singletons.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    namespace
    {
        // Fewest stored bytes per element, used to refuse a count before looping on it:
        // the file comes from a bundle and its counts are not trusted.
        constexpr uint32_t kLanguageEntryBytes = 8; // language, text count
        constexpr uint32_t kTextEntryBytes = 8;     // id, string length
        constexpr uint32_t kAudioEntryBytes = 16;   // id, folder index, string length, param
        constexpr uint32_t kPathEntryBytes = 16;    // directory length, name length, id, flags
        constexpr uint32_t kMaskBytes = 4;

        // While reading: whether count elements of minBytes can still be in the stream.
        // Sets the archive's error when not.
        bool countFits(ArchiveMemory& archive, uint32_t count, uint32_t minBytes)
        {
            if (archive.hasError())
                return false;
            if (static_cast<uint64_t>(count) * minBytes > archive.getRemaining())
            {
                archive.setError();
                return false;
            }
            return true;
        }

        bool useEnglishForEmptyText()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr && singletons->getConfig().m_useEnglishForEmptyText;
        }

        String8 placeholder(const char* format, const LocalisationId& id)
        {
            String8 text;
            text.setTextFormat(format, static_cast<int>(id.getValue()));
            return text;
        }
    }

    void Localisation_Template::resetSupportedLanguages()
    {
        for (uint32_t& mask : m_supportedLanguages)
            mask = 0xFFFFFFFFu;
    }

    void Localisation_Template::clear()
    {
        m_texts.clear();
        resetSupportedLanguages();
    }

    void Localisation_Template::clearAll()
    {
        clear();
        m_audios.clear();
        m_audioFolders.clear();
    }

    String8 Localisation_Template::getText(const LocalisationId& id, int32_t language, bool* found) const
    {
        if (!id.isValid())
            return String8("<INVALID>");

        TextTables::iterator tableIt = m_texts.find(language);
        if (tableIt != m_texts.end())
        {
            TextTable::iterator textIt = tableIt->second.find(id);
            if (textIt != tableIt->second.end())
            {
                String8 text = textIt->second.getText();
                const bool hasText = !text.isEmpty();
                if (found)
                    *found = hasText;
                if (hasText)
                    return text;
                if (language != TYG_LANGUAGE_ENGLISH && useEnglishForEmptyText())
                    return getText(id, TYG_LANGUAGE_ENGLISH, nullptr);
                return placeholder("<EMPTY:%d>", id);
            }
        }
        if (found)
            *found = false;
        return placeholder("<MISSING:%d>", id);
    }

    Path Localisation_Template::getAudioPath(const LocalisationId& id) const
    {
        AudioTable::iterator it = m_audios.find(id);
        if (it == m_audios.end() || it->second.getPath() >= m_audioFolders.size())
            return Path::EmptyPath;
        return m_audioFolders[it->second.getPath()] + it->second.getBasename();
    }

    void Localisation_Template::serialize(ArchiveMemory& archive)
    {
        if (archive.isReading())
            clearAll();
        serializeTexts(archive);
        serializeAudios(archive);
        serializeAudioFolders(archive);
        serializeSupportedLanguages(archive);
        if (archive.isReading() && archive.hasError())
            clearAll();
    }

    void Localisation_Template::serializeTexts(ArchiveMemory& archive)
    {
        uint32_t languageCount = static_cast<uint32_t>(m_texts.size());
        archive.serialize(languageCount);
        if (!archive.isReading())
        {
            for (TextTables::iterator it = m_texts.begin(); it != m_texts.end(); ++it)
            {
                int32_t language = it->first;
                archive.serialize(language);
                uint32_t textCount = static_cast<uint32_t>(it->second.size());
                archive.serialize(textCount);
                for (TextTable::iterator textIt = it->second.begin(); textIt != it->second.end(); ++textIt)
                {
                    LocalisationId id = textIt->first;
                    id.serialize(archive);
                    textIt->second.serialize(archive);
                }
            }
            return;
        }

        if (!countFits(archive, languageCount, kLanguageEntryBytes))
            return;
        for (uint32_t i = 0; i < languageCount; ++i)
        {
            int32_t language = 0;
            uint32_t textCount = 0;
            archive.serialize(language);
            archive.serialize(textCount);
            if (!countFits(archive, textCount, kTextEntryBytes))
                return;
            // A language stored twice keeps its later table.
            TextTable& table = m_texts[language];
            table.clear();
            for (uint32_t j = 0; j < textCount; ++j)
            {
                LocalisationId id;
                LocText text;
                id.serialize(archive);
                text.serialize(archive);
                if (archive.hasError())
                    return;
                table[id] = text;
            }
        }
    }

    void Localisation_Template::serializeAudios(ArchiveMemory& archive)
    {
        uint32_t count = static_cast<uint32_t>(m_audios.size());
        archive.serialize(count);
        if (!archive.isReading())
        {
            for (AudioTable::iterator it = m_audios.begin(); it != m_audios.end(); ++it)
            {
                LocalisationId id = it->first;
                id.serialize(archive);
                it->second.serialize(archive);
            }
            return;
        }

        m_audios.clear();
        if (!countFits(archive, count, kAudioEntryBytes))
            return;
        for (uint32_t i = 0; i < count; ++i)
        {
            LocalisationId id;
            LocAudio audio;
            id.serialize(archive);
            audio.serialize(archive);
            if (archive.hasError())
                return;
            m_audios[id] = audio;
        }
    }

    void Localisation_Template::serializeAudioFolders(ArchiveMemory& archive)
    {
        uint32_t count = static_cast<uint32_t>(m_audioFolders.size());
        archive.serialize(count);
        if (!archive.isReading())
        {
            for (uint64_t i = 0; i < m_audioFolders.size(); ++i)
                m_audioFolders[i].serialize(archive);
            return;
        }

        m_audioFolders.clear();
        if (!countFits(archive, count, kPathEntryBytes))
            return;
        if (!m_audioFolders.resize(count))
        {
            archive.setError();
            return;
        }
        for (uint32_t i = 0; i < count && !archive.hasError(); ++i)
            m_audioFolders[i].serialize(archive);
    }

    void Localisation_Template::serializeSupportedLanguages(ArchiveMemory& archive)
    {
        uint32_t count = kLanguageSlotCount;
        archive.serialize(count);
        if (!archive.isReading())
        {
            for (uint32_t& mask : m_supportedLanguages)
                archive.serialize(mask);
            return;
        }

        // Languages the file gives no mask for are offered in the low eight editions.
        for (uint32_t& mask : m_supportedLanguages)
            mask = kDefaultReadMask;
        if (count > kLanguageSlotCount || !countFits(archive, count, kMaskBytes))
            return;
        for (uint32_t i = 0; i < count; ++i)
            archive.serialize(m_supportedLanguages[i]);
    }
}
