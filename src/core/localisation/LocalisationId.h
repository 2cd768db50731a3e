#pragma once

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// Id of a text (and of its spoken line) in the localisation tables. -1 is the invalid id.
    class LocalisationId
    {
    public:
        constexpr LocalisationId() : m_id(-1) {}
        constexpr explicit LocalisationId(int32_t id) : m_id(id) {}

        constexpr int32_t getValue() const { return m_id; }
        constexpr void setValue(int32_t id) { m_id = id; }
        constexpr bool isValid() const { return m_id != -1; }

        constexpr bool operator==(const LocalisationId& other) const { return m_id == other.m_id; }
        constexpr bool operator!=(const LocalisationId& other) const { return m_id != other.m_id; }
        /// Unsigned order: maps of ids, and the localisation file, keep ids in this order.
        constexpr bool operator<(const LocalisationId& other) const
        {
            return static_cast<uint32_t>(m_id) < static_cast<uint32_t>(other.m_id);
        }

        /// One u32 in an archive.
        void serialize(ArchiveMemory& archive);

    private:
        int32_t m_id;
    };

    inline constexpr LocalisationId InvalidLocalisationId{};
}
