#include "core/localisation/LocalisationManager.h"

#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/alias/AliasManager.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"

#include <climits>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kOpenModeRead = 2;

        bool listHolds(const TYG_LANGUAGE* languages, uint32_t count, TYG_LANGUAGE language)
        {
            for (uint32_t i = 0; i < count; ++i)
            {
                if (languages[i] == language)
                    return true;
            }
            return false;
        }
    }

    LocalisationManager::~LocalisationManager()
    {
        m_data.clearAll();
    }

    void LocalisationManager::init(TYG_LANGUAGE requested, bool keepOnlyCurrent)
    {
        if (m_filePath.isEmpty())
        {
            const AliasManager* aliases = AliasManager::getptr();
            if (aliases != nullptr)
                m_filePath = aliases->getPath(String8("localisation"));
            m_data.clear();
            load();
            const TYG_LANGUAGE chosen = chooseLanguage(requested);
            m_currentLanguage = chosen;
            m_subtitlesLanguage = chosen;
            m_voiceLanguage = chosen;
        }
        if (keepOnlyCurrent)
            keepOnly(m_currentLanguage);
    }

    void LocalisationManager::setLanguage(TYG_LANGUAGE language, bool reload)
    {
        if (reload && m_filePath.isEmpty())
        {
            init(language, false);
            return;
        }
        const TYG_LANGUAGE chosen = chooseLanguage(language);
        m_currentLanguage = chosen;
        m_subtitlesLanguage = chosen;
        m_voiceLanguage = chosen;
    }

    TYG_LANGUAGE LocalisationManager::chooseLanguage(TYG_LANGUAGE requested) const
    {
        TYG_LANGUAGE supported[kLanguageSlotCount];
        uint32_t count = 0;
        getSupportedLanguages(supported, count);

        const TYG_LANGUAGE defaultLanguage =
            (count == 0 || listHolds(supported, count, TYG_LANGUAGE_ENGLISH)) ? TYG_LANGUAGE_ENGLISH : supported[0];

        if (requested != TYG_LANGUAGE_UNKNOWN)
            return listHolds(supported, count, requested) ? requested : defaultLanguage;

        SystemAdapter* system = SystemAdapter::getptr();
        const TYG_LANGUAGE fromSystem =
            system != nullptr ? system->getSystemLanguage(supported, count, defaultLanguage) : defaultLanguage;
        // The device may prefer a language the file lacks: its tables would be empty and every
        // text a placeholder, so the file's own default is shown instead.
        if (count > 0 && !listHolds(supported, count, fromSystem))
            return defaultLanguage;
        return fromSystem;
    }

    void LocalisationManager::keepOnly(TYG_LANGUAGE language)
    {
        Localisation_Template::TextTables& texts = m_data.getTexts();
        for (Localisation_Template::TextTables::iterator it = texts.begin(); it != texts.end(); ++it)
        {
            if (it->first != static_cast<int32_t>(language))
                it->second.clear();
        }
    }

    bool LocalisationManager::load()
    {
        FileManager* files = FileManager::getptr();
        if (files == nullptr || m_filePath.isEmpty())
            return false;
        File* file = files->openFile(m_filePath, kOpenModeRead);
        if (file == nullptr)
            return false;

        const uint64_t length = file->getLength();
        // The archive addresses at most INT_MAX bytes; a larger file is not a localisation file.
        if (length == 0 || length > static_cast<uint64_t>(INT_MAX))
        {
            files->closeFile(file);
            return false;
        }
        const uint32_t size = static_cast<uint32_t>(length);
        unsigned char* buffer = static_cast<unsigned char*>(Memory::mallocCategory(size, MemoryId::ID_TABLES));
        if (buffer == nullptr)
        {
            files->closeFile(file);
            return false;
        }
        const bool read = file->read(buffer, size);
        files->closeFile(file);

        bool loaded = false;
        if (read)
        {
            ArchiveMemory archive(buffer, size);
            m_data.serialize(archive);
            loaded = !archive.hasError();
        }
        Memory::free(buffer);
        return loaded;
    }

    String8 LocalisationManager::getText(const LocalisationId& id, bool* found, BaseObject* object) const
    {
        return getText(id, m_currentLanguage, found, object);
    }

    String8 LocalisationManager::getText(const LocalisationId& id, TYG_LANGUAGE language, bool* found,
                                         BaseObject* /*object*/) const
    {
        return m_data.getText(id, static_cast<int32_t>(language), found);
    }

    Path LocalisationManager::getAudioPath(const LocalisationId& id) const
    {
        return m_data.getAudioPath(id);
    }

    void LocalisationManager::getSupportedLanguages(TYG_LANGUAGE* languages, uint32_t& count) const
    {
        count = 0;
        SystemAdapter* system = SystemAdapter::getptr();
        const uint32_t maskIndex = system != nullptr ? system->getLanguageMaskIndex() : 0u;
        // An edition bit beyond the mask word matches no language rather than shifting out of range.
        const uint32_t editionMask = maskIndex == 0 ? 0xFFFFFFFFu : (maskIndex < 32 ? (1u << maskIndex) : 0u);

        const Localisation_Template::TextTables& texts = m_data.getTexts();
        for (Localisation_Template::TextTables::iterator it = texts.begin(); it != texts.end(); ++it)
        {
            const int32_t language = it->first;
            if (language < 0 || language >= static_cast<int32_t>(kLanguageSlotCount))
                continue;
            if ((m_data.getSupportedMask(static_cast<uint32_t>(language)) & editionMask) == 0)
                continue;
            languages[count++] = static_cast<TYG_LANGUAGE>(language);
        }
    }
}
