#pragma once

#include "core/containers/BaseSacVector.h"
#include "render/GFXObject.h"

#include <cstdint>

namespace TYG
{
    class SubRenderParam;

    /// A weighted, prioritised set of render-parameter parts that a component files per view.
    /// Sets of equal priority average their parts by weight; a higher priority is laid over a
    /// lower one with the strength of its total weight.
    class GFX_RenderParam : public GFXObject
    {
    public:
        static constexpr uint32_t kDefaultPriority = 10;

        /// Not owned: the component that owns the set owns its parts. Null is kept and skipped.
        bool addParam(const SubRenderParam* param) { return m_params.push_back(param); }
        const BaseSacVector<const SubRenderParam*, MemoryId::ID_VECTOR>& getParams() const { return m_params; }
        void clearParams() { m_params.clear(); }

        /// 0 or below takes no part in the blending.
        void setWeight(float weight) { m_weight = weight; }
        float getWeight() const { return m_weight; }
        void setPriority(uint32_t priority) { m_priority = priority; }
        uint32_t getPriority() const { return m_priority; }

    private:
        BaseSacVector<const SubRenderParam*, MemoryId::ID_VECTOR> m_params; // in the order added
        float m_weight = 1.0f;
        uint32_t m_priority = kDefaultPriority;
    };
}
