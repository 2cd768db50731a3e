#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// The parameters of one world load; a plain value copied into the request lists.
    class LoadWorldInfo
    {
    public:
        enum Flags : uint8_t
        {
            Flag_CreateEmpty = 0x01,  // the world gets an empty scene at once; no file is read
            Flag_Flipped = 0x04,
            Flag_CallOnLoaded = 0x08, // the world's onLoaded runs on the loader right after addScene
            Flag_LockResources = 0x10,
        };

        Path m_path;          // the world's scene file (".isc")
        World* m_world = nullptr;
        Vec3d m_position;
        float m_angle = 0.0f; // radians
        Vec2d m_scale = Vec2d(1.0f, 1.0f);
        ArchiveMemory m_data; // when not empty, the scene is read from these bytes, not the file
        uint8_t m_flags = Flag_CallOnLoaded;

        bool hasFlag(uint8_t flag) const { return (m_flags & flag) != 0; }
        void setFlag(uint8_t flag, bool on) { m_flags = on ? uint8_t(m_flags | flag) : uint8_t(m_flags & ~flag); }
    };
}
