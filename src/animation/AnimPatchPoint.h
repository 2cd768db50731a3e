#pragma once

#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class AnimBone;
    class ArchiveMemory;

    /// A corner of a patch, hung on one bone of its template and expressed in that bone's frame.
    class AnimPatchPoint
    {
    public:
        /// The cooked record. Reading resolves the bone link at once through the archive's
        /// table (the template's bones are registered before its points) and keeps the id read
        /// in m_boneLink, so that the template can tell a missing bone from a forged one.
        void serialize(ArchiveMemory& archive);

        uint32_t m_index = 0; // position in the template's patchPoints, and of its posed record
        Vec2d m_uv;
        Vec2d m_uvNormal; // normal direction at the point in texture space
        StringID m_name;  // carried in the file; nothing reads it
        AnimBone* m_bone = nullptr; // a bone of the same template once the bank is loaded
        Vec2d m_localPos;    // x in units of the bone's direction vector, y across the bone
        Vec2d m_localNormal; // x along the bone's unit direction, y along its perpendicular
        uint32_t m_boneLink = 0; // the bone's link id as read; meaningful only while loading
    };
}
