#pragma once

#include <cstdint>

namespace TYG
{
    class AnimPatchBank;
    class AnimPatchPoint;
    class ArchiveMemory;

    /// A textured quadrilateral (four points) or strip (two) of one patch template.
    class AnimPatch
    {
    public:
        static constexpr uint32_t kMaxPointCount = 4;

        /// The cooked record. Reading keeps the bank and point links as ids in m_bankLink and
        /// m_pointLinks; the template turns them into pointers once every point is registered.
        void serialize(ArchiveMemory& archive);

        AnimPatchBank* m_bank = nullptr; // lets a patch find its template: bank's templates[templateIndex]
        uint32_t m_templateIndex = 0;
        uint8_t m_pointCount = 0;
        AnimPatchPoint* m_points[kMaxPointCount] = {}; // the first m_pointCount are used, the others null
        // Link ids as read, until the owning template resolves them.
        uint32_t m_bankLink = 0;
        uint32_t m_pointLinks[kMaxPointCount] = {};
    };
}
