#include "sound/VideoAdapter.h"

namespace TYG
{
    VideoAdapter* VideoAdapter::s_instance = nullptr;

    VideoAdapter::VideoAdapter()
    {
        s_instance = this;
    }

    VideoAdapter::~VideoAdapter()
    {
        m_videos.clear();
        m_videosToRelease.clear();
        if (s_instance == this)
            s_instance = nullptr;
    }

    void VideoAdapter::update(float) {}

    void VideoAdapter::drawFrame() {}

    void VideoAdapter::stopAll()
    {
        m_videos.clear();
        m_videosToRelease.clear();
    }

    void VideoAdapter::stopAllQuick()
    {
        m_videos.clear();
        m_videosToRelease.clear();
    }
}
