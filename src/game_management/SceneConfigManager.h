#pragma once

#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    class Path;
    class SceneConfig;

    /// The scene configurations loaded so far, by name. Empty until scenes load.
    class SceneConfigManager : public TemplateSingleton<SceneConfigManager>
    {
    public:
        SceneConfigManager();
        ~SceneConfigManager();

        using ConfigMap = map<StringID, SceneConfig*>;
        const ConfigMap& getConfigs() const { return m_configs; }

        /// Bumped by each load into the map.
        uint32_t getLoadCount() const { return m_loadCount; }
        /// The start-up load of "sgscontainer", once every class is registered. Least form:
        /// counts the request, reads nothing yet.
        void load();
        /// Adds the configurations of a container file (a downloaded content folder's); merge
        /// keeps those already loaded. Least form: counts the request, reads nothing yet.
        void loadContainer(const Path& file, bool merge);

    private:
        ConfigMap m_configs; // not owned yet: nothing enters it in this form
        uint32_t m_loadCount = 0;
    };
}
