#pragma once

#include "core/string/String8.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Places a player at an actor during a sequence.
    class EventSequenceSetPlayerPos : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceSetPlayerPos, Event)

        EventSequenceSetPlayerPos() = default;
        ~EventSequenceSetPlayerPos() override;

        const String8& getActor() const { return m_actor; }
        void setActor(const String8& actor) { m_actor = actor; }
        uint32_t getPlayerId() const { return m_playerId; }
        void setPlayerId(uint32_t playerId) { m_playerId = playerId; }
        uint32_t getPlayerMode() const { return m_playerMode; }
        void setPlayerMode(uint32_t playerMode) { m_playerMode = playerMode; }
        bool getUseBaseAdjust() const { return m_useBaseAdjust; }
        void setUseBaseAdjust(bool useBaseAdjust) { m_useBaseAdjust = useBaseAdjust; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        String8 m_actor; // object path of the actor to move to; empty by default
        uint32_t m_playerId = 0;
        uint32_t m_playerMode = 0xFFFFFFFFu; // 0xFFFFFFFF: none given
        bool m_useBaseAdjust = false;
    };
}
