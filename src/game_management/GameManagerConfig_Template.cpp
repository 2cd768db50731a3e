#include "game_management/GameManagerConfig_Template.h"

#include "game_management/PlayerIDInfo.h"

namespace TYG
{
    GameManagerConfig_Template::~GameManagerConfig_Template()
    {
        if (isLoadedInPlace())
            return;
        for (uint32_t i = 0; i < m_playersIDInfo.size(); ++i)
            delete m_playersIDInfo[i];
        m_playersIDInfo.clear();
    }
}
