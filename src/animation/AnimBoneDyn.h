#pragma once

#include "core/math/Vec2d.h"

namespace TYG
{
    class ArchiveMemory;

    /// One bone's pose. A plain record: working pose arrays are copied with memory copies.
    /// Rotations follow the animation convention: (x, y) turned by a is (x c + y s, y c - x s).
    class AnimBoneDyn
    {
    public:
        /// Top bone: the local values become the global ones.
        void ComputeGlobal();
        /// Under parent: the local position is scaled by the parent's scale (the bone's own
        /// scale is not inherited) and turned by the parent's angle.
        void ComputeGlobal(const AnimBoneDyn& parent);
        /// The inverse of ComputeGlobal; parent null for a top bone. A parent scale component
        /// of magnitude 0.00001 or less gives a local coordinate of 0.
        void ComputeLocal(const AnimBoneDyn* parent);
        /// direction = (scale.x, 0) turned by the angle; length = |scale.x|.
        void ComputeXAxe();
        /// Nothing: ComputeGlobal keeps cosSin up to date.
        void ComputeCosSin() {}
        /// Offset from the bone's position to its end.
        Vec2d GetLocalEnd() const;
        const Vec2d& getDirection() const { return m_direction; }
        /// The angle of direction, not the angle field.
        float getAngle() const;

        /// Archive record, 40 bytes: pos.x, pos.y, angle, localPos.x, localPos.y, localAngle,
        /// z, scale.x, scale.y, alpha. The other fields are not stored.
        void serialize(ArchiveMemory& ar);

        Vec2d m_pos{0.0f, 0.001f};   // global position
        Vec2d m_cosSin{0.0f, 0.0f};  // (cos, sin) of m_angle
        Vec2d m_localPos{0.0f, 0.0f}; // in the parent's frame
        Vec2d m_scale{1.0f, 1.0f};   // x is also the bone's length; not inherited
        Vec2d m_direction{1.0f, 0.0f};
        float m_length = 1.0f;       // |scale.x|
        float m_angle = 0.0f;        // global, radians
        float m_localAngle = 0.0f;   // relative to the parent
        float m_alpha = 0.0f;        // added by tracks
        float m_z = 0.0f;            // depth added by tracks
    };

    /// Size of one stored pose record.
    inline constexpr unsigned int kAnimBoneDynRecordSize = 40;
}
