#pragma once

#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class CSerializerObject;
    class Path;
    class SceneConfig;

    /// The scene configurations of the "sgscontainer" files, by string id: the start-up one
    /// and those merged from every downloaded episode folder.
    ///
    /// Container file: a u32 (carried, not interpreted), then a binary-serializer stream: its
    /// u32 data version, then the object "sgsMap" (an SgsKey).
    class SceneConfigManager : public TemplateSingleton<SceneConfigManager>
    {
    public:
        /// The keyed configurations of one container; owns its values (a value may be null
        /// when the file named no class for it).
        class SgsKey
        {
        public:
            using ConfigMap = map<StringID, SceneConfig*>;

            SgsKey() = default;
            SgsKey(const SgsKey&) = delete;
            SgsKey& operator=(const SgsKey&) = delete;
            ~SgsKey();

            /// Per entry: the value's class id (from the "sceneConfigs" factory), the key as a
            /// 32-bit string id, the value's fields. Reading destroys the held values first.
            void Serialize(CSerializerObject* serializer, uint32_t flags);
            /// Destroys every value and empties the map.
            void clear();

            ConfigMap m_map;
        };

        SceneConfigManager();
        /// Destroys every configuration of the map.
        ~SceneConfigManager();
        SceneConfigManager(const SceneConfigManager&) = delete;
        SceneConfigManager& operator=(const SceneConfigManager&) = delete;

        /// The start-up load of "sgscontainer", once every class is registered. Reads nothing
        /// when the file manager ignores cooked containers, nor does any later merge.
        void load();
        /// Reads one container file into the map: without merge its entries replace the whole
        /// map; with merge each of them replaces only the entry of its key (the replaced
        /// configuration is destroyed). A missing, unreadable or malformed file leaves the map
        /// as it was.
        void loadContainer(const Path& file, bool merge);
        /// Reads (reading archive) or writes (writing archive) one container's bytes from or
        /// into key. False when the bytes are malformed; key then holds what could be read.
        static bool serializeSgsKey(ArchiveMemory& archive, SgsKey& key);

        const SgsKey::ConfigMap& getConfigs() const { return m_sgsMap.m_map; }
        /// The configuration held under id; null when there is none.
        const SceneConfig* findConfig(const StringID& id) const;
        /// Set by load: false while the file manager ignores cooked containers.
        bool isUsingContainer() const { return m_useContainer; }
        /// Container reads asked for so far (start-up and merges), read or not.
        uint32_t getLoadCount() const { return m_loadCount; }

    private:
        SgsKey m_sgsMap;
        bool m_useContainer = false;
        uint32_t m_loadCount = 0;
    };
}
