#include "animation/RenderSimpleAnimComponent.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimMeshScene.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventAnimUpdated.h"
#include "world/Actor.h"

namespace TYG
{
    void RenderSimpleAnimComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    void RenderSimpleAnimComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        const Actor* actor = GetActor();
        m_animLightComponent = actor != nullptr ? actor->GetComponent<AnimLightComponent>() : nullptr;
        // A procedural light component leaves posting its visual update to us.
        if (m_animLightComponent != nullptr)
            m_animLightComponent->setIsProcedural(true);
    }

    void RenderSimpleAnimComponent::onResourceLoaded()
    {
        if (m_animLightComponent != nullptr && m_animLightComponent->isAnimReady())
            m_animLightComponent->updateVisual(false, true);
    }

    void RenderSimpleAnimComponent::Update(float dt)
    {
        if (m_animLightComponent == nullptr || !m_animLightComponent->isAnimReady())
            return;
        if (AnimMeshScene* scene = m_animLightComponent->getAnimMeshScene();
            scene != nullptr && !scene->getAnimInfo().getVecAnimFrameInfo().empty())
        {
            if (m_computeLocalToGlobal)
            {
                AnimInfo& info = scene->getAnimInfo();
                info.m_globalData.clear();
                // The working bones' global poses from their local values, back in draw space.
                info.anchorRoot(true);
                info.computePolylines();
            }
            m_animLightComponent->postUpdateJob(false, true);
        }
        // isAnimReady promised an actor.
        EventAnimUpdated event(dt);
        GetActor()->onEvent(&event);
    }

    void RenderSimpleAnimComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* RenderSimpleAnimComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) RenderSimpleAnimComponent;
    }
}
