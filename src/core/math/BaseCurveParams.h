#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/Fwd.h"
#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    /// One-dimensional curve read from data: the input is scaled, offset and confined to
    /// [inMin, inMax] (wrapped or clamped), the class curve applied, and the output scaled,
    /// offset, optionally inverted and clamped to [outMin, outMax]. The base curve is 0.
    class BaseCurveParams : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BaseCurveParams, IRTTIObject)

        BaseCurveParams() = default;
        ~BaseCurveParams() override = default;

        /// The whole mapping: input range, evaluate, output mapping and clamp.
        float getValue(float x) const;
        /// The class curve on the already mapped input.
        virtual float evaluate(float x) const;

        /// inOffset to outMax as f32 fields, then loopInput; invertOutput and the array are not stored.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        float getInOffset() const { return m_inOffset; }
        float getOutOffset() const { return m_outOffset; }
        float getInScale() const { return m_inScale; }
        float getOutScale() const { return m_outScale; }
        float getInMin() const { return m_inMin; }
        float getInMax() const { return m_inMax; }
        float getOutMin() const { return m_outMin; }
        float getOutMax() const { return m_outMax; }
        bool getLoopInput() const { return m_loopInput; }
        bool getInvertOutput() const { return m_invertOutput; }
        void setInOffset(float v) { m_inOffset = v; }
        void setOutOffset(float v) { m_outOffset = v; }
        void setInScale(float v) { m_inScale = v; }
        void setOutScale(float v) { m_outScale = v; }
        void setInRange(float lo, float hi)
        {
            m_inMin = lo;
            m_inMax = hi;
        }
        void setOutRange(float lo, float hi)
        {
            m_outMin = lo;
            m_outMax = hi;
        }
        void setLoopInput(bool v) { m_loopInput = v; }
        void setInvertOutput(bool v) { m_invertOutput = v; }

    protected:
        float m_inOffset = 0.0f;
        float m_outOffset = 0.0f;
        float m_inScale = 1.0f;
        float m_outScale = 1.0f;
        float m_inMin = 0.0f;
        float m_inMax = 1.0f;
        float m_outMin = 0.0f;
        float m_outMax = 1.0f;
        bool m_loopInput = false; // wrap the input into the range instead of clamping it
        bool m_invertOutput = false; // output becomes outMax - y; never stored in data
        SafeArray<float, 8, MemoryId::ID_SAFE_ARRAY> m_values; // kept for layout; nothing reads it
    };
}
