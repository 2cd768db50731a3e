#include "animation/SingleAnimData.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    SingleAnimData::SingleAnimData() : m_scale(1.0f, 1.0f), m_color(Color::white())
    {
    }

    void SingleAnimData::SerializeImpl(CSerializerObject* serializer, uint32_t)
    {
        // The name is visited before the start frame, though declared after it.
        serializer->serializeBool(nullptr, m_flip);
        serializer->serializeAngle(nullptr, m_angle);
        serializer->serializeStringID(nullptr, m_animName);
        serializer->serializeU32(nullptr, m_startFrame);
        serializer->serializeVec3d(nullptr, m_position);
        serializer->serializeVec2d(nullptr, m_scale);
        serializer->serializeColor(nullptr, m_color);
        uint32_t index = static_cast<uint32_t>(m_index);
        serializer->serializeU32(nullptr, index);
        m_index = static_cast<int32_t>(index);
    }
}
