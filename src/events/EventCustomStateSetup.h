#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "events/Event.h"

namespace TYG
{
    /// Collects, from the components of one actor, the custom states each offers.
    class EventCustomStateSetup : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCustomStateSetup, Event)

    public:
        struct ComponentData
        {
            String8 name;                                  // shown in the choice list
            vector<String8, MemoryId::ID_VECTOR> states;   // a state's index is its state number
            uint32_t componentIndex = 0;                   // in the actor's component list
        };

        EventCustomStateSetup() = default;

        uint32_t getComponentsSize() const { return static_cast<uint32_t>(m_components.size()); }
        /// No range test: callers stay below getComponentsSize().
        const ComponentData& getComponentData(uint32_t index) const { return m_components[index]; }
        /// Position of the first entry for the component, or -1.
        int32_t findComponentData(uint32_t componentIndex) const;
        /// Answering components append their entry.
        void addComponentData(const ComponentData& data) { m_components.push_back(data); }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        vector<ComponentData, MemoryId::ID_VECTOR> m_components;
    };
}
