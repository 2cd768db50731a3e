#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// Shows the subtitles of videos and cinematics. One instance at a time, reached through
    /// getInstance(). Least form: the list stays empty.
    class SubtitlesManager
    {
    public:
        /// Told when subtitles are switched on or off.
        using EnableCallback = void (*)(bool enabled);
        using SubtitleList = vector<String8, MemoryId::ID_DATA_OBJECTS>;

        /// Publishes itself as the instance.
        SubtitlesManager();
        /// Clears the instance when it is this one.
        virtual ~SubtitlesManager();
        SubtitlesManager(const SubtitlesManager&) = delete;
        SubtitlesManager& operator=(const SubtitlesManager&) = delete;

        /// Null when no manager exists.
        static SubtitlesManager* getInstance() { return s_instance; }

        void update(float dt);
        /// Draws the subtitles over the video frame.
        void draw();

        bool isEnabled() const { return m_enabled; }
        bool getSubtitlesIsEnable() const { return m_enabled; }
        /// Tells the callback, when there is one, after the change.
        void enableSubtitles(bool enabled)
        {
            m_enabled = enabled;
            if (m_enableCallback != nullptr)
                m_enableCallback(enabled);
        }
        /// Null when nobody listens.
        EnableCallback getEnableCallback() const { return m_enableCallback; }
        const SubtitleList& getSubtitles() const { return m_subtitles; }

    private:
        static SubtitlesManager* s_instance;
        SubtitleList m_subtitles;
        EnableCallback m_enableCallback = nullptr;
        bool m_enabled = true;
    };
}
