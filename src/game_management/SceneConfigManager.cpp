#include "game_management/SceneConfigManager.h"

#include "application/Singletons.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "game_management/SceneConfig.h"
#include "registration/GameInterface.h"

namespace TYG
{
    SceneConfigManager::SgsKey::~SgsKey()
    {
        clear();
    }

    void SceneConfigManager::SgsKey::clear()
    {
        for (ConfigMap::iterator it = m_map.begin(); it != m_map.end(); ++it)
        {
            delete it->second;
            it->second = nullptr;
        }
        m_map.clear();
    }

    void SceneConfigManager::SgsKey::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        Singletons* singletons = Singletons::get();
        GameInterface* game = singletons != nullptr ? singletons->getGameInterface() : nullptr;
        const ObjectFactory* factory = game != nullptr ? game->getSceneConfigsFactory() : nullptr;
        serializer->Serialize(nullptr, m_map, factory, flags);
    }

    SceneConfigManager::SceneConfigManager() = default;
    SceneConfigManager::~SceneConfigManager() = default;

    void SceneConfigManager::load()
    {
        FileManager* files = FileManager::getptr();
        m_useContainer = files == nullptr || !files->ignoresCookedContainers();
        if (!m_useContainer)
            return;
        loadContainer(Path("sgscontainer"), false);
    }

    void SceneConfigManager::loadContainer(const Path& file, bool merge)
    {
        ++m_loadCount;
        if (!m_useContainer)
            return;
        FileManager* files = FileManager::getptr();
        const Path cooked = FileServer::getCooked(file);
        if (files == nullptr || !files->fileExistsAnywhere(cooked))
            return;
        ArchiveMemory archive(true);
        if (!readWholeFile(cooked, archive))
            return;
        // Read aside first: a malformed file must not leave the map half replaced.
        SgsKey read;
        if (!serializeSgsKey(archive, read))
            return;
        if (!merge)
            m_sgsMap.clear();
        for (SgsKey::ConfigMap::iterator it = read.m_map.begin(); it != read.m_map.end(); ++it)
        {
            SceneConfig*& slot = m_sgsMap.m_map[it->first];
            // Screens hold copies of their configuration, never this one: it can go.
            if (slot != it->second)
                delete slot;
            slot = it->second;
            it->second = nullptr;
        }
        read.m_map.clear();
    }

    bool SceneConfigManager::serializeSgsKey(ArchiveMemory& archive, SgsKey& key)
    {
        uint32_t header = 0; // its meaning is not ours: carried as it stands
        archive.serialize(header);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        const uint32_t flags = archive.isReading() ? CSerializerObject::kFlagLoad : CSerializerObject::kFlagSave;
        serializer.SerializeObject("sgsMap", key, flags);
        return !serializer.hasError() && !archive.hasError();
    }

    const SceneConfig* SceneConfigManager::findConfig(const StringID& id) const
    {
        SgsKey::ConfigMap::const_iterator it = m_sgsMap.m_map.find(id);
        return it != m_sgsMap.m_map.end() ? it->second : nullptr;
    }
}
