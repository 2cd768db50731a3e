#include "render/RenderParamManager.h"

#include "core/memory/Memory.h"
#include "render/GFXAdapter.h"
#include "render/GFX_RenderParam.h"
#include "render/GFX_Zlist.h"
#include "render/SubRenderParam_ClearColor.h"
#include "render/SubRenderParam_Lighting.h"
#include "render/SubRenderParam_Mask.h"
#include "render/SubRenderParam_Misc.h"
#include "render/View.h"

#include <algorithm>
#include <utility>

namespace TYG
{
    namespace
    {
        void createParts(SubRenderParam* (&parts)[RenderParamType_Count])
        {
            parts[RenderParamType_ClearColor] = new (MemoryId::ID_GFX) SubRenderParam_ClearColor();
            parts[RenderParamType_Lighting] = new (MemoryId::ID_GFX) SubRenderParam_Lighting();
            parts[RenderParamType_Misc] = new (MemoryId::ID_GFX) SubRenderParam_Misc();
            parts[RenderParamType_Mask] = new (MemoryId::ID_GFX) SubRenderParam_Mask();
        }

        void destroyParts(SubRenderParam* (&parts)[RenderParamType_Count])
        {
            for (SubRenderParam*& part : parts)
            {
                delete part;
                part = nullptr;
            }
        }

        // A part counts when it exists, is enabled and is of a known kind.
        bool isBlended(const SubRenderParam* part)
        {
            return part != nullptr && part->isEnabled() && part->getType() < RenderParamType_Count;
        }
    }

    RenderParamManager::RenderParamManager()
    {
        createParts(m_current);
        createParts(m_groupBlend);
    }

    RenderParamManager::~RenderParamManager()
    {
        destroyParts(m_current);
        destroyParts(m_groupBlend);
    }

    void RenderParamManager::update(const View& view)
    {
        const uint32_t id = view.getZlistID();
        if (id == GFX_ZlistManager::kInvalidId)
            return;
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        GFX_ZlistManager& zlists = adapter->getZListManager();
        // An id past the manager's nodes has no list to read.
        if (zlists.getNode(id) == nullptr)
            return;

        m_sortedParams.clear();
        GFX_Zlist<GFX_RenderParam>& list = zlists.getZlistAt<ZLIST_RENDER_PARAM>(id);
        for (uint32_t i = 0; i < list.getNumberEntry(); ++i)
            if (const GFX_RenderParam* set = list.getNodeAt(i).getPrimitive())
                m_sortedParams.push_back(set);

        for (SubRenderParam* part : m_current)
            if (part != nullptr)
                part->setDefault(1.0f);

        if (!m_sortedParams.empty())
        {
            sortByPriority();
            float totalWeight[RenderParamType_Count];
            for (uint32_t begin = 0; begin < m_sortedParams.size();)
            {
                begin = blendPriorityGroup(begin, totalWeight);
                for (uint32_t kind = 0; kind < RenderParamType_Count; ++kind)
                {
                    const float strength = std::min(1.0f, totalWeight[kind]);
                    if (strength > 0.0f && m_current[kind] != nullptr && m_groupBlend[kind] != nullptr)
                        m_current[kind]->blend(*m_groupBlend[kind], 1.0f - strength, strength);
                }
            }
        }

        for (const SubRenderParam* part : m_current)
            if (part != nullptr)
                part->apply();
    }

    void RenderParamManager::sortByPriority()
    {
        // A handful of sets per view: a bubble sort that only swaps strictly greater neighbours.
        const uint64_t count = m_sortedParams.size();
        for (uint64_t pass = 0; pass + 1 < count; ++pass)
        {
            bool swapped = false;
            for (uint64_t i = 0; i + 1 < count - pass; ++i)
            {
                if (m_sortedParams[i]->getPriority() > m_sortedParams[i + 1]->getPriority())
                {
                    std::swap(m_sortedParams[i], m_sortedParams[i + 1]);
                    swapped = true;
                }
            }
            if (!swapped)
                break;
        }
    }

    uint32_t RenderParamManager::blendPriorityGroup(uint32_t begin, float (&totalWeight)[RenderParamType_Count])
    {
        std::fill(std::begin(totalWeight), std::end(totalWeight), 0.0f);
        const uint32_t count = static_cast<uint32_t>(m_sortedParams.size());
        const uint32_t priority = m_sortedParams[begin]->getPriority();
        uint32_t end = begin;
        while (end < count && m_sortedParams[end]->getPriority() == priority)
            ++end;

        for (uint32_t i = begin; i < end; ++i)
        {
            const GFX_RenderParam& set = *m_sortedParams[i];
            for (const SubRenderParam* part : set.getParams())
                if (isBlended(part))
                    totalWeight[part->getType()] += set.getWeight();
        }

        for (SubRenderParam* part : m_groupBlend)
            if (part != nullptr)
                part->setDefault(0.0f);

        for (uint32_t i = begin; i < end; ++i)
        {
            const GFX_RenderParam& set = *m_sortedParams[i];
            const float weight = set.getWeight();
            if (!(weight > 0.0f))
                continue;
            for (const SubRenderParam* part : set.getParams())
            {
                // A kind whose total is 0 or below is not laid over the lower priorities: its
                // group blend is never read, so it is not computed.
                if (!isBlended(part) || !(totalWeight[part->getType()] > 0.0f) ||
                    m_groupBlend[part->getType()] == nullptr)
                    continue;
                m_groupBlend[part->getType()]->blend(*part, 1.0f, weight / totalWeight[part->getType()]);
            }
        }
        return end;
    }
}
