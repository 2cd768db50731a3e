#pragma once

#include "core/math/Vec3d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks a tweened actor for the transform its tween leads to.
    class EventQueryAnchorTransform : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryAnchorTransform, Event)

        EventQueryAnchorTransform() = default;

        const Vec3d& getRootPos() const { return m_rootPos; }
        void setRootPos(const Vec3d& rootPos) { m_rootPos = rootPos; }
        float getRootAngle() const { return m_rootAngle; }
        void setRootAngle(float rootAngle) { m_rootAngle = rootAngle; }
        bool getIsValid() const { return m_isValid; }
        void setIsValid(bool isValid) { m_isValid = isValid; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec3d m_rootPos;
        float m_rootAngle = 0.0f;
        bool m_isValid = false;
    };
}
