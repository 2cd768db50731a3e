#include "core/math/BaseCurveParams.h"

#include "core/math/Scalar.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    float BaseCurveParams::getValue(float x) const
    {
        float u = x * m_inScale + m_inOffset;
        const float range = m_inMax - m_inMin;
        if (u - m_inMin < 0.0f)
            u = m_loopInput ? m_inMax - f32_Modulo(-(u - m_inMin), range) : m_inMin;
        if (m_inMax - u < 0.0f)
            u = m_loopInput ? m_inMin + f32_Modulo(-(m_inMax - u), range) : m_inMax;

        float y = evaluate(u);
        y = y * m_outScale + m_outOffset;
        if (m_invertOutput)
            y = m_outMax - y;
        if (y < m_outMin)
            y = m_outMin;
        if (y > m_outMax)
            y = m_outMax;
        return y;
    }

    float BaseCurveParams::evaluate(float /*x*/) const
    {
        return 0.0f;
    }

    void BaseCurveParams::SerializeImpl(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        serializer->serializeF32(nullptr, m_inOffset);
        serializer->serializeF32(nullptr, m_outOffset);
        serializer->serializeF32(nullptr, m_inScale);
        serializer->serializeF32(nullptr, m_outScale);
        serializer->serializeF32(nullptr, m_inMin);
        serializer->serializeF32(nullptr, m_inMax);
        serializer->serializeF32(nullptr, m_outMin);
        serializer->serializeF32(nullptr, m_outMax);
        serializer->serializeBool(nullptr, m_loopInput);
    }
}
