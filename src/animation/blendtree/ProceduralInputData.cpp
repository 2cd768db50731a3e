#include "animation/blendtree/ProceduralInputData.h"

#include "animation/blendtree/Input.h"
#include "core/math/Spline.h"
#include "core/math/Vec3d.h"
#include "core/serialize/CSerializerObject.h"

#include <cmath>

namespace TYG
{
    ProceduralInputData::ProceduralInputData(const ProceduralInputData& other)
        : m_input(other.m_input), m_inputIndex(other.m_inputIndex), m_inputMin(other.m_inputMin),
          m_inputMax(other.m_inputMax), m_outputMin(other.m_outputMin), m_outputMax(other.m_outputMax),
          m_spline(other.m_spline != nullptr ? new Spline(*other.m_spline) : nullptr), m_flags(other.m_flags)
    {
    }

    ProceduralInputData& ProceduralInputData::operator=(const ProceduralInputData& other)
    {
        if (this == &other)
            return *this;
        m_input = other.m_input;
        m_inputIndex = other.m_inputIndex;
        m_inputMin = other.m_inputMin;
        m_inputMax = other.m_inputMax;
        m_outputMin = other.m_outputMin;
        m_outputMax = other.m_outputMax;
        m_flags = other.m_flags;
        delete m_spline;
        m_spline = other.m_spline != nullptr ? new Spline(*other.m_spline) : nullptr;
        return *this;
    }

    ProceduralInputData::~ProceduralInputData()
    {
        delete m_spline;
        m_spline = nullptr;
    }

    void ProceduralInputData::setSpline(const Spline& spline)
    {
        delete m_spline;
        m_spline = spline.GetNumPoints() > 0 ? new Spline(spline) : nullptr;
    }

    float ProceduralInputData::getValue(const InputList& inputs, float base, float scale) const
    {
        float t = 0.0f;
        if (m_inputIndex == kUnresolved)
        {
            for (uint32_t i = 0; i < inputs.size(); ++i)
                if (inputs[i].getId() == m_input)
                {
                    m_inputIndex = i;
                    break;
                }
        }
        // The cache may point past a shorter list than the one it was found in.
        if (m_inputIndex != kUnresolved && m_inputIndex < inputs.size())
        {
            const Input& input = inputs[m_inputIndex];
            float v = 0.0f;
            if (input.getType() == InputType_Float)
                input.getValue(v);
            else
            {
                unsigned int u = 0;
                input.getValue(u);
                v = static_cast<float>(u);
            }
            float hi = m_inputMax;
            float lo = m_inputMin;
            if (m_flags & kUseSine)
            {
                v = std::sin(m_inputMax != 0.0f ? v * m_inputMax + m_inputMin : v + m_inputMin);
                hi = 1.0f;
                lo = (m_flags & kUseAbsolute) ? 0.0f : -1.0f;
            }
            if (hi == lo)
                t = lo;
            else
            {
                if (m_flags & kUseAbsolute)
                    v = std::fabs(v);
                const float range = hi - lo;
                v -= lo;
                if ((m_flags & kWrapAround) && v > range)
                    v = std::fmod(v, range);
                t = v / range;
                t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            }
        }
        if (m_spline != nullptr)
        {
            Vec3d point;
            m_spline->GetInterpolatedAtTime(point, t);
            t = point.x() < 0.0f ? 0.0f : (point.x() > 1.0f ? 1.0f : point.x());
        }
        float r = m_outputMin + (m_outputMax - m_outputMin) * t;
        if (m_flags & kAddToBase)
            r = base + r * scale;
        return r;
    }

    void ProceduralInputData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, m_input);
        serializer->serializeF32(nullptr, m_inputMin);
        serializer->serializeF32(nullptr, m_inputMax);
        serializer->serializeF32(nullptr, m_outputMin);
        serializer->serializeF32(nullptr, m_outputMax);
        const uint8_t bits[] = {kWrapAround, kUseAbsolute, kAddToBase, kUseSine};
        uint8_t read = 0;
        for (uint8_t bit : bits)
        {
            bool on = (m_flags & bit) != 0;
            serializer->serializeBool(nullptr, on);
            if (on)
                read |= bit;
        }
        if (serializer->isReading())
        {
            m_flags = read;
            Spline spline;
            spline.Serialize(serializer, flags);
            setSpline(spline);
        }
        else if (m_spline != nullptr)
            m_spline->Serialize(serializer, flags);
        else
        {
            Spline none;
            none.Serialize(serializer, flags);
        }
        serializer->CloseObjectGroup<ProceduralInputData>();
    }
}
