#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class SceneConfig;

    /// The configurations a scene file carries, read and written as the scene's last item.
    class SceneConfigs
    {
    public:
        using SceneConfigList = vector<SceneConfig*>;

        SceneConfigs() = default;
        SceneConfigs(const SceneConfigs&) = delete;
        SceneConfigs& operator=(const SceneConfigs&) = delete;
        /// Destroys every configuration.
        ~SceneConfigs();

        /// The header value, then the configurations created by class id from the
        /// "sceneConfigs" factory.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        uint32_t getHeader() const { return m_header; }
        void setHeader(uint32_t value) { m_header = value; }
        const SceneConfigList& getSceneConfigs() const { return m_sceneConfigs; }
        SceneConfigList& getSceneConfigs() { return m_sceneConfigs; }

    private:
        uint32_t m_header = 0; // carried, not interpreted
        SceneConfigList m_sceneConfigs; // owned
    };
}
