#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/template/TemplateObj.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class PlayerIDInfo;

    /// Configures the game manager: player seats, playable identities, the touch-screen
    /// player's family, the camera-shake configuration. Read through the alias "gameconfig";
    /// the game derives its own, larger configuration from it.
    class GameManagerConfig_Template : public TemplateObj
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GameManagerConfig_Template, TemplateObj)

    public:
        using PlayerIDInfoList = vector<PlayerIDInfo*>;

        GameManagerConfig_Template() = default;
        /// Destroys the identities, unless they live in the load-in-place block.
        ~GameManagerConfig_Template() override;

        /// The base's fields, then the paths, identities, families, camera-shake path, the
        /// cut-scene duration, the seat counts, the touch-screen family and the extra value.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const vector<Path>& getPathList() const { return m_pathList; }
        const Path& getFirstPath() const { return m_firstPath; }
        const Path& getSecondPath() const { return m_secondPath; }
        const PlayerIDInfoList& getPlayersIDInfo() const { return m_playersIDInfo; }
        PlayerIDInfoList& getPlayersIDInfo() { return m_playersIDInfo; }
        const vector<String8>& getFamilyList() const { return m_familyList; }
        vector<String8>& getFamilyList() { return m_familyList; }
        const Path& getCameraShakeConfig() const { return m_cameraShakeConfig; }
        /// Seconds a cut-scene cannot be skipped the first time it plays.
        float getCutSceneDefaultUnskippableDurationFirstTime() const { return m_cutSceneDefaultUnskippableDurationFirstTime; }
        uint32_t getMaxLocalPlayers() const { return m_maxLocalPlayers; }
        uint32_t getMaxOnlinePlayers() const { return m_maxOnlinePlayers; }
        /// Compared, ignoring case, with each identity's family to find the touch-screen player.
        const String8& getDRCPlayerFamilyName() const { return m_DRCPlayerFamilyName; }
        uint32_t getExtraValue() const { return m_extraValue; }

        void setCameraShakeConfig(const Path& path) { m_cameraShakeConfig = path; }
        void setCutSceneDefaultUnskippableDurationFirstTime(float seconds) { m_cutSceneDefaultUnskippableDurationFirstTime = seconds; }
        void setMaxLocalPlayers(uint32_t count) { m_maxLocalPlayers = count; }
        void setMaxOnlinePlayers(uint32_t count) { m_maxOnlinePlayers = count; }
        void setDRCPlayerFamilyName(const String8& family) { m_DRCPlayerFamilyName = family; }

    private:
        // Carried from data; the engine gives them no meaning.
        vector<Path> m_pathList;
        Path m_firstPath;
        Path m_secondPath;
        PlayerIDInfoList m_playersIDInfo; // owned, made by the "playerIdInfo" factory
        vector<String8> m_familyList;
        Path m_cameraShakeConfig;
        float m_cutSceneDefaultUnskippableDurationFirstTime = 2.0f;
        uint32_t m_maxLocalPlayers = 5;
        uint32_t m_maxOnlinePlayers = 10;
        uint32_t m_extraValue = 50; // carried; not read
        // Stored before the extra value although declared after it.
        String8 m_DRCPlayerFamilyName;
    };
}
