#pragma once

#include "platform/sdk/UIKit/UIView.h"

#include <cstdint>
#include <string>

namespace TYG::Sdk
{
    class CADisplayLink;

    inline constexpr const char* kMPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
    inline constexpr const char* kMPMoviePlayerPlaybackStateDidChangeNotification =
        "MPMoviePlayerPlaybackStateDidChangeNotification";

    /// Stand-in for the platform's movie player: no picture. Playing lasts a set number of main
    /// run-loop refreshes, then the finish notification is posted with the player as sender;
    /// repeat mode 1 loops until stopped.
    class MPMoviePlayerController
    {
    public:
        enum PlaybackState : int64_t
        {
            kStopped = 0,
            kPlaying = 1,
            kPaused = 2,
        };

        /// path: a file that must exist for the player to play.
        explicit MPMoviePlayerController(const std::string& path);
        ~MPMoviePlayerController();
        MPMoviePlayerController(const MPMoviePlayerController&) = delete;
        MPMoviePlayerController& operator=(const MPMoviePlayerController&) = delete;

        UIView* view() { return &m_view; }
        UIView* backgroundView() { return &m_backgroundView; }
        const std::string& contentPath() const { return m_path; }

        void setRepeatMode(int64_t mode) { m_repeatMode = mode; }
        int64_t repeatMode() const { return m_repeatMode; }
        void setControlStyle(int64_t style) { m_controlStyle = style; }
        int64_t controlStyle() const { return m_controlStyle; }
        void setScalingMode(int64_t mode) { m_scalingMode = mode; }
        int64_t scalingMode() const { return m_scalingMode; }
        void setFullscreen(bool fullscreen, bool animated);
        bool isFullscreen() const { return m_fullscreen; }

        void play();
        void pause();
        void stop();
        PlaybackState playbackState() const { return m_state; }
        /// Seconds; one refresh is 1/60 s.
        double currentPlaybackTime() const;
        double playableDuration() const;
        uint32_t playCount() const { return m_playCount; }
        uint32_t loopsDone() const { return m_loops; }

        /// Refreshes a movie lasts (all players); default 60.
        static void setDurationRefreshes(uint64_t refreshes);
        static uint64_t durationRefreshes();

    private:
        void onRefresh();

        std::string m_path;
        UIView m_view;
        UIView m_backgroundView;
        int64_t m_repeatMode = 0;
        int64_t m_controlStyle = 1;
        int64_t m_scalingMode = 1;
        bool m_fullscreen = false;
        PlaybackState m_state = kStopped;
        uint64_t m_position = 0; // refreshes played in the current loop
        uint32_t m_playCount = 0;
        uint32_t m_loops = 0;
        CADisplayLink* m_clock = nullptr; // owned while playing
    };
}
