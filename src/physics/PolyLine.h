#pragma once

#include "world/BaseObject.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// A collision polyline of the physics world. Least form: the class identity; its points
    /// and physics come with the physics work.
    class PolyLine : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PolyLine, BaseObject)

    public:
        PolyLine();
        ~PolyLine() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
