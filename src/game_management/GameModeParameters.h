#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    /// Parameters handed to one game-mode controller. Least form: the polymorphic root that
    /// scene configurations hold in their lists; concrete parameter classes add the fields.
    class GameModeParameters : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GameModeParameters, IRTTIObject)

    public:
        GameModeParameters() = default;
        ~GameModeParameters() override = default;

        void SerializeImpl(CSerializerObject* /*serializer*/, uint32_t /*flags*/) override {}
    };
}
