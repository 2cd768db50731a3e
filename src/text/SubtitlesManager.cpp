#include "text/SubtitlesManager.h"

namespace TYG
{
    SubtitlesManager* SubtitlesManager::s_instance = nullptr;

    SubtitlesManager::SubtitlesManager()
    {
        s_instance = this;
    }

    SubtitlesManager::~SubtitlesManager()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

    void SubtitlesManager::update(float) {}

    void SubtitlesManager::draw() {}
}
