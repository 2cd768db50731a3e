#include "animation/AnimLightComponent.h"

#include "animation/AnimLightComponent_Template.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimSkeleton.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/CSerializerObject.h"
#include "render/JobUpdateVisual.h"
#include "world/Actor.h"
#include "world/Scheduler.h"

namespace TYG
{
    AnimLightComponent::AnimLightComponent() = default;

    AnimLightComponent::~AnimLightComponent() { delete m_updateVisualJob; }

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

    void AnimLightComponent::resetColor()
    {
        const AnimLightComponent_Template* t = getTemplate();
        m_currentColor = t != nullptr ? t->getDefaultColor() : Color::white();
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

    void AnimLightComponent::onActorLoaded(uint32_t /*hotReload*/)
    {
        m_boneMap.clear();
        if (const AnimLightComponent_Template* t = getTemplate())
            for (const BoneMapping& mapping : t->getBoneList())
                m_boneMap[mapping.genericBone] = mapping.actualBone;
        // A reload keeps the job it already has rather than leaking it.
        if (m_updateVisualJob != nullptr)
        {
            return;
        }
        m_updateVisualJob = new (MemoryId::ID_ANIMATION) JobUpdateVisual;
        // A failed allocation leaves no job: the posts then report false.
        if (m_updateVisualJob != nullptr)
        {
            m_updateVisualJob->setAsManaged(true);
        }
    }

    void AnimLightComponent::onActorClearComponents()
    {
        delete m_updateVisualJob;
        m_updateVisualJob = nullptr;
    }

    bool AnimLightComponent::isAnimReady() const
    {
        const Actor* actor = GetActor();
        return actor != nullptr && m_animMeshScene != nullptr && actor->isPhysicalReady();
    }

    int32_t AnimLightComponent::getBoneIndex(const StringID& name) const
    {
        if (!isAnimReady())
        {
            return -1;
        }
        const AnimSkeleton* skeleton = m_subAnimSet.getSkeleton();
        return skeleton != nullptr ? skeleton->getBoneIndex(name) : -1;
    }

    bool AnimLightComponent::postUpdateJob(bool updateAnim, bool prepareDraw)
    {
        const bool visible = isVisiblePrediction();
        // An unseen component only needs its pose kept up to date.
        if ((!updateAnim && !visible) || m_updateVisualJob == nullptr || m_animMeshScene == nullptr)
        {
            return false;
        }
        JobUpdateVisualContext context;
        context.component = this;
        context.updateAnim = updateAnim;
        context.updateDraw = prepareDraw && visible;
        m_updateVisualJob->setContext(context);
        if (Scheduler* scheduler = Scheduler::get())
        {
            scheduler->endJob(m_updateVisualJob);
        }
        else
        {
            // Without a scheduler the post still runs at once, as the scheduler would.
            m_updateVisualJob->execute(true);
        }
        return true;
    }

    void AnimLightComponent::updateVisual(bool updateAnim, bool prepareDraw)
    {
        // Callers promise a scene; one that was released meanwhile leaves nothing to pose or draw.
        if (m_animMeshScene == nullptr)
        {
            return;
        }
        if (updateAnim)
        {
            m_animMeshScene->getAnimInfo().computeFrame();
            sendAnimMarkerEvents();
            // The hook may move the actor; the draw data below must see where it went.
            postAnimUpdate();
        }
        if (prepareDraw)
        {
            updateDrawData();
        }
    }

    AnimMeshScene* AnimLightComponent::createAnimMeshScene()
    {
        if (m_animMeshScene == nullptr)
        {
            m_animMeshScene.reset(AnimMeshScene::create(AnimMeshScene::kDefaultVertexFormat));
        }
        return m_animMeshScene.get();
    }

    void AnimLightComponent::sendAnimMarkerEvents()
    {
        Actor* actor = GetActor();
        if (actor == nullptr)
        {
            return;
        }
        // Moved out first: a listener may collect new markers while we send.
        std::vector<AnimMarkerEvent> events;
        events.swap(m_markerEvents);
        for (AnimMarkerEvent& event : events)
        {
            event.setSender(actor->getRef());
            actor->onEvent(&event);
        }
    }

    void AnimLightComponent::updateDrawData()
    {
        if (m_animMeshScene != nullptr)
        {
            m_animMeshScene->buildDrawData();
        }
    }

    // ---------------------------------------------------------------- requests (least form)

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

    void AnimLightComponent::startPendingAnim()
    {
        if (!m_pendingAnim.isValid())
            return;
        m_pendingAnim.invalidate();
        m_animFinished = false;
        if (m_pendingForceReset)
        {
            m_pendingForceReset = false;
            resetCurTime(false);
        }
    }

    void AnimLightComponent::resetCurTime(bool /*unused*/) { m_animFinished = false; }
}
