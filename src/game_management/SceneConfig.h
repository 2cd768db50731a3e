#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/IRTTIObject.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class GameModeParameters;

    /// How a scene is to be played: the game-mode parameters its controllers receive.
    /// Concrete classes come from the "sceneConfigs" factory; the base is never made by id.
    class SceneConfig : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(SceneConfig, IRTTIObject)

    public:
        using GameModeParametersList = vector<GameModeParameters*>;

        SceneConfig() = default;
        SceneConfig(const SceneConfig&) = delete;
        SceneConfig& operator=(const SceneConfig&) = delete;
        /// Destroys every parameters object of the list.
        ~SceneConfig() override;

        /// Only the parameters list is data; the id and the path are set at run time.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        const GameModeParametersList& getGameModeParametersList() const { return m_gameModeParameters; }
        GameModeParametersList& getGameModeParametersList() { return m_gameModeParameters; }
        const StringID& getId() const { return m_id; }
        void setId(const StringID& id) { m_id = id; }
        const Path& getPath() const { return m_path; }
        void setPath(const Path& path) { m_path = path; }

        /// Hook for derived configurations; nothing calls it.
        virtual void onHook(void* /*data*/) {}

    private:
        StringID m_id;
        Path m_path;
        GameModeParametersList m_gameModeParameters; // owned
    };

    /// The engine's own configuration: the base's data, nothing more.
    class DefaultSceneConfig : public SceneConfig
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(DefaultSceneConfig, SceneConfig)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
