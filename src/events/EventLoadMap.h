#pragma once

#include "events/Event.h"
#include "files/path/Path.h"

namespace TYG
{
    /// Asks the game manager to load the map at mapPath.
    class EventLoadMap : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventLoadMap, Event)

        EventLoadMap() = default;
        explicit EventLoadMap(const Path& mapPath) : m_mapPath(mapPath) {}

        const Path& getMapPath() const { return m_mapPath; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Path m_mapPath; // holds a reference on its path-dictionary entry until destroyed
    };
}
