#pragma once

#include "core/math/BaseCurveParams.h"

namespace TYG
{
    /// Logistic S-curve over the mapped input in [0, 1]: 12u - 6 through 1 / (1 + e^-s),
    /// rescaled so that the ends sit near 0 and 1. The rescale keeps the original offset
    /// (about 0.0000123 above the ideal curve), which data was tuned against.
    class LogisticParams : public BaseCurveParams
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LogisticParams, BaseCurveParams)

        LogisticParams() = default;
        ~LogisticParams() override = default;

        float evaluate(float x) const override;
        /// 2 * (inMax - inMin).
        virtual float getCurveLength() const;

        /// The base fields inside a "BaseCurveParams" section; logisticScale is not stored.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        float getLogisticScale() const { return m_logisticScale; }
        void setLogisticScale(float v) { m_logisticScale = v; }

    private:
        float m_logisticScale = 1.0f;
    };
}
