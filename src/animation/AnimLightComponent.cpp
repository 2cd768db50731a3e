#include "animation/AnimLightComponent.h"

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

    void AnimLightComponent::onActorLoaded(uint32_t /*hotReload*/)
    {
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

    void AnimLightComponent::serializeDefaultAnim(CSerializerObject* serializer, const char* /*name*/, StringID* anim,
                                                  uint32_t /*flags*/)
    {
        if (serializer != nullptr && anim != nullptr)
            serializer->serializeStringID(nullptr, *anim);
    }
}
