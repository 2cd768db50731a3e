#include "animation/PlayAnimComponent.h"

#include "animation/AnimLightComponent.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventTrigger.h"
#include "world/Actor.h"

namespace TYG
{
    void PlayAnimComponent::strPlayAnimParams::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        // A bound entry lets its animation component move the name; the bytes are the same.
        if (animComponent != nullptr)
            animComponent->serializeDefaultAnim(serializer, "AnimToPlay", &AnimToPlay, flags);
        else
            serializer->serializeStringID(nullptr, AnimToPlay);
        serializer->serializeBool(nullptr, waitAnimEnd);
        if (!waitAnimEnd)
            serializer->serializeF32(nullptr, duration);
        serializer->CloseObjectGroup<strPlayAnimParams>();
    }

    void PlayAnimComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->Serialize(nullptr, m_animList, flags);
        serializer->serializeBool(nullptr, m_loop);
        serializer->serializeBool(nullptr, m_playOnBecomeActive);
    }

    void PlayAnimComponent::onFinalizeLoad()
    {
        SuperClass::onFinalizeLoad();
        Actor* actor = GetActor();
        m_animComponent = actor != nullptr ? actor->GetComponent<AnimLightComponent>() : nullptr;
        for (strPlayAnimParams& entry : m_animList)
            entry.animComponent = m_animComponent;
        if (actor != nullptr)
            actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    }

    void PlayAnimComponent::onBecomeActive()
    {
        SuperClass::onBecomeActive();
        m_currentIndex = 0;
        if (m_playOnBecomeActive)
            playCurrentAnim();
        else
            stop();
    }

    void PlayAnimComponent::onEvent(Event* event)
    {
        SuperClass::onEvent(event);
        const EventTrigger* trigger =
            event != nullptr ? event->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic()) : nullptr;
        if (trigger == nullptr)
            return;
        m_currentIndex = 0;
        // A release stops the sequencing only: the animation playing is left alone.
        if (trigger->getActivated())
            playCurrentAnim();
        else
            stop();
    }

    void PlayAnimComponent::Update(float dt)
    {
        // Without an animation component nothing ever armed the timer or the wait.
        if (m_animComponent == nullptr)
            return;
        bool advance = false;
        if (m_waitingForAnimEnd)
            advance = m_animComponent->isAnimFinishedNoPending();
        // Both are tested; playCurrentAnim arms only one.
        if (m_remainingTime >= 0.0f)
        {
            m_remainingTime -= dt;
            if (m_remainingTime < 0.0f)
                advance = true;
        }
        if (!advance)
            return;
        ++m_currentIndex;
        if (m_currentIndex >= m_animList.size() && m_loop)
            m_currentIndex = 0;
        playCurrentAnim();
    }

    void PlayAnimComponent::playCurrentAnim()
    {
        if (m_animComponent == nullptr || m_currentIndex >= m_animList.size() ||
            !m_animList[m_currentIndex].AnimToPlay.isValid())
        {
            // The animation playing keeps playing and the index stays.
            stop();
            return;
        }
        const strPlayAnimParams& entry = m_animList[m_currentIndex];
        m_waitingForAnimEnd = entry.waitAnimEnd;
        m_remainingTime = m_waitingForAnimEnd ? -1.0f : entry.duration;
        // A refused request goes unnoticed: the entry is timed or waited for all the same.
        m_animComponent->setAnim(entry.AnimToPlay, 0xFFFFFFFFu, false, 0);
        m_animComponent->resetCurTime(false);
    }

    void PlayAnimComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* PlayAnimComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) PlayAnimComponent;
    }
}
