#pragma once

#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"
#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    class FXControllerComponent;

    /// Plays (play true) or stops a named FX on an actor; the FX controller that handles it writes
    /// back itself, its actor and the started instance's handle.
    class EventPlayFX : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayFX, Event)

        static constexpr uint32_t kNoHandle = 0xFFFFFFFFu;

        EventPlayFX() = default;

        const StringID& getFXName() const { return m_fxName; }
        void setFXName(const StringID& fxName) { m_fxName = fxName; }
        bool getPlay() const { return m_play; }
        void setPlay(bool play) { m_play = play; }
        const Vec3d& getPos() const { return m_pos; }
        /// Also sets usePos: a given position is always to be used.
        void setPos(const Vec3d& pos)
        {
            m_pos = pos;
            m_usePos = true;
        }
        bool getUsePos() const { return m_usePos; }
        bool getStopImmediate() const { return m_stopImmediate; }
        void setStopImmediate(bool stopImmediate) { m_stopImmediate = stopImmediate; }
        ActorRef getFXControllerOwner() const { return m_fxControllerOwner; }
        void setFXControllerOwner(ActorRef fxControllerOwner) { m_fxControllerOwner = fxControllerOwner; }
        FXControllerComponent* getFXControllerComponent() const { return m_fxControllerComponent; }
        void setFXControllerComponent(FXControllerComponent* component) { m_fxControllerComponent = component; }
        uint32_t getHandle() const { return m_handle; }
        void setHandle(uint32_t handle) { m_handle = handle; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_fxName; // invalid by default
        bool m_play = true;
        Vec3d m_pos;
        bool m_usePos = false;
        bool m_stopImmediate = false;
        ActorRef m_fxControllerOwner;                             // answer; invalid until handled
        FXControllerComponent* m_fxControllerComponent = nullptr; // answer; not owned
        uint32_t m_handle = kNoHandle; // kNoHandle: stopping goes by fxName
    };
}
