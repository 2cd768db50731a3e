#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/template/TemplateObj.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class PlayerIDInfo;

    /// The data template that configures the game manager, reached through the alias
    /// "gameconfig". Least form: the fields the game manager reads, with their defaults;
    /// reading them from data comes with the configuration's own work.
    class GameManagerConfig_Template : public TemplateObj
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GameManagerConfig_Template, TemplateObj)

    public:
        GameManagerConfig_Template() = default;
        /// Destroys the identities unless they live in a load-in-place block.
        ~GameManagerConfig_Template() override;

        const vector<PlayerIDInfo*>& getPlayersIDInfo() const { return m_playersIDInfo; }
        const vector<String8>& getFamilyList() const { return m_familyList; }
        const Path& getCameraShakeConfig() const { return m_cameraShakeConfig; }
        float getCutSceneDefaultUnskippableDurationFirstTime() const
        {
            return m_cutSceneDefaultUnskippableDurationFirstTime;
        }
        uint32_t getMaxLocalPlayers() const { return m_maxLocalPlayers; }
        uint32_t getMaxOnlinePlayers() const { return m_maxOnlinePlayers; }
        const String8& getDRCPlayerFamilyName() const { return m_DRCPlayerFamilyName; }

    protected:
        vector<PlayerIDInfo*> m_playersIDInfo; // owned
        vector<String8> m_familyList;
        Path m_cameraShakeConfig;
        float m_cutSceneDefaultUnskippableDurationFirstTime = 2.0f; // seconds
        uint32_t m_maxLocalPlayers = 5;
        uint32_t m_maxOnlinePlayers = 10;
        String8 m_DRCPlayerFamilyName;
    };
}
