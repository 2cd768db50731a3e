#pragma once

#include "core/math/Vec2d.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Where two friezes of a scene meet, as cooked with the scene. Kept as read and written
    /// back; the two links are run-time values that are never stored.
    class FriezeConnectionResult
    {
    public:
        static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

        /// Position, first path, first index, second path, second index, inside its own group.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        void* m_firstLink = nullptr;
        void* m_secondLink = nullptr;
        Vec2d m_position = Vec2d(0.0f, 0.0f);
        ObjectPath m_firstPath;
        uint32_t m_firstIndex = kNoIndex;
        ObjectPath m_secondPath;
        uint32_t m_secondIndex = kNoIndex;
    };
}
