#include "animation/AnimInfo.h"

#include "animation/AnimPolyline.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTemplate.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "animation/SubAnimSet.h"
#include "core/math/Angle.h"

namespace TYG
{
    namespace
    {
        const AnimFrameInfoList& defaultFrameInfos()
        {
            static const AnimFrameInfoList s_infos = [] {
                AnimFrameInfoList infos;
                infos.push_back(AnimFrameInfo());
                return infos;
            }();
            return s_infos;
        }

        uint64_t templateKey(const AnimTemplate* patchTemplate)
        {
            return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(patchTemplate));
        }
    }

    AnimInfo::AnimInfo()
    {
        m_patchPointDynList.reserve(m_patchPointCapacity);
        for (AnimFrameData& data : m_frameData)
            data.polylinePoints.reserve(m_polylinePointCapacity);
        m_scissorBox.invalidate();
    }

    AnimInfo::~AnimInfo()
    {
        stopBlend();
    }

    AnimSkeleton* AnimInfo::getSkeleton() const
    {
        return m_subAnimSet != nullptr ? m_subAnimSet->getSkeleton() : nullptr;
    }

    const AnimFrameInfoList& AnimInfo::getVecAnimFrameInfo() const
    {
        return m_frameInfos != nullptr ? *m_frameInfos : defaultFrameInfos();
    }

    const AnimTrack* AnimInfo::getFrameTrack(uint32_t i) const
    {
        const AnimFrameInfoList& infos = getVecAnimFrameInfo();
        if (m_subAnimSet == nullptr || i >= infos.size())
            return nullptr;
        const SubAnim* subAnim = m_subAnimSet->getSubAnim(infos[i].subAnimIndex);
        return subAnim != nullptr ? subAnim->getTrack() : nullptr;
    }

    float AnimInfo::getFrame(uint32_t i) const
    {
        const AnimFrameInfoList& infos = getVecAnimFrameInfo();
        return i < infos.size() ? infos[i].frame : 0.0f;
    }

    void AnimInfo::adoptSkeleton(const AnimSkeleton& skeleton)
    {
        if (&skeleton == m_lastSkeleton)
            return;
        m_lastSkeleton = &skeleton;
        getPreviousFrameData().clear();
    }

    void AnimInfo::computeFrame()
    {
        AnimFrameData& working = getWorkingFrameData();
        const AnimFrameInfoList& infos = getVecAnimFrameInfo();
        const uint32_t n = static_cast<uint32_t>(infos.size());
        if (n == 0)
            return;
        AnimSkeleton* skeleton = getSkeleton();
        if (skeleton == nullptr || skeleton->getBoneCount() == 0)
            return;
        const uint64_t poseCount = skeleton->getDefaultPose().size();
        for (uint32_t i = 0; i < n; ++i)
        {
            const AnimTrack* track = getFrameTrack(i);
            if (track == nullptr || track->m_bonesLists.size() != poseCount)
                return;
        }
        const int32_t rootIndex = skeleton->getRootIndex();

        adoptSkeleton(*skeleton);
        // Exactly the pose's count, not only grown: a buffer left by a larger skeleton would keep
        // stale bones past the new pose.
        if (working.bones.size() != poseCount && !working.bones.resize(static_cast<uint32_t>(poseCount)))
            return;
        skeleton->copyDefaultPose(working.bones);

        for (uint32_t i = 0; i < n; ++i)
        {
            const AnimTrack* track = getFrameTrack(i);
            AnimFrameCache* cache = prepareFrameCache(m_frameCaches, i, track, skeleton->getBoneCount());
            if (cache == nullptr)
                continue;
            const AnimFrameInfo& info = infos[i];
            track->computeBones(*skeleton, working.bones, cache->boneCuts, info.usePatches,
                                info.boneMask.empty() ? nullptr : info.boneMask.data(), m_polylineBonesOnly, info.frame,
                                info.weight);
        }

        if (m_polylineBonesOnly)
        {
            fillFrameLists();
        }
        else
        {
            AnimFrameData& previous = getPreviousFrameData();
            if (m_blend > 0.5f)
            {
                working.bmlInfos = previous.bmlInfos;
                working.polylines = previous.polylines;
                working.subAnimIndices = previous.subAnimIndices;
            }
            else
            {
                fillFrameLists();
            }
            // A previous pose shorter than the working one was made for another skeleton.
            if (m_blend > 0.0f && previous.bones.size() >= working.bones.size())
            {
                const float b = m_blend;
                for (uint32_t i = 0; i < working.bones.size(); ++i)
                {
                    AnimBoneDyn& p = working.bones[i];
                    const AnimBoneDyn& q = previous.bones[i];
                    const float d = m_canonizeTransitions ? getShortestAngleDelta(p.m_localAngle, q.m_localAngle)
                                                          : q.m_localAngle - p.m_localAngle;
                    p.m_localPos = p.m_localPos * (1.0f - b) + q.m_localPos * b;
                    p.m_scale = p.m_scale * (1.0f - b) + q.m_scale * b;
                    p.m_localAngle = d * b + p.m_localAngle;
                    p.m_alpha = q.m_alpha * b + p.m_alpha * (1.0f - b);
                }
            }
        }

        if (rootIndex < 0)
            return;
        if (!m_useRootRotation)
            working.bones[static_cast<uint32_t>(rootIndex)].m_localAngle = 0.0f;
        skeleton->computeGlobals(working.bones, m_polylineBonesOnly);
        anchorRoot(false);
        computePolylines();
    }

    void AnimInfo::fillFrameLists()
    {
        AnimFrameData& working = getWorkingFrameData();
        const AnimFrameInfoList& infos = getVecAnimFrameInfo();
        const uint32_t n = static_cast<uint32_t>(infos.size());
        if (working.bmlInfos.size() != n)
            working.bmlInfos.resize(n);
        working.polylines.clear();
        working.subAnimIndices.resize(n);
        for (uint32_t i = 0; i < n; ++i)
        {
            const AnimFrameInfo& info = infos[i];
            working.subAnimIndices[i] = static_cast<uint32_t>(info.subAnimIndex);
            AnimBMLInfo& bmlInfo = working.bmlInfos[i];
            if (!info.usePatches)
            {
                bmlInfo.bml = nullptr;
                continue;
            }
            const AnimTrack* track = getFrameTrack(i);
            if (track == nullptr)
            {
                bmlInfo.bml = nullptr;
                continue;
            }
            const float frame = getFrame(i);
            bmlInfo.bml = track->getBMLAtFrame(frame);
            if (bmlInfo.bml != nullptr && !info.boneMask.empty())
                bmlInfo.bml->computeUsedTemplates(*m_subAnimSet, info.boneMask, bmlInfo.usedTemplates);
            const AnimTrackPolyline* polylines = track->getPolylinesAtFrame(frame);
            if (polylines != nullptr)
            {
                for (const StringID& name : polylines->polylines)
                    working.polylines.push_back(name);
            }
        }
    }

    bool AnimInfo::anchorRoot(bool resetRoot)
    {
        AnimSkeleton* skeleton = getSkeleton();
        if (skeleton == nullptr)
            return false;
        BoneList& bones = getWorkingBoneList();
        const int32_t rootIndex = skeleton->getRootIndex();
        if (rootIndex < 0 || static_cast<uint32_t>(rootIndex) >= bones.size())
            return false;
        Vec2d offset(0.0f, 0.0f);
        const Vec2d anchor(0.0f, 1.0f);
        AnimBoneDyn& root = bones[static_cast<uint32_t>(rootIndex)];
        if (resetRoot)
        {
            root.m_localPos = anchor;
            skeleton->computeGlobals(bones, m_polylineBonesOnly);
        }
        else
        {
            Vec2d d = anchor - root.m_localPos;
            d = Vec2d(d.x(), -d.y());
            offset = offset + d;
        }
        skeleton->computeXAxes(bones, true, m_polylineBonesOnly);
        skeleton->translate(bones, offset, m_globalData, m_polylineBonesOnly);
        return true;
    }

    void AnimInfo::computePolylines()
    {
        AnimSkeleton* skeleton = getSkeleton();
        if (skeleton == nullptr)
            return;
        const AnimFrameData& working = getWorkingFrameData();
        m_globalData.process();
        for (const StringID& name : working.polylines)
        {
            const AnimPolyline* polyline = nullptr;
            if (!skeleton->getPolyline(name, polyline) || polyline == nullptr || polyline->getPoints().empty())
                continue;
            Vec2d* points = getPolylinePoints(name, false);
            if (points != nullptr)
                polyline->computePoints(working.bones, points, m_globalData);
        }
    }

    AnimInfo::PointBuffer& AnimInfo::getPolylinePointBuffer(bool current)
    {
        if (current || !m_doubleBuffered)
            return getCurrentFrameData().polylinePoints;
        return getWorkingFrameData().polylinePoints;
    }

    Vec2d* AnimInfo::getPolylinePoints(StringID name, bool current)
    {
        PointBuffer& buffer = getPolylinePointBuffer(current);
        const int32_t at = m_polylinePointIndex.find(name.GetValue());
        if (at >= 0)
            return &buffer[m_polylinePointIndex.getAt(static_cast<uint32_t>(at))];
        const AnimSkeleton* skeleton = getSkeleton();
        const AnimPolyline* polyline = nullptr;
        if (skeleton == nullptr || !skeleton->getPolyline(name, polyline) || polyline == nullptr ||
            polyline->getPoints().empty())
            return nullptr;
        const uint32_t start = buffer.size();
        const uint64_t end = uint64_t(start) + polyline->getPoints().size();
        while (m_polylinePointCapacity < end)
            m_polylinePointCapacity *= 2;
        for (AnimFrameData& data : m_frameData)
        {
            if (!data.polylinePoints.reserve(m_polylinePointCapacity) ||
                !data.polylinePoints.resize(static_cast<uint32_t>(end)))
                return nullptr;
        }
        m_polylinePointIndex.set(name.GetValue(), start);
        return &buffer[start];
    }

    AnimPatchPointDyn* AnimInfo::addTemplatePatchPoints(const AnimTemplate* patchTemplate)
    {
        if (patchTemplate == nullptr)
            return nullptr;
        const uint32_t start = m_patchPointCount;
        const uint32_t size = static_cast<uint32_t>(patchTemplate->getPatchPoints().size());
        const uint32_t count = start + size;
        while (m_patchPointCapacity < count)
            m_patchPointCapacity *= 2;
        if (!m_patchPointDynList.reserve(m_patchPointCapacity) || !m_patchPointDynList.resize(count))
            return nullptr;
        m_patchPointCount = count;
        m_templatePatchPointIndex.setNewValue(templateKey(patchTemplate), IndexSize{start, size});
        // A template without points gets an empty range at the end of the list.
        return m_patchPointDynList.data() + start;
    }

    AnimPatchPointDyn* AnimInfo::getTemplatePatchPoints(const AnimTemplate* patchTemplate)
    {
        const int32_t at = m_templatePatchPointIndex.find(templateKey(patchTemplate));
        if (at < 0)
            return nullptr;
        return m_patchPointDynList.data() + m_templatePatchPointIndex.getAt(static_cast<uint32_t>(at)).index;
    }

    void AnimInfo::clearTemplatePatchPoints()
    {
        m_patchPointCount = 0;
        m_templatePatchPointIndex.clear();
    }

    void AnimInfo::swapFrameData()
    {
        if (getWorkingBoneList().empty())
            return;
        m_currentFrameData = 1u - m_currentFrameData;
    }

    void AnimInfo::startBlend(float b)
    {
        stopBlend();
        const AnimFrameData& current = getCurrentFrameData();
        if (current.bones.empty() || current.subAnimIndices.empty())
            return;
        m_blend = b;
        fillFrameLists();
        getPreviousFrameData() = getCurrentFrameData();
    }

    void AnimInfo::stopBlend()
    {
        getPreviousFrameData().clear();
        m_blend = -1.0f;
    }

    void AnimInfo::mirrorPreviousFrameData()
    {
        BoneList& previous = getPreviousFrameData().bones;
        AnimSkeleton* skeleton = getSkeleton();
        if (previous.empty() || skeleton == nullptr)
            return;
        const int32_t rootIndex = skeleton->getRootIndex();
        if (rootIndex < 0 || static_cast<uint32_t>(rootIndex) >= previous.size())
            return;
        previous[static_cast<uint32_t>(rootIndex)].m_localPos = Vec2d(0.0f, 1.0f);
        skeleton->computeGlobals(previous, false);
        for (AnimBoneDyn& bone : previous)
        {
            bone.m_pos = Vec2d(-bone.m_pos.x(), bone.m_pos.y());
            bone.m_angle = kPi - bone.m_angle;
            bone.m_scale = Vec2d(bone.m_scale.x(), -bone.m_scale.y());
        }
        skeleton->computeLocals(previous);
    }
}
