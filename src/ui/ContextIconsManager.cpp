#include "ui/ContextIconsManager.h"

namespace TYG
{
    ContextIconsManager::ContextIconsManager() = default;
    ContextIconsManager::~ContextIconsManager() = default;

    void ContextIconsManager::init() {}
    void ContextIconsManager::update() {}
}
