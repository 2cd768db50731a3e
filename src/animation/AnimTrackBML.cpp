#include "animation/AnimInfo.h"
#include "animation/AnimPatchZTexture.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTemplate.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnimSet.h"

namespace TYG
{
    namespace
    {
        // A bank rebound to another skeleton by another actor leaves order indices that may lie
        // past this actor's bones.
        bool bonesFit(const AnimTemplate& patchTemplate, uint32_t boneCount)
        {
            for (const AnimBone& bone : patchTemplate.getBones())
            {
                const int32_t order = bone.getOrderIndex();
                if (order < 0 || static_cast<uint32_t>(order) >= boneCount)
                    return false;
            }
            return true;
        }
    }

    void AnimTrackBML::computePatchPoints(AnimInfo& info) const
    {
        const AnimSkeleton* skeleton = info.getSkeleton();
        SubAnimSet* set = info.getSubAnimSet();
        if (skeleton == nullptr || set == nullptr)
            return;
        const AnimInfo::BoneList& bones = info.getWorkingBoneList();
        for (const TemplateRef& ref : templates)
        {
            AnimTemplate* patchTemplate = nullptr;
            if (!set->getAnimTemplate(ref, patchTemplate) || patchTemplate == nullptr)
                continue;
            if (patchTemplate->getPatchPoints().empty() || !patchTemplate->IsBoneComputedOK() ||
                !bonesFit(*patchTemplate, bones.size()))
                continue;
            AnimPatchPointDyn* out = info.addTemplatePatchPoints(patchTemplate);
            if (out == nullptr)
                continue;
            if (info.m_globalData.m_uniformScale)
                patchTemplate->computePatchPoints(bones, out, info.m_globalData);
            else
                patchTemplate->computePatchPointsNonUniform(bones, out, info.m_globalData);
        }
    }

    void AnimTrackBML::computeUsedTemplates(SubAnimSet& set, const ByteArray& boneMask, ByteArray& out) const
    {
        const AnimSkeleton* skeleton = set.getSkeleton();
        if (skeleton == nullptr || boneMask.empty())
            return;
        const uint32_t n = static_cast<uint32_t>(templates.size());
        if (!out.resize(n) || n == 0)
            return;
        for (uint32_t i = 0; i < n; ++i)
            out[i] = 0;
        for (uint32_t i = 0; i < n; ++i)
        {
            AnimTemplate* patchTemplate = nullptr;
            if (!set.getAnimTemplate(templates[i], patchTemplate) || patchTemplate == nullptr)
                continue;
            for (const AnimBone& bone : patchTemplate->getBones())
            {
                if (out[i] != 0)
                    break;
                const int32_t index = skeleton->getBoneIndex(bone.getName());
                if (index >= 0 && static_cast<uint32_t>(index) < boneMask.size() &&
                    boneMask[static_cast<uint32_t>(index)] != 0)
                    out[i] = 1;
            }
        }
    }

    uint32_t AnimTrackBML::collectPatchTextures(SubAnimSet& set, const ByteArray& wanted, PatchList& out) const
    {
        out.reserve(out.size() + 4u * static_cast<uint32_t>(templates.size()));
        for (uint32_t i = 0; i < templates.size(); ++i)
        {
            if (!wanted.empty() && (i >= wanted.size() || wanted[i] == 0))
                continue;
            AnimTemplate* patchTemplate = nullptr;
            GFX_MATERIAL* material = nullptr;
            if (!set.getAnimTemplateAndMaterial(templates[i], patchTemplate, material) || patchTemplate == nullptr)
                continue;
            for (const AnimPatch& patch : patchTemplate->getPatches())
                out.push_back(AnimPatchZTexture(&patch, material));
        }
        return out.size();
    }
}
