#pragma once

#include "core/containers/BaseSacVector.h"
#include "render/SubRenderParam.h"

#include <cstdint>

namespace TYG
{
    class GFX_RenderParam;
    class View;

    /// Blends the render-parameter sets filed for a view over the defaults, kind by kind, and
    /// applies the result to the graphics adapter and its light manager before the view is
    /// drawn. The adapter owns one.
    class RenderParamManager
    {
    public:
        RenderParamManager();
        RenderParamManager(const RenderParamManager&) = delete;
        RenderParamManager& operator=(const RenderParamManager&) = delete;
        ~RenderParamManager();

        /// Blends and applies the view's sets; nothing at all for a view without a Z-list id.
        void update(const View& view);
        /// The last blended part of the kind; null for a kind out of range.
        const SubRenderParam* getCurrentSubRenderParam(RenderParamType type) const
        {
            return type < RenderParamType_Count ? m_current[type] : nullptr;
        }

    private:
        /// Blends the run of equal priority starting at begin into m_groupBlend and writes each
        /// kind's total weight; answers the index after the run.
        uint32_t blendPriorityGroup(uint32_t begin, float (&totalWeight)[RenderParamType_Count]);
        /// Stable: equal priorities keep their filing order.
        void sortByPriority();

        BaseSacVector<const GFX_RenderParam*, MemoryId::ID_VECTOR> m_sortedParams; // not owned; rebuilt per view
        SubRenderParam* m_current[RenderParamType_Count] = {};    // owned; the blended result
        SubRenderParam* m_groupBlend[RenderParamType_Count] = {}; // owned; one priority group's blend
    };
}
