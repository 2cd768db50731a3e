#include "platform/sdk/MediaPlayer/MPMoviePlayerController.h"

#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/Foundation/NSNotificationCenter.h"
#include "platform/sdk/Foundation/NSRunLoop.h"
#include "platform/sdk/QuartzCore/CADisplayLink.h"

#include <set>

namespace TYG::Sdk
{
    namespace
    {
        uint64_t s_durationRefreshes = 60;

        // Players alive now: a finish posted through the main queue is dropped when its player
        // was deleted in between.
        std::set<const MPMoviePlayerController*>& livePlayers()
        {
            static std::set<const MPMoviePlayerController*> players;
            return players;
        }
    }

    MPMoviePlayerController::MPMoviePlayerController(const std::string& path) : m_path(path)
    {
        livePlayers().insert(this);
    }

    MPMoviePlayerController::~MPMoviePlayerController()
    {
        livePlayers().erase(this);
        delete m_clock;
    }

    void MPMoviePlayerController::setFullscreen(bool fullscreen, bool) { m_fullscreen = fullscreen; }

    void MPMoviePlayerController::play()
    {
        if (m_state == kPlaying)
            return;
        if (m_state == kStopped)
            m_position = 0;
        m_state = kPlaying;
        ++m_playCount;
        if (m_clock == nullptr || !m_clock->isValid())
        {
            delete m_clock;
            m_clock = CADisplayLink::displayLinkWithTarget([this]() { onRefresh(); });
            m_clock->addToRunLoop(NSRunLoop::mainRunLoop());
        }
        NSNotificationCenter::defaultCenter().postNotificationName(kMPMoviePlayerPlaybackStateDidChangeNotification, this);
    }

    void MPMoviePlayerController::pause()
    {
        if (m_state != kPlaying)
            return;
        m_state = kPaused;
        NSNotificationCenter::defaultCenter().postNotificationName(kMPMoviePlayerPlaybackStateDidChangeNotification, this);
    }

    void MPMoviePlayerController::stop()
    {
        if (m_clock != nullptr)
            m_clock->invalidate();
        if (m_state == kStopped)
            return;
        m_state = kStopped;
        m_position = 0;
    }

    double MPMoviePlayerController::currentPlaybackTime() const
    {
        return static_cast<double>(m_position) * NSRunLoop::kRefreshSeconds;
    }

    // The whole file counts as buffered.
    double MPMoviePlayerController::playableDuration() const
    {
        return static_cast<double>(s_durationRefreshes) * NSRunLoop::kRefreshSeconds;
    }

    void MPMoviePlayerController::setDurationRefreshes(uint64_t refreshes) { s_durationRefreshes = refreshes; }
    uint64_t MPMoviePlayerController::durationRefreshes() { return s_durationRefreshes; }

    void MPMoviePlayerController::onRefresh()
    {
        if (m_state != kPlaying)
            return;
        if (++m_position < s_durationRefreshes)
            return;
        if (m_repeatMode == 1)
        {
            m_position = 0;
            ++m_loops;
            return;
        }
        m_state = kStopped;
        m_position = 0;
        m_clock->invalidate();
        // Posted from the main queue, not from inside the display link the observer may delete.
        const MPMoviePlayerController* self = this;
        DispatchQueue::asyncMain([self]() {
            if (livePlayers().count(self) != 0)
                NSNotificationCenter::defaultCenter().postNotificationName(kMPMoviePlayerPlaybackDidFinishNotification, self);
        });
    }
}
