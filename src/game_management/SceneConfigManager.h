#pragma once

#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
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

    private:
        ConfigMap m_configs; // not owned yet: nothing enters it in this form
        uint32_t m_loadCount = 0;
    };
}
