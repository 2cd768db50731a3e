#pragma once

#include "core/string/StringID.h"

#include <cstdint>
#include <cstring>

namespace TYG
{
    class CSerializerObject;

    enum InputType : uint32_t
    {
        InputType_Float = 0,
        InputType_U32 = 1,
    };

    /// One live named input. The value's 32 bits are kept unconverted: the setter that matches
    /// the type must be used, a foreign one stores foreign bits.
    class Input
    {
    public:
        /// Also zeroes the value (0.0 and 0 share their bits).
        void setType(InputType type)
        {
            m_type = type;
            m_value = 0;
        }
        void setId(const StringID& id) { m_id = id; }
        const StringID& getId() const { return m_id; }
        InputType getType() const { return m_type; }

        void setValue(float value) { std::memcpy(&m_value, &value, sizeof(m_value)); }
        void setValue(unsigned int value) { m_value = value; }
        void setValue(int value) { std::memcpy(&m_value, &value, sizeof(m_value)); }
        void setValue(bool value) { m_value = value ? 1u : 0u; }

        /// Written only for a float input; otherwise value is left as it was.
        void getValue(float& value) const
        {
            if (m_type == InputType_Float)
                std::memcpy(&value, &m_value, sizeof(value));
        }
        /// Written only for an unsigned input.
        void getValue(unsigned int& value) const
        {
            if (m_type == InputType_U32)
                value = m_value;
        }

        /// id, then type as an enumeration; the value is not stored.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        InputType m_type = InputType_Float;
        StringID m_id;        // invalid by default
        uint32_t m_value = 0; // an f32's bits or a u32, as m_type says
    };
}
