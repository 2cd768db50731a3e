#pragma once

#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "core/string/StringID.h"
#include "sound/MetronomeType.h"

#include <cstdint>

namespace TYG
{
    class AnimTrack;
    class CSerializerObject;

    /// One playable stretch of an animation track, as data. Times are seconds at 60 frames per
    /// second; the play range [start, stop) is filled in by resolveTrack once the track is loaded.
    class SubAnim_Template
    {
    public:
        SubAnim_Template() = default;

        /// The data layout of templates and scene data; track, start and stop stay out.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        /// Looks the loaded track of animPath up (never creates it) and fixes start and stop from
        /// the markers or the track's length; null, with nothing changed, while it is not loaded.
        AnimTrack* resolveTrack();

        const Path& getAnimPath() const { return m_animPath; }
        const StringID& getFriendlyName() const { return m_friendlyName; }
        const StringID& getStartMarker() const { return m_startMarker; }
        const StringID& getStopMarker() const { return m_stopMarker; }
        float getPlayRate() const { return m_playRate; }
        float getSyncRatio() const { return m_syncRatio; }
        float getShadowMul() const { return m_shadowMul; }
        uint32_t getSyncEigthNote() const { return m_syncEigthNote; }
        bool getIsLooped() const { return m_isLooped; }
        bool getUseRootRotation() const { return m_useRootRotation; }
        bool getUseRootFlip() const { return m_useRootFlip; }
        bool getIsReversed() const { return m_isReversed; }
        bool getDefaultFlip() const { return m_defaultFlip; }
        /// A synced sub-animation is always procedural.
        bool getIsProcedural() const { return m_isProcedural || m_isSync; }
        bool getIsSync() const { return m_isSync; }
        bool allowSyncOffset() const { return m_allowSyncOffset; }
        bool getIsForceZOffset() const { return m_isForceZOffset; }
        MetronomeType getMetronome() const { return m_metronome; }
        float getStart() const { return m_start; }
        float getStop() const { return m_stop; }
        /// Invalid until resolveTrack found the track.
        const ResourceID& getTrackResource() const { return m_track; }

        void setAnimPath(const Path& path) { m_animPath = path; }
        void setFriendlyName(const StringID& name) { m_friendlyName = name; }
        void setIsLooped(bool looped) { m_isLooped = looped; }
        /// Seconds; a value above 0.00001 is kept by resolveTrack.
        void setStart(float start) { m_start = start; }
        void setStop(float stop) { m_stop = stop; }
        void setTrack(const ResourceID& track) { m_track = track; }

        // For data built in code (tools and tests).
        void setStartMarker(const StringID& marker) { m_startMarker = marker; }
        void setStopMarker(const StringID& marker) { m_stopMarker = marker; }
        void setPlayRate(float rate) { m_playRate = rate; }
        void setIsReversed(bool reversed) { m_isReversed = reversed; }
        void setIsProcedural(bool procedural) { m_isProcedural = procedural; }
        void setIsSync(bool sync) { m_isSync = sync; }
        void setSyncEigthNote(uint32_t eighthNotes) { m_syncEigthNote = eighthNotes; }
        void setSyncRatio(float ratio) { m_syncRatio = ratio; }
        void setAllowSyncOffset(bool allow) { m_allowSyncOffset = allow; }
        void setMetronome(MetronomeType metronome) { m_metronome = metronome; }

    private:
        Path m_animPath;          // an "anm" track
        StringID m_friendlyName;  // key of the set's name tables; stamped into collected events
        StringID m_startMarker;   // an animation marker of the track; invalid for none
        StringID m_stopMarker;
        float m_playRate = 1.0f;
        float m_syncRatio = 1.0f; // metronome phase multiplier
        float m_shadowMul = 1.0f;
        uint32_t m_syncEigthNote = 0;
        bool m_isLooped = false;
        uint32_t m_reserved = 0; // carried through data, never read
        bool m_useRootRotation = true;
        bool m_useRootFlip = false;
        bool m_isReversed = false;
        bool m_defaultFlip = false;
        bool m_isProcedural = false;
        bool m_isSync = false;
        bool m_allowSyncOffset = true;
        bool m_isForceZOffset = false;
        MetronomeType m_metronome = METRONOME_0;
        ResourceID m_track; // run time only
        float m_start = 0.0f; // run time only, seconds
        float m_stop = 0.0f;  // run time only, seconds: one frame after the last played
    };
}
