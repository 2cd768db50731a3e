#include "input/ZInputManager.h"

namespace TYG
{
    ZInputManager::ZInputManager() = default;
    ZInputManager::~ZInputManager() = default;

    void ZInputManager::init() {}
    void ZInputManager::update() {}
}
