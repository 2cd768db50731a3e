#pragma once

#include "core/math/Matrix44.h"
#include "core/math/Vec3d.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks a receiver for its 3D transform, or imposes one, or a scale. Holds a 16-byte-aligned
    /// matrix, so the factory records it with alignment 16.
    class EventTransformQuery : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTransformQuery, Event)

        EventTransformQuery() = default;

        /// The asker wants the receiver's current transform.
        bool getRequestTransform() const { return m_requestTransform; }
        void setRequestTransform(bool requestTransform) { m_requestTransform = requestTransform; }

        /// True once transform holds a value.
        bool isSet() const { return m_isSet; }
        const simd_tyg::Matrix44& getTransform() const { return m_transform; }
        /// Also drops a scale set before: the transform wins.
        void setTransform(const simd_tyg::Matrix44& transform)
        {
            m_transform = transform;
            m_isSet = true;
            m_scaleSet = false;
        }

        /// True once scale holds a value.
        bool isScaleSet() const { return m_scaleSet; }
        const Vec3d& getScale() const { return m_scale; }
        void setScale(const Vec3d& scale)
        {
            m_scale = scale;
            m_scaleSet = true;
        }

    private:
        // Only the Event part is in the data: the query is built at run time.
        bool m_requestTransform = true;
        bool m_isSet = false;
        simd_tyg::Matrix44 m_transform; // meaningless until isSet
        bool m_scaleSet = false;
        Vec3d m_scale; // meaningless until isScaleSet
    };
}
