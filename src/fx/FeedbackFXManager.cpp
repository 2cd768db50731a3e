#include "fx/FeedbackFXManager.h"

namespace TYG
{
    FeedbackFXManager::FeedbackFXManager() = default;
    FeedbackFXManager::~FeedbackFXManager() = default;

    void FeedbackFXManager::init() {}
}
