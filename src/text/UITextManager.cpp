#include "text/UITextManager.h"

namespace TYG
{
    UITextManager::UITextManager() = default;
    UITextManager::~UITextManager() = default;

    void UITextManager::init() {}
}
