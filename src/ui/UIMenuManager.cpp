#include "ui/UIMenuManager.h"

#include "world/WorldManager.h"

namespace TYG
{
    UIMenuManager::UIMenuManager() = default;
    UIMenuManager::~UIMenuManager() = default;

    void UIMenuManager::init() {}
    void UIMenuManager::loadMenuWorlds() { ++m_menuWorldLoads; }

    void UIMenuManager::unloadMenus()
    {
        WorldManager* worlds = WorldManager::getptr();
        for (World* world : m_menuWorlds)
        {
            if (world != nullptr && worlds != nullptr)
                worlds->deleteWorld(world);
        }
        m_menuWorlds.clear();
    }
}
