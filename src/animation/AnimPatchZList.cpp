#include "animation/AnimPatchZList.h"

#include "animation/AnimInfo.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimPatch.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchPoint.h"
#include "animation/AnimTemplate.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnimSet.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        template <class A, class B>
        bool sameValues(const A& a, const B& b)
        {
            if (a.size() != b.size())
                return false;
            for (uint32_t i = 0; i < a.size(); ++i)
            {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        }

        const AnimTemplate* templateOf(const AnimPatch& patch)
        {
            if (patch.m_bank == nullptr || patch.m_templateIndex >= patch.m_bank->getTemplates().size())
                return nullptr;
            return patch.m_bank->getTemplates()[patch.m_templateIndex];
        }

        // The posed range of a template has one record per point, at the point's index.
        int64_t pointIndex(const AnimTemplate& patchTemplate, const AnimPatchPoint* point)
        {
            if (point == nullptr || point->m_index >= patchTemplate.getPatchPoints().size())
                return -1;
            return point->m_index;
        }
    }

    void AnimPatchZList::update(AnimMeshScene& scene, bool working)
    {
        AnimInfo& info = scene.getAnimInfo();
        const AnimFrameData& frameData = working ? info.getWorkingFrameData() : info.getCurrentFrameData();
        info.m_globalData.process();
        if (info.getSubAnimSet() != nullptr)
            rebuild(frameData.bmlInfos, *info.getSubAnimSet());
        if (info.m_zSplitIndex != -1)
            info.m_zSplitIndex = 0;
        if (frameData.bmlInfos.empty() || frameData.bones.empty())
            return;
        info.clearTemplatePatchPoints();
        for (const AnimBMLInfo& entry : frameData.bmlInfos)
        {
            if (entry.bml != nullptr)
                entry.bml->computePatchPoints(info);
        }
        if (m_patches.empty())
            return;
        for (AnimPatchZTexture& entry : m_patches)
        {
            const AnimTemplate* patchTemplate = entry.patch != nullptr ? templateOf(*entry.patch) : nullptr;
            if (patchTemplate == nullptr || !patchTemplate->IsBoneComputedOK())
                continue;
            const AnimPatchPointDyn* posed = info.getTemplatePatchPoints(patchTemplate);
            if (posed == nullptr)
                continue;
            float z = 0.0f;
            const uint32_t count = std::min<uint32_t>(entry.patch->m_pointCount, AnimPatch::kMaxPointCount);
            for (uint32_t p = 0; p < count; ++p)
            {
                const int64_t index = pointIndex(*patchTemplate, entry.patch->m_points[p]);
                if (index >= 0)
                    z += posed[index].m_depth;
            }
            if (count == 2)
                z *= 2.0f;
            entry.z = z;
        }
        // Stable, so equal depths keep their order and frames repeat exactly; an insertion sort
        // allocates nothing and is near linear on last frame's order.
        for (uint32_t i = 1; i < m_patches.size(); ++i)
        {
            const AnimPatchZTexture moving = m_patches[i];
            uint32_t j = i;
            for (; j > 0 && moving.z < m_patches[j - 1].z; --j)
                m_patches[j] = m_patches[j - 1];
            m_patches[j] = moving;
        }
        if (info.m_zSplitIndex != -1)
        {
            int32_t split = 0;
            while (static_cast<uint32_t>(split) < m_patches.size() && m_patches[static_cast<uint32_t>(split)].z < 0.0f)
                ++split;
            info.m_zSplitIndex = split;
        }
    }

    void AnimPatchZList::rebuild(const AnimBMLInfoList& list, SubAnimSet& set)
    {
        const auto& current = set.getCurrentBankIdChange();
        if (equalBMLInfoLists(list, m_bmlInfos) && sameValues(current, m_bankIdChanges) && !m_dirty)
            return;
        m_dirty = false;
        m_patches.clear();
        if (!list.empty())
        {
            for (const AnimBMLInfo& entry : list)
            {
                if (entry.bml != nullptr)
                    entry.bml->collectPatchTextures(set, entry.usedTemplates, m_patches);
            }
        }
        m_bmlInfos = list;
        m_bankIdChanges.resize(static_cast<uint32_t>(current.size()));
        for (uint32_t i = 0; i < current.size(); ++i)
            m_bankIdChanges[i] = current[i];
    }
}
