#include "animation/AnimLightComponent.h"

#include "animation/AnimMeshScene.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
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

    bool AnimLightComponent::postVisualUpdate(bool updateAnim, bool updateDraw)
    {
        if (m_updateVisualJob == nullptr || m_animMeshScene == nullptr)
        {
            return false;
        }
        JobUpdateVisualContext context;
        context.component = this;
        context.updateAnim = updateAnim;
        context.updateDraw = updateDraw;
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
}
