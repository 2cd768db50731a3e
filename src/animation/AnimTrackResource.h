#pragma once

#include "files/resource/Resource.h"

namespace TYG
{
    class AnimTrack;

    /// A 2D animation track ("anm"). It keeps Resource's class id and name: the resource manager
    /// knows it by its type number alone.
    class AnimTrackResource : public Resource
    {
    public:
        explicit AnimTrackResource(const Path& path);
        /// Releases a track it still holds.
        ~AnimTrackResource() override;

        uint32_t getType() const override { return ResourceType_AnimTrack; }
        /// On the resource thread: reads the track through the animation manager. A resource that
        /// is loaded and holds its track answers true without reading the file again.
        bool tryLoadFile() override;
        /// Deletes the track; nothing happens without one.
        void flushPhysicalData() override;

        /// Null before loading and after unloading.
        AnimTrack* getTrack() const { return m_track; }
        void setTrack(AnimTrack* track) { m_track = track; }

    private:
        bool m_onLoadedFlag = true; // handed to the track's onLoaded; nothing changes it
        AnimTrack* m_track = nullptr; // owned
    };
}
