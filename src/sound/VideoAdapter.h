#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// Plays the game's videos. One instance at a time, reached through getInstance().
    /// Least form: no video is ever started; the handle lists stay as they are made.
    class VideoAdapter
    {
    public:
        /// A playing video; 0 is none.
        using VideoHandle = uint32_t;
        using HandleList = vector<VideoHandle, MemoryId::ID_DATA_OBJECTS>;

        /// Publishes itself as the instance.
        VideoAdapter();
        /// Clears the instance when it is this one.
        virtual ~VideoAdapter();
        VideoAdapter(const VideoAdapter&) = delete;
        VideoAdapter& operator=(const VideoAdapter&) = delete;

        /// Null when no adapter exists.
        static VideoAdapter* getInstance() { return s_instance; }

        void update(float dt);
        /// Draws the current video frame.
        void drawFrame();
        /// Stops every video, letting each finish its stop.
        void stopAll();
        /// Stops every video at once (shut-down path).
        void stopAllQuick();

        const HandleList& getVideos() const { return m_videos; }
        const HandleList& getVideosToRelease() const { return m_videosToRelease; }

    private:
        static VideoAdapter* s_instance;
        HandleList m_videos;
        HandleList m_videosToRelease; // stopped, released at the next update
    };
}
