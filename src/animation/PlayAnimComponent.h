#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AnimLightComponent;

    /// Plays a designer's list of animations on the actor's AnimLightComponent, one entry after
    /// the other; each entry lasts until its animation ends or for a number of seconds. The list
    /// starts when the actor becomes active and an EventTrigger restarts (activated) or stops it.
    /// An actor without an AnimLightComponent keeps the list idle.
    class PlayAnimComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PlayAnimComponent, ActorComponent)

    public:
        struct strPlayAnimParams
        {
            bool waitAnimEnd = false; // ends when the animation has finished
            float duration = 0.0f;    // seconds; used when waitAnimEnd is false, negative: never ends
            StringID AnimToPlay;      // invalid: the list stops at this entry
            AnimLightComponent* animComponent = nullptr; // not owned; bound at finalize, never serialized

            /// The name, then waitAnimEnd, then the duration only when waitAnimEnd is false.
            void Serialize(CSerializerObject* serializer, uint32_t flags);
        };
        using AnimList = vector<strPlayAnimParams, MemoryId::ID_VECTOR>;

        PlayAnimComponent() = default;
        ~PlayAnimComponent() override = default;

        /// The list, loop and playOnBecomeActive, in every pass.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Binds the actor's first AnimLightComponent (possibly none) and listens for EventTrigger.
        void onFinalizeLoad() override;
        /// Back to the first entry; plays it when playOnBecomeActive, else idles.
        void onBecomeActive() override;
        /// An EventTrigger goes back to the first entry and plays it (activated) or idles.
        void onEvent(Event* event) override;
        /// Moves to the next entry when the current one's timer ran out or its animation ended.
        void Update(float dt) override;

        AnimList& getAnimList() { return m_animList; }
        const AnimList& getAnimList() const { return m_animList; }
        bool getLoop() const { return m_loop; }
        void setLoop(bool loop) { m_loop = loop; }
        bool getPlayOnBecomeActive() const { return m_playOnBecomeActive; }
        void setPlayOnBecomeActive(bool play) { m_playOnBecomeActive = play; }
        AnimLightComponent* getAnimComponent() const { return m_animComponent; }
        uint32_t getCurrentIndex() const { return m_currentIndex; }
        /// Negative while no timer runs.
        float getRemainingTime() const { return m_remainingTime; }
        bool isWaitingForAnimEnd() const { return m_waitingForAnimEnd; }
        /// Neither timing nor waiting for an animation's end.
        bool isIdle() const { return !m_waitingForAnimEnd && m_remainingTime < 0.0f; }

    private:
        /// Requests the entry at m_currentIndex; idles when there is none, its name is invalid or
        /// the actor has no animation component.
        void playCurrentAnim();
        void stop()
        {
            m_waitingForAnimEnd = false;
            m_remainingTime = -1.0f;
        }

        AnimLightComponent* m_animComponent = nullptr; // not owned: a sibling; null when the actor has none
        float m_remainingTime = -1.0f;                 // seconds left of a timed entry; negative: no timer
        uint32_t m_currentIndex = 0;                   // may equal the entry count after the last one
        bool m_loop = false;
        bool m_waitingForAnimEnd = false;
        bool m_playOnBecomeActive = true;
        AnimList m_animList;
    };

    /// Has no field of its own: it only makes the component.
    class PlayAnimComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PlayAnimComponent_Template, ActorComponent_Template)

    public:
        PlayAnimComponent_Template() = default;
        ~PlayAnimComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return PlayAnimComponent::GetClassCRCStatic(); }
    };
}
