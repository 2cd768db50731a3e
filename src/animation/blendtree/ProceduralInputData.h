#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Fwd.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class Input;

    /// Maps one named input through an input range (or a sine), an optional response curve and
    /// an output range to a float. Lives in template data; getValue caches where the input sits.
    class ProceduralInputData
    {
    public:
        using InputList = vector<Input, MemoryId::ID_VECTOR>;

        ProceduralInputData() = default;
        ProceduralInputData(const ProceduralInputData& other);
        ProceduralInputData& operator=(const ProceduralInputData& other);
        ~ProceduralInputData();

        /// Whether a source input is named at all.
        bool isValid() const { return m_input.isValid(); }
        const StringID& getInput() const { return m_input; }

        /// The mapped value; with addToBase, base + value x scale. An input missing from the
        /// list counts as 0 before the mapping, and is looked for again next time.
        float getValue(const InputList& inputs, float base, float scale) const;

        void setInput(const StringID& input) { m_input = input; }
        void setInputRange(float inputMin, float inputMax)
        {
            m_inputMin = inputMin;
            m_inputMax = inputMax;
        }
        void setOutputRange(float outputMin, float outputMax)
        {
            m_outputMin = outputMin;
            m_outputMax = outputMax;
        }
        enum Flags : uint8_t
        {
            kWrapAround = 0x01,
            kUseAbsolute = 0x02,
            kAddToBase = 0x04,
            kUseSine = 0x08,
        };
        void setFlags(uint8_t flags) { m_flags = flags; }
        uint8_t getFlags() const { return m_flags; }
        /// A copy of the curve; an empty one leaves none.
        void setSpline(const Spline& spline);
        const Spline* getSpline() const { return m_spline; }

        /// input, the two ranges, the four flags as bools, then the curve (an empty one when none).
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        static constexpr uint32_t kUnresolved = 0xFFFFFFFFu;

        StringID m_input;                          // invalid: nothing configured
        mutable uint32_t m_inputIndex = kUnresolved; // cache into the first list it was found in; never stored
        float m_inputMin = 0.0f; // maps to 0; with the sine, the phase
        float m_inputMax = 1.0f; // maps to 1; with the sine, the factor on the input (0 counts as 1)
        float m_outputMin = 0.0f;
        float m_outputMax = 1.0f;
        Spline* m_spline = nullptr; // owned; null when no curve
        uint8_t m_flags = 0;
    };
}
