#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// The spoken line of a text id: a file in one of the audio folders.
    class LocAudio
    {
    public:
        /// Index into the audio folder list; may be out of range in a bad file.
        uint32_t getPath() const { return m_pathIndex; }
        const String8& getBasename() const { return m_basename; }
        float getParam() const { return m_param; }

        void set(uint32_t pathIndex, const String8& basename, float param)
        {
            m_pathIndex = pathIndex;
            m_basename = basename;
            m_param = param;
        }

        /// pathIndex (u32), basename (string), param (f32).
        void serialize(ArchiveMemory& archive);

    private:
        uint32_t m_pathIndex = 0;
        String8 m_basename;
        float m_param = 0.0f; // carried with the entry; nothing reads it
    };
}
