#include "ui/UIMenuManager.h"

namespace TYG
{
    UIMenuManager::UIMenuManager() = default;
    UIMenuManager::~UIMenuManager() = default;

    void UIMenuManager::init() {}
    void UIMenuManager::loadMenuWorlds() { ++m_menuWorldLoads; }
}
