#pragma once

#include "BinaryStream.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "registration/GameInterface.h"

#include <cstdint>
#include <vector>

namespace TYG::EventTestUtil
{
    /// The binary stream of one object (without the leading data version).
    inline std::vector<unsigned char> write(IRTTIObject& object, uint32_t flags)
    {
        return TYG::Test::writeBinary(object, flags);
    }

    /// Reads the payload made by write into the object; false when the serializer refused it.
    inline bool read(const std::vector<unsigned char>& payload, IRTTIObject& object, uint32_t flags)
    {
        return TYG::Test::readBinary(payload, object, flags);
    }

    inline std::vector<unsigned char> u32(uint32_t value)
    {
        return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    }

    inline void append(std::vector<unsigned char>& bytes, const std::vector<unsigned char>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }

    /// The engine's "Event" factory, filled once and kept for the whole run.
    inline ObjectFactory& eventFactory()
    {
        static GameInterface* gameInterface = [] {
            auto* g = new GameInterface();
            g->registerEventClasses();
            return g;
        }();
        return *gameInterface->getEventFactory();
    }

    /// An event with one value in the data that counts its live objects, so that tests see
    /// leaks and double deletes of owned events.
    class EventPayload : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPayload, Event)

    public:
        EventPayload() { ++s_live; }
        explicit EventPayload(uint32_t value) : m_value(value) { ++s_live; }
        EventPayload(const EventPayload& other) : Event(other), m_value(other.m_value) { ++s_live; }
        ~EventPayload() override { --s_live; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            serializer->beginSuperClass(Event::GetClassNameStatic());
            Event::SerializeImpl(serializer, flags);
            serializer->endSuperClass(Event::GetClassNameStatic());
            serializer->SerializeField(nullptr, m_value, flags);
        }

        uint32_t m_value = 0;
        static inline int s_live = 0;
    };
}
