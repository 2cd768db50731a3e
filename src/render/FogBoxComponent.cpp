#include "render/FogBoxComponent.h"

#include "core/math/FogParam.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/ActorUnitAABB.h"
#include "events/EventShow.h"
#include "render/FogManager.h"
#include "render/GFXAdapter.h"
#include "world/Actor.h"

#include <algorithm>

namespace TYG
{
    void FogBoxComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, 0xC3u))
        {
            serializer->SerializeField(nullptr, m_attenuation, flags);
            serializer->SerializeField(nullptr, m_nearDistance, flags);
            serializer->SerializeField(nullptr, m_farDistance, flags);
            serializer->SerializeField(nullptr, m_baseNearColor, flags);
            serializer->SerializeField(nullptr, m_baseFarColor, flags);
            serializer->SerializeField(nullptr, m_paramFlag, flags);
            serializer->SerializeField(nullptr, m_paramValue, flags);
        }
    }

    void FogBoxComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        m_nearColor = m_baseNearColor;
        m_farColor = m_baseFarColor;
        growActorUnitAABB(GetActor());
        if (Actor* actor = GetActor())
            actor->registerEvent(EventShow::GetClassCRCStatic(), this);
        m_farAlphaBase = m_farColor.a;
        m_nearAlphaBase = m_nearColor.a;
    }

    void FogBoxComponent::resetColors()
    {
        m_nearColor = m_baseNearColor;
        m_farColor = m_baseFarColor;
        m_farAlphaBase = m_farColor.a;
        m_nearAlphaBase = m_nearColor.a;
    }

    void FogBoxComponent::Update(float dt)
    {
        growActorUnitAABB(GetActor());
        updateTransitions(dt);
    }

    void FogBoxComponent::batchPrimitives(const ViewVector& /*views*/)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (actor == nullptr || adapter == nullptr)
            return;
        adapter->getFogManager().addFogBox(FogParam(actor->getAABB(), m_paramFlag, m_attenuation, m_nearDistance,
                                                    m_nearColor, m_farDistance, m_farColor, m_paramValue));
    }

    void FogBoxComponent::onEvent(Event* event)
    {
        const EventShow* show =
            event != nullptr ? event->DynamicCast<EventShow>(EventShow::GetClassCRCStatic()) : nullptr;
        if (show == nullptr)
            return;
        const float time = show->getTransitionTime();

        if (show->getIsOverrideColor() && m_nearColor != show->getOverrideColor())
        {
            m_colorFrom = m_farColor;
            m_colorTo = show->getOverrideColor();
            m_colorDuration = m_colorTimeLeft = time;
            if (time <= 0.0f)
            {
                m_farColor = m_colorTo;
                m_nearColor = m_farColor;
                m_colorFrom = m_nearColor;
            }
        }

        if (show->getIsOverrideAlpha())
        {
            m_alphaTarget = show->getAlpha();
            if (show->getIsOverrideColor())
                m_farAlphaBase = m_colorTo.a;
            else if (m_farAlphaBase == -1.0f)
                m_farAlphaBase = m_farColor.a;
            if (time <= 0.0f || m_alphaTarget == m_alphaCurrent)
            {
                m_farColor.a = m_farAlphaBase * m_alphaTarget;
                m_nearColor.a = m_nearAlphaBase * m_alphaTarget;
                m_alphaCurrent = m_alphaTarget;
                m_alphaDuration = m_alphaTimeLeft = 0.0f;
            }
            else
            {
                m_alphaDuration = m_alphaTimeLeft = time;
            }
        }

        m_pauseOnEnd = show->getPauseOnEnd();
        m_destroyOnEnd = show->getDestroyOnEnd();
    }

    void FogBoxComponent::updateTransitions(float dt)
    {
        bool colorOver = true;
        if (m_colorFrom != m_colorTo && m_colorDuration > 0.0f)
        {
            m_colorTimeLeft = std::max(m_colorTimeLeft - dt, 0.0f);
            const float t = 1.0f - m_colorTimeLeft / m_colorDuration;
            if (t >= 1.0f)
            {
                m_colorFrom = m_colorTo;
                m_nearColor = m_farColor = m_colorTo;
            }
            else
            {
                m_nearColor = m_farColor = Color::Interpolate(m_colorFrom, m_colorTo, t);
                colorOver = false;
            }
        }

        bool alphaOver = true;
        if (m_alphaDuration > 0.0f && m_alphaTimeLeft > 0.0f && m_alphaTarget != m_alphaCurrent)
        {
            m_alphaTimeLeft = std::max(m_alphaTimeLeft - dt, 0.0f);
            const float t = 1.0f - m_alphaTimeLeft / m_alphaDuration;
            float alpha = m_alphaTarget;
            if (t >= 1.0f)
                m_alphaCurrent = m_alphaTarget;
            else
            {
                alpha = m_alphaCurrent + (m_alphaTarget - m_alphaCurrent) * t;
                alphaOver = false;
            }
            m_farColor.a = m_farAlphaBase * alpha;
            m_nearColor.a = m_nearAlphaBase * alpha;
        }

        if (!colorOver || !alphaOver)
            return;
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        if (m_pauseOnEnd)
            actor->disable();
        else if (m_destroyOnEnd)
            actor->requestDestruction();
    }

    // ---------------------------------------------------------------- template

    void FogBoxComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* FogBoxComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) FogBoxComponent;
    }
}
