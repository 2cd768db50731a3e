#include "animation/AnimLightComponent.h"

#include "animation/AnimBoneDyn.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/AnimManager.h"
#include "animation/AnimMarkerEvent.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimMeshScenePass.h"
#include "animation/AnimPolyline.h"
#include "animation/AnimPolylineEvent.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "animation/SubAnim_Template.h"
#include "core/math/Matrix44.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventActivateReflections.h"
#include "events/EventAnimChanged.h"
#include "events/EventAnimUpdated.h"
#include "events/EventChangeBankId.h"
#include "events/EventChangeGfxMaskInfo.h"
#include "events/EventChangePatch.h"
#include "events/EventPlayAnim.h"
#include "events/EventQueryPosition.h"
#include "events/EventReset.h"
#include "events/EventShow.h"
#include "game_management/GameManager.h"
#include "render/Camera.h"
#include "render/GFXAdapter.h"
#include "render/JobUpdateVisual.h"
#include "render/TYG_Mesh.h"
#include "render/View.h"
#include "render/ZListTypes.h"
#include "world/Actor.h"
#include "world/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr float kFrameStep = 0.016666668f;
        constexpr uint32_t kDefaultBlend = 0xFFFFFFFFu;
        constexpr float kBlendEpsilon = 1e-5f;

        bool sameIds(const AnimLightComponent::PolylineIdList& a, const AnimLightComponent::PolylineIdList& b)
        {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
        }

        int32_t timeToFrame(float t) { return static_cast<int32_t>(std::floor(t / kFrameStep + 0.5f)); }

        float rootKeyAngle(const AnimTrack& track, uint32_t rootIndex, float frame)
        {
            const AnimTrackBonesList& list = track.m_bonesLists[rootIndex];
            uint32_t pick = list.pasStart + list.pasCount - 1u;
            for (uint32_t k = list.pasStart; k < uint32_t(list.pasStart) + list.pasCount; ++k)
            {
                if (float(track.m_boneKeys[k].frame) >= frame)
                {
                    pick = k;
                    break;
                }
            }
            return track.m_boneKeys[pick].getAngle(track.m_angleRange);
        }
    }

    AnimLightComponent::AnimLightComponent() = default;

    AnimLightComponent::~AnimLightComponent()
    {
        destroyMeshScene();
        delete m_updateVisualJob;
    }

    // ---------------------------------------------------------------- data

    void AnimLightComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, 0xC3u))
        {
            serializer->serializeF32(nullptr, m_syncOffset);
            serializer->serializeF32(nullptr, m_startOffset);
            m_subAnimSet.Serialize(serializer, flags);
            serializer->serializePath(nullptr, m_materialShaderPath);
            serializer->serializeStringID(nullptr, m_subSkeleton);
            serializer->serializeBool(nullptr, m_useGridFluid);
            serializer->serializeBool(nullptr, m_useGridFluidModifier);
            serializer->serializeBool(nullptr, m_basicRender);
            serializeDefaultAnim(serializer, "defaultAnim", &m_defaultAnim, flags);
            serializer->serializeBool(nullptr, m_useZOffsetEnabled);
        }
        serializer->closeFlagBlock();
        if (serializer->isFlagged(flags, 0x0Cu))
            SerializePersistent(serializer, flags);
        serializer->closeFlagBlock();
    }

    void AnimLightComponent::SerializePersistent(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->serializeStringID(nullptr, m_lastRequestedAnim);
        serializer->serializeStringID(nullptr, m_pendingAnim);
        serializer->serializeU32(nullptr, m_pendingBlendFrames);
        serializer->Serialize(nullptr, m_frameInfos, flags);
    }

    void AnimLightComponent::serializeDefaultAnim(CSerializerObject* serializer, const char* /*name*/, StringID* anim,
                                                  uint32_t /*flags*/)
    {
        serializer->serializeStringID(nullptr, *anim);
    }

    const AnimLightComponent_Template* AnimLightComponent::getTemplate() const
    {
        return getTemplateAs<AnimLightComponent_Template>();
    }

    bool AnimLightComponent::needsDraw() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return t != nullptr && !t->getDraw2d();
    }

    bool AnimLightComponent::needsDraw2D() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return t != nullptr && t->getDraw2d();
    }

    bool AnimLightComponent::isUseBase() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return t != nullptr && t->getUseBase();
    }

    bool AnimLightComponent::getCanonizeTransitions() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return t == nullptr || t->getCanonizeTransitions();
    }

    StringID AnimLightComponent::getDefaultAnimation() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return t != nullptr ? t->getDefaultAnim() : StringID();
    }

    bool AnimLightComponent::isNotifyingAnimUpdate() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return needsSynchronousUpdate() && t != nullptr && t->getNotifyAnimUpdate();
    }

    bool AnimLightComponent::getDisableVisiblePrediction() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        return (m_flags & kFlagDisableVisiblePrediction) != 0 || (t != nullptr && t->getDisableVisiblePrediction());
    }

    void AnimLightComponent::setForceDirectUpdate(bool count, bool force)
    {
        m_forceDirectUpdateCount += count ? 1 : -1;
        setFlag(kFlagForceDirectUpdate, force);
    }

    StringID AnimLightComponent::getBoneFromGeneric(const StringID& name) const
    {
        const auto it = m_boneMap.find(name);
        return it != m_boneMap.end() ? it->second : name;
    }

    SubAnim* AnimLightComponent::getSubAnim(int32_t index) const { return m_subAnimSet.getSubAnim(index); }

    SubAnim* AnimLightComponent::getSubAnim(const StringID& name) const { return m_subAnimSet.getSubAnim(name); }

    StringID AnimLightComponent::getSubAnimName(uint32_t index) const
    {
        const SubAnim* subAnim = m_subAnimSet.getSubAnim(static_cast<int32_t>(index));
        return subAnim != nullptr ? subAnim->getFriendlyName() : StringID();
    }

    SubAnim* AnimLightComponent::getPlayingSubAnim(uint32_t entry) const
    {
        return entry < m_frameInfos.size() ? m_frameInfos[entry].frameInfo.getSubAnim() : nullptr;
    }

    StringID AnimLightComponent::getPlayingSubAnimName(uint32_t entry) const
    {
        const SubAnim* subAnim = getPlayingSubAnim(entry);
        return subAnim != nullptr ? subAnim->getFriendlyName() : StringID();
    }

    // ---------------------------------------------------------------- life cycle

    void AnimLightComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        // A reload keeps the job it already has rather than leaking it.
        if (m_updateVisualJob == nullptr)
        {
            m_updateVisualJob = new (MemoryId::ID_ANIMATION) JobUpdateVisual;
            // A failed allocation leaves no job: the posts then report false.
            if (m_updateVisualJob != nullptr)
                m_updateVisualJob->setAsManaged(true);
        }
        m_instancePositionOffset = Vec2d(0.0f, 0.0f);

        Actor* actor = GetActor();
        const AnimLightComponent_Template* t = getTemplate();
        // The set template is shared read-only by every actor of the template.
        m_subAnimSet.setTemplate(t != nullptr ? const_cast<SubAnimSet_Template*>(&t->getSubAnimTemplate()) : nullptr);
        m_subAnimSet.setSyncOffset(m_syncOffset);
        if (actor != nullptr)
        {
            for (uint32_t eventClass :
                 {EventChangeGfxMaskInfo::GetClassCRCStatic(), EventPlayAnim::GetClassCRCStatic(),
                  EventReset::GetClassCRCStatic(), EventQueryPosition::GetClassCRCStatic(),
                  EventActivateReflections::GetClassCRCStatic(), EventChangeBankId::GetClassCRCStatic(),
                  EventChangePatch::GetClassCRCStatic()})
                actor->registerEvent(eventClass, this);
            m_subAnimSet.loadResources(actor->getResourceContainer());
        }
        m_currentColor = t != nullptr ? t->getDefaultColor() : Color::white();
        m_subAnimSet.addOwnSubAnims();
        playDefaultAnim();

        m_boneMap.clear();
        if (t != nullptr)
        {
            for (const BoneMapping& mapping : t->getBoneList())
                m_boneMap[mapping.genericBone] = mapping.actualBone;
        }
        AABB box;
        if (actor != nullptr && m_subAnimSet.fillGlobalBoundingBox(box))
        {
            transformLocalBox(box);
            actor->growAABB(box);
        }
        if (!m_materialShaderPath.isEmpty())
            m_subAnimSet.setShaderOverride(m_materialShaderPath);
    }

    void AnimLightComponent::onResourceLoaded()
    {
        m_defaultBoneIndex = -1;
        AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        if (m_subAnimSet.getSubAnimCount() == 0 || skeleton == nullptr)
            return;
        if (!m_subAnimSet.isResolved() && !m_subAnimSet.resolveMarkers())
            return;
        if (!m_subAnimSet.validatePatchBanks(false))
            return;
        if (m_subAnimSet.tracksUsesAlpha())
            m_vertexFormat = 7;
        setFlag(kFlagTracksUseScissor, m_subAnimSet.tracksUsesScissor());

        clearSubSkeleton();
        const AnimLightComponent_Template* t = getTemplate();
        for (const StringID& name : {m_subSkeleton, t != nullptr ? t->getSubSkeletonID() : StringID()})
        {
            if (!name.isValid())
                continue;
            const KeyArray<int32_t>& table = skeleton->getSubSkeletonToIndex();
            const int32_t at = table.find(name.GetValue());
            if (at < 0)
                continue;
            m_subSkeletonIndex = table.getAt(static_cast<uint32_t>(at));
            if (m_subSkeletonIndex >= 0)
                break;
        }

        if (m_frameInfos.empty())
            startPendingAnim();
        if (m_frameInfos.empty())
        {
            AnimLightFrameInfo entry;
            entry.frameInfo.setSubAnimSet(&m_subAnimSet);
            entry.frameInfo.setSubAnimIdx(0, m_startOffset);
            m_frameInfos.push_back(entry);
        }
        else
        {
            applyEntryFlags();
        }
        buildAnimFrameInfos();
        createMeshScene();
        m_defaultBoneIndex = getBoneIndex(StringID("root"));

        if (m_visualAABB.isZero() && t != nullptr && t->getVisualAABBanimID().isValid())
        {
            if (const AnimTrack* track = m_subAnimSet.getTrack(t->getVisualAABBanimID()))
                m_visualAABB = track->m_bounds;
        }
        if (m_visualAABB.isZero())
            m_visualAABB = AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f));
    }

    void AnimLightComponent::onResourceUnloaded() { destroyMeshScene(); }

    void AnimLightComponent::onActorClearComponents()
    {
        SuperClass::onActorClearComponents();
        m_subAnimSet.clear();
        destroyMeshScene();
        delete m_updateVisualJob;
        m_updateVisualJob = nullptr;
    }

    void AnimLightComponent::createMeshScene()
    {
        destroyMeshScene();
        m_animMeshScene = AnimMeshScene::create(m_vertexFormat);
        if (m_animMeshScene == nullptr)
            return;
        m_animMeshScene->cleanPassFilterFlag();
        const SubAnimSet::BankTable& banks = m_subAnimSet.getNameToBank();
        for (uint32_t i = 0; i < banks.size(); ++i)
        {
            if (const GFX_MATERIAL* material = banks.getAt(i).material)
                m_animMeshScene->addPassFilterFlagsFromMaterial(*material, getGfxPrimitiveParam().m_occlusionMode);
        }
        computeFirstPose();
    }

    void AnimLightComponent::computeFirstPose()
    {
        m_frameEvents.clear();
        updateMeshMatrix();
        if (!prepareAnimInfo())
            return;
        AnimInfo& info = m_animMeshScene->getAnimInfo();
        info.m_polylineBonesOnly = false;
        updateVisual(true, false);
        // An asynchronous pose would otherwise wait for the next swap: queries made before it
        // would find no bones.
        if (info.m_doubleBuffered)
            info.swapFrameData();
    }

    void AnimLightComponent::destroyMeshScene()
    {
        for (AnimMeshScenePass* pass : m_scenePasses)
            delete pass;
        m_scenePasses.clear();
        delete m_animMeshScene;
        m_animMeshScene = nullptr;
    }

    void AnimLightComponent::onCheckpointLoaded()
    {
        SuperClass::onCheckpointLoaded();
        const AnimLightComponent_Template* t = getTemplate();
        if (t == nullptr || !t->getRestoreStateAtCheckpoint())
            m_frameInfos.clear();
        if (m_frameInfos.empty())
        {
            playDefaultAnim();
            return;
        }
        // The set is not part of the archive.
        for (AnimLightFrameInfo& entry : m_frameInfos)
            entry.frameInfo.setSubAnimSet(&m_subAnimSet);
    }

    // ---------------------------------------------------------------- events

    void AnimLightComponent::onEvent(Event* event)
    {
        SuperClass::onEvent(event);
        if (event == nullptr)
            return;
        if (auto* play = event->DynamicCast<EventPlayAnim>(EventPlayAnim::GetClassCRCStatic()))
        {
            onPlayAnimEvent(play);
        }
        else if (auto* mask = event->DynamicCast<EventChangeGfxMaskInfo>(EventChangeGfxMaskInfo::GetClassCRCStatic()))
        {
            getGfxPrimitiveParam().m_maskInfo = static_cast<GFXPrimitiveParam::MaskInfo>(mask->getGfxMaskInfo());
        }
        else if (event->DynamicCast<EventReset>(EventReset::GetClassCRCStatic()) != nullptr)
        {
            resetColor();
            m_colorFadeTo = m_currentColor;
            m_colorFadeFrom = m_colorFadeTo;
            m_colorFadeDuration = 0.0f;
            m_colorFadeTimeLeft = 0.0f;
        }
        else if (auto* show = event->DynamicCast<EventShow>(EventShow::GetClassCRCStatic()))
        {
            if (!show->getIsOverrideColor())
                return;
            m_colorFadeFrom = m_currentColor;
            m_colorFadeDuration = m_colorFadeTimeLeft = show->getTransitionTime();
            m_colorFadeTo = show->getOverrideColor();
            m_colorFadeTo.a = show->getIsOverrideAlpha() && !show->getIsAlphaRatio() ? show->getAlpha() : m_currentColor.a;
            if (m_colorFadeDuration <= 0.0f)
            {
                m_currentColor = m_colorFadeTo;
                m_colorFadeFrom = m_currentColor;
            }
        }
        else if (auto* query = event->DynamicCast<EventQueryPosition>(EventQueryPosition::GetClassCRCStatic()))
        {
            if (!query->getBoneId().isValid())
                return;
            const int32_t bone = getBoneIndex(query->getBoneId());
            Vec3d pos;
            Vec2d orientation;
            if (bone >= 0 && getBonePos3d(bone, pos, false) && getBoneOrientation(bone, orientation))
            {
                query->setPos(pos);
                query->setAngle(orientation.getAngle());
            }
        }
        else if (auto* reflections =
                     event->DynamicCast<EventActivateReflections>(EventActivateReflections::GetClassCRCStatic()))
        {
            getGfxPrimitiveParam().m_useRenderInReflection = reflections->getRenderInReflections();
        }
        else if (auto* bank = event->DynamicCast<EventChangeBankId>(EventChangeBankId::GetClassCRCStatic()))
        {
            if (!bank->getBankId().isValid())
                return;
            m_subAnimSet.clearBankIdChange();
            m_subAnimSet.addBankIdChange(bank->getBankId());
        }
        else if (auto* patch = event->DynamicCast<EventChangePatch>(EventChangePatch::GetClassCRCStatic()))
        {
            if (patch->getClear())
                clearPatchChanges();
            if (patch->getBoneId().isValid())
                setPatchChange(patch->getBoneId(), patch->getPatchId());
        }
    }

    void AnimLightComponent::onPlayAnimEvent(EventPlayAnim* event)
    {
        if (setAnim(event->getAnimToPlay(), event->getNbBlendFrame(), event->getForceReset(), event->getAnimPriority()))
            resetCurTime(false);
    }

    void AnimLightComponent::resetColor()
    {
        const AnimLightComponent_Template* t = getTemplate();
        m_currentColor = t != nullptr ? t->getDefaultColor() : Color::white();
    }

    void AnimLightComponent::updateColorFade(float dt)
    {
        if (m_colorFadeFrom == m_colorFadeTo || m_colorFadeDuration == 0.0f)
            return;
        m_colorFadeTimeLeft = std::max(m_colorFadeTimeLeft - dt, 0.0f);
        const float t = 1.0f - m_colorFadeTimeLeft / m_colorFadeDuration;
        if (t == 1.0f)
        {
            m_colorFadeFrom = m_colorFadeTo;
            m_currentColor = m_colorFadeFrom;
            return;
        }
        m_currentColor = Color::Interpolate(m_colorFadeFrom, m_colorFadeTo, t);
    }

    void AnimLightComponent::setPatchChange(const StringID& from, const StringID& to)
    {
        m_patchChangeMap[from] = to;
        m_patchChangeDirty = true;
    }

    void AnimLightComponent::removePatchChange(const StringID& from)
    {
        m_patchChangeMap.erase(from);
        m_patchChangeDirty = true;
    }

    void AnimLightComponent::clearPatchChanges()
    {
        m_patchChangeMap.clear();
        m_patchChangeDirty = true;
    }

    void AnimLightComponent::applyPatchChanges()
    {
        if (!m_patchChangeDirty)
            return;
        m_subAnimSet.setPatchChangeMap(m_patchChangeMap);
        if (m_animMeshScene != nullptr)
            m_animMeshScene->setRebuildPatches(true);
        m_patchChangeDirty = false;
    }

    void AnimLightComponent::sendFrameEvents()
    {
        Actor* actor = GetActor();
        if (actor == nullptr || m_frameEvents.empty() || m_frameInfos.empty() || m_animMeshScene == nullptr)
            return;
        if (m_frameInfos[0].frameInfo.getSubAnim() == nullptr)
            return;
        AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        const AnimInfo& info = m_animMeshScene->getAnimInfo();
        const int32_t root = skeleton != nullptr ? skeleton->getRootIndex() : -1;
        if (root < 0 || static_cast<uint32_t>(root) >= info.getWorkingBoneList().size())
            return;
        // The events are the tracks' own objects, rewritten on every send, and a polyline event
        // points into this component's point buffer: listeners copy what they need and keep no
        // pointer past their onEvent.
        for (uint32_t i = 0; i < m_frameEvents.size(); ++i)
        {
            AnimMarkerEvent* event = m_frameEvents[i];
            if (event == nullptr)
                continue;
            if (auto* polylineEvent = event->DynamicCast<AnimPolylineEvent>(AnimPolylineEvent::GetClassCRCStatic()))
            {
                const AnimPolyline* polyline = findAnimPolyline(polylineEvent->getPolylineID(), true);
                if (polyline == nullptr)
                    continue;
                Vec2d* points = computePolylinePoints(polylineEvent->getPolylineID());
                polylineEvent->setPoints(points, points != nullptr ? polyline->getPoints().size() : 0u);
            }
            event->setSender(actor->getRef());
            actor->onEvent(event);
        }
    }

    // ---------------------------------------------------------------- requests

    bool AnimLightComponent::setAnim(const StringID& anim, uint32_t blendFrames, bool forceReset, uint32_t priority)
    {
        if (priority < m_requestPriority && !isAnimFinishedNoPending())
            return false;
        // Only the newest accepted request is kept.
        m_pendingAnim = anim;
        m_lastRequestedAnim = anim;
        m_pendingBlendFrames = blendFrames;
        m_pendingForceReset = forceReset;
        m_requestPriority = priority;
        return true;
    }

    void AnimLightComponent::playDefaultAnim()
    {
        StringID name = m_defaultAnim;
        if (!name.isValid())
            name = getDefaultAnimation();
        if (!name.isValid() && m_subAnimSet.getSubAnimCount() > 0)
            name = getSubAnimName(0);
        if (name.isValid())
            setAnim(name, kDefaultBlend, false, 0);
    }

    bool AnimLightComponent::isAnimFinished() const
    {
        for (const AnimLightFrameInfo& entry : m_frameInfos)
        {
            if (entry.frameInfo.isFinished())
                return true;
        }
        return false;
    }

    void AnimLightComponent::startPendingAnim()
    {
        if (!m_pendingAnim.isValid())
            return;
        startAnim();
        setFlag(kFlagPolylinesChanged, true);
    }

    void AnimLightComponent::startAnim()
    {
        setupBlend(m_pendingBlendFrames);
        if (Actor* actor = GetActor())
        {
            for (const AnimLightFrameInfo& entry : m_frameInfos)
            {
                if (const SubAnim* subAnim = entry.frameInfo.getSubAnim())
                {
                    EventAnimChanged changed(subAnim->getFriendlyName());
                    changed.setSender(actor->getRef());
                    actor->onEvent(&changed);
                }
            }
        }
        m_frameInfos.clear();
        clearEntryFlags();
        const int32_t index = m_subAnimSet.getSubAnimIndex(m_pendingAnim);
        if (index >= 0 && m_subAnimSet.getSubAnim(index) != nullptr)
        {
            AnimLightFrameInfo entry;
            entry.frameInfo.setSubAnimSet(&m_subAnimSet);
            entry.frameInfo.setSubAnimIdx(index, m_startOffset);
            applySubAnimFlags(entry);
            m_frameInfos.push_back(entry);
        }
        m_pendingAnim.invalidate();
        if (m_pendingForceReset)
        {
            m_pendingForceReset = false;
            resetCurTime(false);
        }
    }

    void AnimLightComponent::resetCurTime(bool /*unused*/)
    {
        for (AnimLightFrameInfo& entry : m_frameInfos)
            entry.frameInfo.restart(m_startOffset);
    }

    void AnimLightComponent::clearEntryFlags()
    {
        m_flags &= ~(kFlagLooped | kFlagUseRootRotation | kFlagDefaultAnimFlip);
        if (useShadow())
            setShadowMul(1.0f);
    }

    void AnimLightComponent::applySubAnimFlags(const AnimLightFrameInfo& entry)
    {
        const SubAnim* subAnim = entry.frameInfo.getSubAnim();
        if (subAnim == nullptr)
            return;
        setFlag(kFlagUseRootRotation, subAnim->getUseRootRotation());
        setFlag(kFlagDefaultAnimFlip, subAnim->getDefaultFlip());
        setFlag(kFlagLooped, entry.frameInfo.getIsLooped());
        if (useShadow())
            setShadowMul(subAnim->getShadowMul());
    }

    void AnimLightComponent::applyEntryFlags()
    {
        clearEntryFlags();
        for (const AnimLightFrameInfo& entry : m_frameInfos)
            applySubAnimFlags(entry);
    }

    int32_t AnimLightComponent::addSubAnim(const StringID& name, bool useBoneOrder, float weight)
    {
        const int32_t index = m_subAnimSet.getSubAnimIndex(name);
        if (index < 0 || m_subAnimSet.getSubAnim(index) == nullptr)
            return -1;
        AnimLightFrameInfo entry;
        entry.frameInfo.setSubAnimSet(&m_subAnimSet);
        entry.frameInfo.setSubAnimIdx(index, m_startOffset);
        entry.useBoneOrder = useBoneOrder;
        entry.weight = weight;
        applySubAnimFlags(entry);
        m_frameInfos.push_back(entry);
        return static_cast<int32_t>(m_frameInfos.size()) - 1;
    }

    void AnimLightComponent::setEntryTime(uint32_t entry, SafeArray<AnimMarkerEvent*>* events, float t)
    {
        if (entry >= m_frameInfos.size())
            return;
        SubAnimFrameInfo& frameInfo = m_frameInfos[entry].frameInfo;
        const SubAnim* subAnim = frameInfo.getSubAnim();
        if (subAnim == nullptr)
            return;
        AnimMarkerEventList passed;
        frameInfo.moveTo(subAnim->getStart() + t, events != nullptr ? &passed : nullptr);
        if (events != nullptr)
        {
            for (uint32_t i = 0; i < passed.size(); ++i)
                events->push_back(passed[i]);
        }
    }

    float AnimLightComponent::getEntryLocalTime(uint32_t entry) const
    {
        if (entry >= m_frameInfos.size())
            return 0.0f;
        const SubAnimFrameInfo& frameInfo = m_frameInfos[entry].frameInfo;
        const SubAnim* subAnim = frameInfo.getSubAnim();
        if (subAnim == nullptr)
            return 0.0f;
        return frameInfo.getIsReversed() ? subAnim->getStop() - frameInfo.getCurrentTime()
                                         : frameInfo.getCurrentTime() - subAnim->getStart();
    }

    void AnimLightComponent::setEntryLocalTime(uint32_t entry, float t)
    {
        if (entry >= m_frameInfos.size())
            return;
        SubAnimFrameInfo& frameInfo = m_frameInfos[entry].frameInfo;
        const SubAnim* subAnim = frameInfo.getSubAnim();
        if (subAnim == nullptr)
            return;
        frameInfo.setCurTime(frameInfo.getIsReversed() ? subAnim->getStop() - t : subAnim->getStart() + t);
    }

    void AnimLightComponent::setCursor(float cursor)
    {
        for (AnimLightFrameInfo& entry : m_frameInfos)
            entry.frameInfo.setCursor(cursor);
    }

    void AnimLightComponent::setLooped(bool looped)
    {
        for (AnimLightFrameInfo& entry : m_frameInfos)
            entry.frameInfo.setIsLooped(looped);
    }

    int32_t AnimLightComponent::findPlayingSubAnim(const StringID& name) const
    {
        for (uint32_t i = 0; i < m_frameInfos.size(); ++i)
        {
            const SubAnim* subAnim = m_frameInfos[i].frameInfo.getSubAnim();
            if (subAnim != nullptr && subAnim->getFriendlyName() == name)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    // ---------------------------------------------------------------- blending and time

    void AnimLightComponent::setupBlend(uint32_t frames)
    {
        if (!isAnimReady())
            return;
        if (frames == kDefaultBlend)
        {
            const AnimLightComponent_Template* t = getTemplate();
            frames = t != nullptr ? t->getDefaultBlendFrames() : 0u;
        }
        AnimInfo& info = m_animMeshScene->getAnimInfo();
        if (frames > 0)
        {
            m_blendFrames = static_cast<float>(frames);
            info.startBlend(1.0f - m_lastDt / (m_blendFrames / 60.0f));
            if (isTrackFacingRight(false) != isTrackFacingRight(true))
                info.mirrorPreviousFrameData();
        }
        else if (m_blendFrames != 0.0f)
        {
            info.stopBlend();
            m_blendFrames = 0.0f;
        }
    }

    bool AnimLightComponent::updateBlend(float /*dt*/)
    {
        if (m_animMeshScene == nullptr)
            return true;
        AnimInfo& info = m_animMeshScene->getAnimInfo();
        if (info.m_blend > 0.0f && m_blendFrames > 0.0f)
        {
            // Real time: lastDt is the frame's time before the play rate.
            info.m_blend -= m_lastDt / (m_blendFrames / 60.0f);
            // Within rounding of 0 is 0: a blend of whole steps ends on its last step.
            if (info.m_blend <= kBlendEpsilon)
            {
                info.stopBlend();
                m_blendFrames = 0.0f;
            }
        }
        return true;
    }

    void AnimLightComponent::updateAnimTime(float dt)
    {
        m_frameEvents.clear();
        if (m_forceDirectUpdateCount == 0 || (m_flags & kFlagForceDirectUpdate) != 0)
        {
            for (AnimLightFrameInfo& entry : m_frameInfos)
            {
                const SubAnim* subAnim = entry.frameInfo.getSubAnim();
                if (subAnim != nullptr && subAnim->getTrack() != nullptr)
                    entry.frameInfo.update(&m_frameEvents, dt);
            }
        }
        buildAnimFrameInfos();
    }

    void AnimLightComponent::buildAnimFrameInfos()
    {
        if (m_frameInfos.size() != m_animFrameInfos.size())
        {
            m_poseUpToDate = false;
            m_animFrameInfos.resize(m_frameInfos.size());
        }
        const AnimLightComponent_Template* t = getTemplate();
        setFlag(kFlagUseZOffset, m_useZOffsetEnabled && (t == nullptr || t->getUseZOffset()));
        const bool smooth = t != nullptr && t->getSmoothAnim();
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        m_nextPolylines.clear();
        bool upToDate = m_poseUpToDate;
        for (uint32_t i = 0; i < m_frameInfos.size(); ++i)
        {
            const AnimLightFrameInfo& entry = m_frameInfos[i];
            const float time = entry.frameInfo.getCurrentTime();
            const float frame = smooth ? std::max(0.0f, time / kFrameStep)
                                       : std::max(0.0f, std::floor(time / kFrameStep + 0.5f));
            AnimFrameInfo& slot = m_animFrameInfos[i];
            upToDate = upToDate && slot.subAnimIndex == entry.frameInfo.getSubAnimIdx() &&
                       std::fabs(slot.frame - frame) < 1e-5f && std::fabs(slot.weight - entry.weight) < 1e-5f;
            slot.subAnimIndex = entry.frameInfo.getSubAnimIdx();
            slot.frame = frame;
            slot.weight = entry.weight;
            slot.usePatches = entry.useBoneOrder;
            slot.boneMask.clear();
            if (m_subSkeletonIndex >= 0 && skeleton != nullptr &&
                static_cast<uint32_t>(m_subSkeletonIndex) < skeleton->getSubSkeletonMasks().size())
            {
                for (uint8_t b : skeleton->getSubSkeletonMasks()[static_cast<uint32_t>(m_subSkeletonIndex)])
                    slot.boneMask.push_back(b);
            }
            if (const SubAnim* subAnim = m_subAnimSet.getSubAnim(entry.frameInfo.getSubAnimIdx()))
            {
                if (subAnim->getTemplate() != nullptr && subAnim->getTemplate()->getIsForceZOffset())
                    m_flags |= kFlagUseZOffset;
                if (const AnimTrack* track = subAnim->getTrack())
                {
                    if (const AnimTrackPolyline* polylines = track->getPolylinesAtFrame(frame))
                    {
                        for (const StringID& id : polylines->polylines)
                            m_nextPolylines.push_back(id);
                    }
                }
            }
        }
        m_poseUpToDate = upToDate;
        if (!sameIds(m_nextPolylines, m_activePolylines))
        {
            setFlag(kFlagPolylinesChanged, true);
            std::swap(m_nextPolylines, m_activePolylines);
        }
    }

    // ---------------------------------------------------------------- the frame

    void AnimLightComponent::Update(float dt)
    {
        m_lastDt = dt;
        const float step = dt * m_playRate;
        setFlag(kFlagPolylinesChanged, false);
        Actor* actor = GetActor();
        if (m_animMeshScene == nullptr || actor == nullptr || !actor->isPhysicalReady())
            return;
        applyPatchChanges();
        m_animMeshScene->setWorldBox(computeVisualBox());
        updateActorAABB();
        updateVisiblePrediction();
        if (useShadow())
            updateShadowFromPose(step);
        GraphicComponent::Update(step);
        updateColorFade(step);
        if (!updateBlend(step))
            return;
        startPendingAnim();
        if ((m_flags & kFlagUpdateAnimTime) != 0)
            updateAnimTime(step);
        updateMeshMatrix();
        if (isPoseUpToDate())
        {
            m_animMeshScene->getAnimInfo().m_depth = getAnimPosition().z();
            applyPrimitiveParams();
            if ((m_flags & kFlagTracksUseScissor) != 0)
                updateScissorBox();
            postUpdateVisual();
            return;
        }
        if (!prepareAnimInfo())
            return;
        if (!needsSynchronousUpdate())
        {
            postUpdateJob(true, true);
            return;
        }
        updateVisual(true, false);
        const AnimLightComponent_Template* t = getTemplate();
        if (t != nullptr && t->getNotifyAnimUpdate())
        {
            EventAnimUpdated updated(step);
            updated.setSender(actor->getRef());
            actor->onEvent(&updated);
        }
        if (!isProcedural())
            postUpdateJob(false, true);
    }

    void AnimLightComponent::updateShadowFromPose(float step)
    {
        float angle = 0.0f;
        Vec2d offset(0.0f, 0.0f);
        const GraphicComponent_Template* t = GraphicComponent::getTemplate();
        const Actor* actor = GetActor();
        if (!m_frameInfos.empty() && m_animMeshScene != nullptr && t != nullptr && actor != nullptr)
        {
            const AnimInfo& info = m_animMeshScene->getAnimInfo();
            AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
            const int32_t root = skeleton != nullptr ? skeleton->getRootIndex() : -1;
            if (t->getUseRootBone() && root >= 0 && static_cast<uint32_t>(root) < info.getWorkingBoneList().size())
                angle = info.getWorkingBoneList()[static_cast<uint32_t>(root)].m_angle;
            if (t->getUseBoneName().isValid())
            {
                const int32_t bone = getBoneIndex(t->getUseBoneName());
                Vec2d pos;
                if (bone >= 0 && getBonePos(bone, pos, false))
                {
                    offset.x() = pos.x() - actor->getPos().x();
                    if (actor->getIsFlipped() && !t->getUseNoColShadow())
                        offset.x() = -offset.x();
                }
            }
        }
        updateShadow(offset, step, angle);
    }

    bool AnimLightComponent::isPoseUpToDate()
    {
        const AnimInfo& info = m_animMeshScene->getAnimInfo();
        const bool keep = m_poseUpToDate && !m_subAnimSet.bankChanged() && !isProcedural() && !(info.m_blend > 0.0f) &&
                          !m_animMeshScene->getRebuildPatches() &&
                          (!m_animMeshScene->getPatchZList().getPatches().empty() || !isVisiblePrediction());
        if (keep)
            return true;
        m_poseUpToDate = true;
        m_subAnimSet.resetBankChanged();
        return false;
    }

    bool AnimLightComponent::needsSynchronousUpdate() const
    {
        const AnimLightComponent_Template* t = getTemplate();
        if ((t != nullptr && t->getIsSynchronous()) || isProcedural() || !m_frameEvents.empty() ||
            (m_flags & kFlagForceSynchro) != 0)
            return true;
        return (m_flags & kFlagPolylinesChanged) != 0;
    }

    bool AnimLightComponent::prepareAnimInfo()
    {
        if (m_animMeshScene == nullptr)
            return false;
        AnimInfo& info = m_animMeshScene->getAnimInfo();
        const AnimLightComponent_Template* t = getTemplate();
        info.setSubAnimSet(&m_subAnimSet);
        const bool facingRight = isFacingRight();
        if (facingRight != m_flipState)
        {
            // A pose kept from the other side would blend through the mirror.
            if (info.m_blend > 0.0f)
                info.stopBlend();
            m_flipState = facingRight;
        }
        info.setVecAnimFrameInfo(&m_animFrameInfos);
        info.m_doubleBuffered = !needsSynchronousUpdate();
        info.m_facingFlag = facingRight;
        info.m_useRootRotation = (m_flags & kFlagUseRootRotation) != 0;
        info.m_vertexFormat = m_vertexFormat;
        info.m_hDiv = getHDiv();
        info.m_vDiv = getVDiv();
        info.m_canonizeTransitions = getCanonizeTransitions();
        const GraphicComponent_Template* graphic = GraphicComponent::getTemplate();
        info.m_selfIllumColor = graphic != nullptr ? graphic->getSelfIllumColor() : Color::zero();
        info.m_depth = getAnimPosition().z();
        applyPrimitiveParams();
        info.m_zOrderExtract = t != nullptr ? t->getZOrderExtract() : 0.0f;
        info.m_polylineBonesOnly = !isVisiblePrediction() && !getDisableVisiblePrediction();
        info.m_globalData.clear();
        const bool split = (m_flags & kFlagUseZOffset) != 0 && t != nullptr && t->getFrontZOffset() != t->getBackZOffset();
        info.m_zSplitIndex = split ? 0 : -1;
        if ((m_flags & kFlagTracksUseScissor) != 0)
            updateScissorBox();
        return !m_animFrameInfos.empty();
    }

    void AnimLightComponent::applyPrimitiveParams()
    {
        if (m_animMeshScene == nullptr)
            return;
        GFXPrimitiveParam param = getGfxPrimitiveParam();
        param.m_colorFactor = param.m_colorFactor * m_currentColor;
        param.m_colorFactor.a *= getAlpha();
        m_animMeshScene->setCommonParam(param);
    }

    bool AnimLightComponent::postUpdateJob(bool updateAnimation, bool prepareDraw)
    {
        const bool visible = isVisiblePrediction();
        // An unseen component only needs its pose kept up to date.
        if ((!updateAnimation && !visible) || m_updateVisualJob == nullptr || m_animMeshScene == nullptr)
            return false;
        JobUpdateVisualContext context;
        context.component = this;
        context.updateAnim = updateAnimation;
        context.updateDraw = prepareDraw && visible;
        m_updateVisualJob->setContext(context);
        if (Scheduler* scheduler = Scheduler::get())
            scheduler->endJob(m_updateVisualJob);
        else
            m_updateVisualJob->execute(true); // the scheduler would run it at once too
        if (updateAnimation)
        {
            // The swap makes the working pose the one queries read.
            AnimManager* manager = AnimManager::getptr();
            const Actor* actor = GetActor();
            if (manager != nullptr && actor != nullptr)
                manager->registerAnimForSyncro(&m_animMeshScene->getAnimInfo(), actor->getRef());
        }
        return true;
    }

    void AnimLightComponent::updateVisual(bool updateAnimation, bool prepare)
    {
        // Callers promise a scene; one that was released meanwhile leaves nothing to pose or draw.
        if (m_animMeshScene == nullptr)
            return;
        if (updateAnimation)
        {
            m_animMeshScene->getAnimInfo().computeFrame();
            if (m_animMeshScene->getRebuildPatches())
            {
                m_animMeshScene->getPatchZList().setDirty();
                m_animMeshScene->setRebuildPatches(false);
            }
            sendFrameEvents();
            // The hook may move the actor; the draw data below must see where it went.
            postUpdateVisual();
        }
        if (prepare)
            prepareDraw();
    }

    void AnimLightComponent::prepareDraw()
    {
        if (m_animMeshScene != nullptr)
            m_animMeshScene->buildDrawData();
    }

    void AnimLightComponent::updateVisiblePrediction()
    {
        const Actor* actor = GetActor();
        bool visible = false;
        if (actor != nullptr && getAlpha() > 1e-5f)
        {
            visible = needsDraw2D();
            for (const View* view : View::getViews())
            {
                if (visible)
                    break;
                const Camera* camera = view != nullptr ? view->getCamera() : nullptr;
                visible = view != nullptr && view->isActive() && camera != nullptr &&
                          camera->getViewFrustum().isInFrustum(actor->getAABB3d());
            }
        }
        if (visible != ((m_flags & kFlagVisiblePrediction) != 0))
        {
            setFlag(kFlagVisiblePrediction, visible);
            m_poseUpToDate = false;
        }
    }

    // ---------------------------------------------------------------- placement and boxes

    float AnimLightComponent::getAnimAngle() const
    {
        const Actor* actor = GetActor();
        const GraphicComponent_Template* graphic = GraphicComponent::getTemplate();
        return (actor != nullptr ? actor->getAngle() : 0.0f) + (graphic != nullptr ? graphic->getRotOffset().ToRadians() : 0.0f);
    }

    Vec2d AnimLightComponent::getAnimScale() const
    {
        const Actor* actor = GetActor();
        const AnimLightComponent_Template* t = getTemplate();
        const Vec2d actorScale = actor != nullptr ? actor->getScale() : Vec2d(1.0f, 1.0f);
        const Vec2d templateScale = t != nullptr ? t->getScale() : Vec2d(1.0f, 1.0f);
        return Vec2d(actorScale.x() * m_scaleMultiplier.x() * templateScale.x(),
                     actorScale.y() * m_scaleMultiplier.y() * templateScale.y());
    }

    Vec2d AnimLightComponent::getOffset() const
    {
        Vec2d offset = GraphicComponent::getOffset() + m_instancePositionOffset;
        const Actor* actor = GetActor();
        if (isUseBase() && actor != nullptr)
            offset.y() -= actor->getRadius();
        return offset.Rotate(getAnimAngle());
    }

    Vec3d AnimLightComponent::getAnimPosition() const
    {
        const Actor* actor = GetActor();
        const Vec3d pos = actor != nullptr ? actor->getPos() : Vec3d(0.0f, 0.0f, 0.0f);
        const Vec2d offset = getOffset();
        return Vec3d(pos.x() + offset.x(), pos.y() + offset.y(), pos.z());
    }

    bool AnimLightComponent::isFacingRight() const
    {
        const Actor* actor = GetActor();
        bool right = actor == nullptr || !actor->getIsFlipped();
        if (getDefaultAnimFlip())
            right = !right;
        const AnimLightComponent_Template* t = getTemplate();
        if (t != nullptr && t->getStartFlip())
            right = !right;
        return right;
    }

    bool AnimLightComponent::isTrackFacingRight(bool ignoreRoot) const
    {
        if (m_animFrameInfos.empty())
            return true;
        const SubAnim* subAnim = m_subAnimSet.getSubAnim(m_animFrameInfos[0].subAnimIndex);
        const AnimTrack* track = subAnim != nullptr ? subAnim->getTrack() : nullptr;
        if (track == nullptr)
            return true;
        AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        const int32_t root = skeleton != nullptr ? skeleton->getRootIndex() : -1;
        if (subAnim->getUseRootFlip() && !ignoreRoot && root >= 0 &&
            static_cast<uint32_t>(root) < track->m_bonesLists.size() &&
            track->m_bonesLists[static_cast<uint32_t>(root)].pasCount > 0)
            return std::cos(rootKeyAngle(*track, static_cast<uint32_t>(root), m_animFrameInfos[0].frame)) > 0.0f;
        return (track->m_flags & 2u) != 0;
    }

    void AnimLightComponent::updateMeshMatrix()
    {
        TYG_Mesh* mesh = m_animMeshScene != nullptr ? m_animMeshScene->getFirstMesh() : nullptr;
        if (mesh == nullptr)
            return;
        const AnimLightComponent_Template* t = getTemplate();
        Vec2d scale = getAnimScale();
        const bool mirror = isTrackFacingRight(false) != isFacingRight();
        const Vec3d position = getAnimPosition();
        if (t != nullptr && t->getDraw2d())
        {
            scale = scale * 64.0f;
            if (mirror)
                scale.x() = -scale.x();
            mesh->set2DPosAndScale(Vec2d(position.x(), position.y()), scale);
            mesh->set2DRotation(getAnimAngle());
            return;
        }
        // Exact for an unturned actor: bone queries read positions straight through it.
        const float angle = getAnimAngle();
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float sx = mirror ? -scale.x() : scale.x();
        simd_tyg::Matrix44 matrix;
        matrix.setRow(0, simd_tyg::Vector4(c * sx, s * sx, 0.0f, 0.0f));
        matrix.setRow(1, simd_tyg::Vector4(-s * scale.y(), c * scale.y(), 0.0f, 0.0f));
        matrix.setRow(2, simd_tyg::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
        matrix.setRow(3, simd_tyg::Vector4(position.x(), position.y(), position.z(), 1.0f));
        mesh->setMatrix(matrix);
    }

    void AnimLightComponent::transformLocalBox(AABB& box) const
    {
        const Actor* actor = GetActor();
        const bool is2D = actor != nullptr && actor->getIs2D();
        Vec2d scale = getAnimScale();
        if (is2D)
            scale = scale * 64.0f;
        box.Scale(scale);
        if (actor != nullptr && actor->getIsFlipped())
            box = AABB(Vec2d(-box.getMax().x(), box.getMin().y()), Vec2d(-box.getMin().x(), box.getMax().y()));
        if (is2D)
            box = AABB(Vec2d(box.getMin().x(), -box.getMax().y()), Vec2d(box.getMax().x(), -box.getMin().y()));
        box.Rotate(getAnimAngle());
        const Vec3d pos = getAnimPosition();
        box.Translate(Vec2d(pos.x(), pos.y()));
    }

    AABB AnimLightComponent::getVisualAABB() const
    {
        const Actor* actor = GetActor();
        if (getTemplate() == nullptr)
            return actor != nullptr ? actor->getAABB() : AABB();
        AABB box = m_visualAABB;
        box.Scale(getAnimScale());
        if (actor != nullptr && actor->getIsFlipped())
            box = AABB(Vec2d(-box.getMax().x(), box.getMin().y()), Vec2d(-box.getMin().x(), box.getMax().y()));
        box.Rotate(getAnimAngle());
        const Vec3d pos = getAnimPosition();
        box.Translate(Vec2d(pos.x(), pos.y()));
        return box;
    }

    AABB AnimLightComponent::getTracksBox() const
    {
        AABB box;
        box.invalidate();
        for (const AnimFrameInfo& slot : m_animFrameInfos)
        {
            const SubAnim* subAnim = m_subAnimSet.getSubAnim(slot.subAnimIndex);
            const AnimTrack* track = subAnim != nullptr ? subAnim->getTrack() : nullptr;
            if (track != nullptr && track->m_bounds.isValid())
                box.grow(track->m_bounds);
        }
        return box;
    }

    AABB AnimLightComponent::computeVisualBox() const
    {
        AABB box = getTracksBox();
        if (!box.isValid())
            return getVisualAABB();
        transformLocalBox(box);
        return box;
    }

    void AnimLightComponent::updateActorAABB()
    {
        Actor* actor = GetActor();
        if (actor != nullptr && m_animMeshScene != nullptr)
            actor->growAABB(m_animMeshScene->getWorldBox());
    }

    void AnimLightComponent::updateScissorBox()
    {
        if (m_animMeshScene == nullptr)
            return;
        AABB box;
        box.invalidate();
        for (const AnimFrameInfo& slot : m_animFrameInfos)
        {
            const SubAnim* subAnim = m_subAnimSet.getSubAnim(slot.subAnimIndex);
            const AnimTrack* track = subAnim != nullptr ? subAnim->getTrack() : nullptr;
            if (track != nullptr && track->m_scissor.isValid())
                box.grow(track->m_scissor);
        }
        m_animMeshScene->getAnimInfo().m_scissorBox = box;
    }

    // ---------------------------------------------------------------- drawing

    void AnimLightComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_invisible || m_frameInfos.empty() || !isVisiblePrediction() || m_animMeshScene == nullptr ||
            actor == nullptr || adapter == nullptr)
            return;
        applyPrimitiveParams();
        float depth = actor->getDepth() + getDepthOffset();
        if (useShadow())
            batchShadow(views);
        const AnimLightComponent_Template* t = getTemplate();
        const AnimDraw::PassZList& passZ = m_animMeshScene->getDraw().getPassZList();
        if (!passZ.empty())
        {
            const float amplify = t != nullptr && t->getZAmplify() != 0.0f ? t->getZAmplify() : 0.0001f;
            for (uint32_t i = 0; i < passZ.size(); ++i)
                batchPass(views, i, depth + amplify * passZ[i]);
            return;
        }
        const float front = t != nullptr ? t->getFrontZOffset() : 0.0f;
        const float back = t != nullptr ? t->getBackZOffset() : 0.0f;
        const bool useZOffset = (m_flags & kFlagUseZOffset) != 0;
        if (useZOffset && front != back)
        {
            if (m_animMeshScene->getAnimInfo().m_zSplitIndex != 0)
                batchPass(views, 0, depth + back);
            batchPass(views, 1, depth + front);
            return;
        }
        if (useZOffset)
            depth += front;
        // Grid fluids draw nothing in this engine: only the basic render queues.
        if (m_basicRender)
            adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, m_animMeshScene, depth, actor->getRef());
    }

    AnimMeshScenePass* AnimLightComponent::getPass(uint32_t index)
    {
        while (m_scenePasses.size() < index + 1u)
            m_scenePasses.push_back(nullptr);
        AnimMeshScenePass*& pass = m_scenePasses[index];
        if (pass == nullptr)
        {
            pass = new (MemoryId::ID_ANIMATION) AnimMeshScenePass(m_animMeshScene, index);
            if (pass != nullptr)
            {
                pass->cleanPassFilterFlag();
                pass->addPassFilterFlag(m_animMeshScene->getPassFilterFlag());
            }
        }
        if (pass != nullptr)
            pass->getCommonParam().m_maskInfo = getGfxPrimitiveParam().m_maskInfo;
        return pass;
    }

    void AnimLightComponent::batchPass(const ViewVector& views, uint32_t index, float depth)
    {
        AnimMeshScenePass* pass = getPass(index);
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (pass != nullptr && m_basicRender && adapter != nullptr && actor != nullptr)
            adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, pass, depth, actor->getRef());
    }

    void AnimLightComponent::batchPass2D(const ViewVector& views, uint32_t index, float depth)
    {
        AnimMeshScenePass* pass = getPass(index);
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (pass != nullptr && adapter != nullptr && actor != nullptr)
            adapter->getZListManager().AddPrimitiveInZList<ZLIST_2D>(views, pass, depth, actor->getRef());
    }

    void AnimLightComponent::batchPrimitives2D(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_frameInfos.empty() || !isVisiblePrediction() || m_animMeshScene == nullptr || actor == nullptr ||
            adapter == nullptr)
            return;
        const float depth = actor->getDepth() + getDepthOffset() + static_cast<float>(m_rank2D);
        const AnimLightComponent_Template* t = getTemplate();
        const float front = t != nullptr ? t->getFrontZOffset() : 0.0f;
        const float back = t != nullptr ? t->getBackZOffset() : 0.0f;
        if ((m_flags & kFlagUseZOffset) != 0 && front != back)
        {
            if (m_animMeshScene->getAnimInfo().m_zSplitIndex != 0)
                batchPass2D(views, 0, std::max(0.0f, depth + back));
            batchPass2D(views, 1, std::max(0.0f, depth + front));
            return;
        }
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_2D>(views, m_animMeshScene, std::max(0.0f, depth),
                                                                 actor->getRef());
    }

    // ---------------------------------------------------------------- bones

    bool AnimLightComponent::isAnimReady() const
    {
        const Actor* actor = GetActor();
        return actor != nullptr && m_animMeshScene != nullptr && actor->isPhysicalReady();
    }

    int32_t AnimLightComponent::getBoneIndex(const StringID& name) const
    {
        if (!isAnimReady())
            return -1;
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        return skeleton != nullptr ? skeleton->getBoneIndex(name) : -1;
    }

    int32_t AnimLightComponent::getBoneCount() const
    {
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        if (!isAnimReady() || m_frameInfos.empty() || skeleton == nullptr)
            return -1;
        return static_cast<int32_t>(skeleton->getBoneCount());
    }

    bool AnimLightComponent::isBoneValid(int32_t index) const
    {
        if (isVisiblePrediction() || getDisableVisiblePrediction() || m_frameInfos.empty())
            return true;
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        if (skeleton == nullptr || index < 0 || static_cast<uint32_t>(index) >= skeleton->getBoneCount())
            return false;
        return (skeleton->getBone(index)->getFlags() & AnimBone::kFlagPolyline) != 0;
    }

    int32_t AnimLightComponent::resolveQueryIndex(int32_t index) const
    {
        return isBoneValid(index) ? index : m_defaultBoneIndex;
    }

    const AnimBoneDyn* AnimLightComponent::queryBone(int32_t index) const
    {
        if (!isAnimReady())
            return nullptr;
        const AnimInfo::BoneList& bones = m_animMeshScene->getAnimInfo().getCurrentFrameData().bones;
        index = resolveQueryIndex(index);
        // Without a "root" bone the fallback is -1: there is no bone to read.
        if (index < 0 || static_cast<uint32_t>(index) >= bones.size())
            return nullptr;
        return &bones[static_cast<uint32_t>(index)];
    }

    Vec2d AnimLightComponent::transformPoint(const Vec2d& point) const
    {
        const TYG_Mesh* mesh = m_animMeshScene != nullptr ? m_animMeshScene->getFirstMesh() : nullptr;
        if (mesh == nullptr)
            return point;
        const simd_tyg::Matrix44& m = mesh->getMatrix();
        const simd_tyg::Vector4 r0 = m.getRow(0), r1 = m.getRow(1), r3 = m.getRow(3);
        return Vec2d(point.x() * r0.x + point.y() * r1.x + r3.x, point.x() * r0.y + point.y() * r1.y + r3.y);
    }

    Vec2d AnimLightComponent::transformVector(const Vec2d& vector) const
    {
        const TYG_Mesh* mesh = m_animMeshScene != nullptr ? m_animMeshScene->getFirstMesh() : nullptr;
        if (mesh == nullptr)
            return vector;
        const simd_tyg::Matrix44& m = mesh->getMatrix();
        const simd_tyg::Vector4 r0 = m.getRow(0), r1 = m.getRow(1);
        return Vec2d(vector.x() * r0.x + vector.y() * r1.x, vector.x() * r0.y + vector.y() * r1.y);
    }

    bool AnimLightComponent::getBonePos(int32_t index, Vec2d& out, bool boneEnd) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        if (bone == nullptr)
            return false;
        if (GetActor()->getIs2D())
        {
            out = boneEnd ? bone->m_pos + bone->getDirection() : bone->m_pos;
            return true;
        }
        out = transformPoint(bone->m_pos);
        if (boneEnd)
            out += transformVector(bone->getDirection());
        return true;
    }

    bool AnimLightComponent::getBonePos3d(int32_t index, Vec3d& out, bool boneEnd) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        Vec2d pos;
        if (bone == nullptr || !getBonePos(index, pos, boneEnd))
            return false;
        float z = GetActor()->getDepth();
        if ((m_flags & kFlagUseZOffset) != 0)
        {
            const AnimLightComponent_Template* t = getTemplate();
            if (t != nullptr)
                z += bone->m_z > 0.0f ? t->getFrontZOffset() : t->getBackZOffset();
        }
        out = Vec3d(pos.x(), pos.y(), z);
        return true;
    }

    bool AnimLightComponent::getBoneOrientation(int32_t index, Vec2d& out) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        if (bone == nullptr)
            return false;
        if (GetActor()->getIs2D())
        {
            out = bone->getDirection();
            return true;
        }
        out = transformVector(bone->getDirection());
        out.normalize();
        return true;
    }

    bool AnimLightComponent::getBoneAngle(int32_t index, float& out, bool worldDirection) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        if (bone == nullptr)
            return false;
        if (worldDirection)
        {
            Vec2d orientation;
            if (!getBoneOrientation(index, orientation))
                return false;
            out = orientation.getAngle();
            return true;
        }
        out = bone->getAngle() + GetActor()->getAngle();
        return true;
    }

    bool AnimLightComponent::getBoneScale(int32_t index, Vec2d& out) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        if (bone == nullptr)
            return false;
        out = bone->m_scale;
        return true;
    }

    bool AnimLightComponent::getBoneAlpha(int32_t index, float& out) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        if (bone == nullptr)
            return false;
        out = bone->m_alpha;
        return true;
    }

    bool AnimLightComponent::setBoneAlpha(int32_t index, const float& alpha)
    {
        auto* bone = const_cast<AnimBoneDyn*>(queryBone(index));
        if (bone == nullptr)
            return false;
        bone->m_alpha = alpha;
        return true;
    }

    bool AnimLightComponent::getBoneLength(int32_t index, float& out) const
    {
        const AnimBoneDyn* bone = queryBone(index);
        if (bone == nullptr)
            return false;
        out = bone->m_length * GetActor()->getScale().x();
        return true;
    }

    AnimBoneDyn* AnimLightComponent::getModifiableBone(int32_t index, bool local)
    {
        if (!isAnimReady())
            return nullptr;
        m_flags |= kFlagBoneModification;
        if (local)
            m_flags |= kFlagBoneModificationLocal;
        AnimInfo::BoneList& bones = m_animMeshScene->getAnimInfo().getCurrentBoneList();
        if (index == -1 || !isBoneValid(index))
            index = m_defaultBoneIndex;
        if (index < 0 || static_cast<uint32_t>(index) >= bones.size())
            return nullptr;
        return &bones[static_cast<uint32_t>(index)];
    }

    // ---------------------------------------------------------------- root motion

    bool AnimLightComponent::hasTrackPosKeys(uint32_t entry) const
    {
        if (m_animMeshScene == nullptr || entry >= m_animFrameInfos.size())
            return false;
        const SubAnim* subAnim = m_subAnimSet.getSubAnim(m_animFrameInfos[entry].subAnimIndex);
        const AnimTrack* track = subAnim != nullptr ? subAnim->getTrack() : nullptr;
        return track != nullptr && !track->m_rootPositions.empty();
    }

    Vec2d AnimLightComponent::orientRootMotion(Vec2d p) const
    {
        const bool mirror = isTrackFacingRight(false) != isFacingRight();
        const Vec2d scale = getAnimScale();
        p = Vec2d(p.x() * scale.x(), p.y() * scale.y());
        const Actor* actor = GetActor();
        const float angle = actor != nullptr ? actor->getAngle() : 0.0f;
        p = p.Rotate(mirror ? -angle : angle);
        if (mirror)
            p.x() = -p.x();
        return p;
    }

    Vec2d AnimLightComponent::sampleRootMotion(uint32_t entry) const
    {
        if (!hasTrackPosKeys(entry))
            return Vec2d(0.0f, 0.0f);
        const AnimFrameInfo& slot = m_animFrameInfos[entry];
        const SubAnim* subAnim = m_subAnimSet.getSubAnim(slot.subAnimIndex);
        const auto& keys = subAnim->getTrack()->m_rootPositions;
        const int32_t last = static_cast<int32_t>(keys.size()) - 1;
        const int32_t start = std::clamp(timeToFrame(subAnim->getStart()), 0, last);
        const int32_t stop = timeToFrame(subAnim->getStop());
        const float k = std::clamp(slot.frame + 0.5f, static_cast<float>(start), static_cast<float>(stop - 1));
        const int32_t key = std::clamp(static_cast<int32_t>(k), 0, last);
        return orientRootMotion(keys[static_cast<uint32_t>(key)] - keys[static_cast<uint32_t>(start)]);
    }

    Vec2d AnimLightComponent::getRootMotionDelta(uint32_t entry, bool* valid) const
    {
        bool isValid = m_animMeshScene != nullptr && entry < m_animFrameInfos.size();
        Vec2d delta(0.0f, 0.0f);
        if (isValid)
        {
            const AnimFrameInfo& slot = m_animFrameInfos[entry];
            const SubAnim* subAnim = m_subAnimSet.getSubAnim(slot.subAnimIndex);
            const AnimTrack* track = subAnim != nullptr ? subAnim->getTrack() : nullptr;
            if (track == nullptr || track->m_rootPositions.empty())
            {
                isValid = false;
            }
            else
            {
                const auto& keys = track->m_rootPositions;
                const int32_t count = static_cast<int32_t>(keys.size());
                const int32_t start = timeToFrame(subAnim->getStart());
                const int32_t stop = timeToFrame(subAnim->getStop());
                int32_t k1 = static_cast<int32_t>(slot.frame + 0.5f);
                int32_t k0 = subAnim->getIsReversed() ? k1 + 1 : k1 - 1;
                if (k0 < start)
                {
                    ++k0;
                    ++k1;
                }
                if (k0 == -1)
                {
                    k0 = 0;
                    k1 = 1;
                }
                k0 = std::min(k0, count - 1);
                if (k1 >= stop)
                {
                    isValid = false;
                    k1 = k0;
                }
                // Keys outside the track would read past it.
                k0 = std::clamp(k0, 0, count - 1);
                k1 = std::clamp(k1, 0, count - 1);
                delta = orientRootMotion(keys[static_cast<uint32_t>(k1)] - keys[static_cast<uint32_t>(k0)]);
                const Actor* actor = GetActor();
                const GameManager* game = GameManager::get();
                const float factor = (actor != nullptr ? actor->getTimeFactor() : 1.0f) *
                                     (game != nullptr ? game->getMotionFactor() : 1.0f) * subAnim->getPlayRate();
                const Vec2d actorScale = actor != nullptr ? actor->getScale() : Vec2d(1.0f, 1.0f);
                delta = Vec2d(delta.x() * factor * actorScale.x(), delta.y() * factor * actorScale.y());
            }
        }
        if (valid != nullptr)
            *valid = isValid;
        return delta;
    }

    // ---------------------------------------------------------------- animation polylines

    AnimPolyline* AnimLightComponent::findAnimPolyline(const StringID& id, bool working) const
    {
        if (!isAnimReady() || m_frameInfos.empty())
            return nullptr;
        const AnimInfo& info = m_animMeshScene->getAnimInfo();
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        if (skeleton == nullptr)
            return nullptr;
        const auto& list = working ? info.getWorkingPolyList() : info.getCurrentPolyList();
        for (const StringID& name : list)
        {
            const AnimPolyline* polyline = nullptr;
            if (name == id && skeleton->getPolyline(name, polyline) && polyline != nullptr)
                return const_cast<AnimPolyline*>(polyline);
        }
        return nullptr;
    }

    Vec2d* AnimLightComponent::computePolylinePoints(const StringID& id)
    {
        const AnimPolyline* polyline = findAnimPolyline(id, false);
        if (polyline == nullptr)
            return nullptr;
        AnimInfo& info = m_animMeshScene->getAnimInfo();
        const Vec2d* source = info.getPolylinePoints(id, true);
        if (source == nullptr)
            return nullptr;
        const Vec2d* begin = info.getPolylinePointBufferBegin();
        const uint32_t size = info.getPolylinePointBufferSize();
        const uint32_t at = static_cast<uint32_t>(source - begin);
        const uint32_t count = polyline->getPoints().size();
        if (uint64_t(at) + count > size)
            return nullptr;
        m_polylinePoints.resize(size);
        const bool is2D = GetActor()->getIs2D();
        for (uint32_t i = at; i < at + count; ++i)
            m_polylinePoints[i] = is2D ? begin[i] : transformPoint(begin[i]);
        return &m_polylinePoints[at];
    }

    Vec2d* AnimLightComponent::getAnimPolylinePoints(const StringID& id, uint32_t* count, uint32_t* flags)
    {
        const AnimPolyline* polyline = findAnimPolyline(id, false);
        Vec2d* points = polyline != nullptr ? computePolylinePoints(id) : nullptr;
        if (count != nullptr)
            *count = points != nullptr ? polyline->getPoints().size() : 0u;
        if (flags != nullptr)
            *flags = points != nullptr ? polyline->getFlags() : 0u;
        return points;
    }

    Vec2d* AnimLightComponent::getPolylinePointByName(const StringID& pointName, AnimPolyline** polyline,
                                                      uint32_t* index)
    {
        if (!isAnimReady() || m_frameInfos.empty())
            return nullptr;
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        if (skeleton == nullptr)
            return nullptr;
        for (const StringID& name : m_animMeshScene->getAnimInfo().getCurrentPolyList())
        {
            const AnimPolyline* line = nullptr;
            if (!skeleton->getPolyline(name, line) || line == nullptr)
                continue;
            const int32_t at = line->getPointNameToIndex().find(pointName.GetValue());
            if (at < 0)
                continue;
            const int32_t point = line->getPointNameToIndex().getAt(static_cast<uint32_t>(at));
            Vec2d* points = computePolylinePoints(name);
            if (points == nullptr || point < 0 || static_cast<uint32_t>(point) >= line->getPoints().size())
                return nullptr;
            if (polyline != nullptr)
                *polyline = const_cast<AnimPolyline*>(line);
            if (index != nullptr)
                *index = static_cast<uint32_t>(point);
            return points + point;
        }
        return nullptr;
    }
}
