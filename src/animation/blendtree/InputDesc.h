#pragma once

#include "animation/blendtree/Input.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// A template's declaration of one named input; hosts build their Input list from these.
    class InputDesc
    {
    public:
        InputDesc() = default;
        InputDesc(const StringID& id, InputType type) : m_type(type), m_id(id) {}

        const StringID& getId() const { return m_id; }
        InputType getType() const { return m_type; }

        /// id, then type as an enumeration of 0 and 1.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        InputType m_type = InputType_Float;
        StringID m_id; // invalid by default
    };
}
