#pragma once

#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/IRTTIObject.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// The serialized description of one anim mesh vertex instance inside component templates;
    /// a component initialises its SingleAnimDataRuntime from it.
    class SingleAnimData : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SingleAnimData, IRTTIObject)

        SingleAnimData();

        /// The field visit: flip, angle, animName, startFrame, position, scale, color, index.
        /// Derived classes call it inside their own base-class group.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        bool getFlip() const { return m_flip; }
        void setFlip(bool flip) { m_flip = flip; }
        const Angle& getAngle() const { return m_angle; }
        void setAngle(const Angle& angle) { m_angle = angle; }
        uint32_t getStartFrame() const { return m_startFrame; }
        void setStartFrame(uint32_t frame) { m_startFrame = frame; }
        /// Invalid: the instance plays animation 0.
        const StringID& getAnimName() const { return m_animName; }
        void setAnimName(const StringID& name) { m_animName = name; }
        /// z is the instance's depth.
        const Vec3d& getPosition() const { return m_position; }
        void setPosition(const Vec3d& position) { m_position = position; }
        const Vec2d& getScale() const { return m_scale; }
        void setScale(const Vec2d& scale) { m_scale = scale; }
        const Color& getColor() const { return m_color; }
        void setColor(const Color& color) { m_color = color; }
        /// Carried through serialization; the animation code does not read it.
        int32_t getIndex() const { return m_index; }
        void setIndex(int32_t index) { m_index = index; }

    private:
        bool m_flip = false;
        Angle m_angle;
        uint32_t m_startFrame = 0;
        StringID m_animName;
        Vec3d m_position;
        Vec2d m_scale;
        Color m_color;
        int32_t m_index = -1;
    };
}
