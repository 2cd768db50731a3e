#pragma once

#include "animation/Fwd.h"
#include "core/containers/BaseSacVector.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// One bone of a skeleton or of a patch template: its name, parent and the patch points it drives.
    class AnimBone
    {
    public:
        /// Bit of m_flags: the bone is in its skeleton's polyline bone order.
        static constexpr uint8_t kFlagPolyline = 8;
        /// Smallest stored bone record: own link, name, flags, an empty patch-point list, parent link.
        static constexpr uint32_t kMinRecordSize = 17;

        using PatchPointList = vector<AnimPatchPoint*, MemoryId::ID_ANIM_DATA>;
        using LinkList = vector<uint32_t, MemoryId::ID_ANIM_DATA>;

        StringID getName() const { return m_name; }
        void setName(StringID name) { m_name = name; }
        uint8_t getFlags() const { return m_flags; }
        void setFlags(uint8_t flags) { m_flags = flags; }
        bool isInPolylineOrder() const { return (m_flags & kFlagPolyline) != 0; }

        /// Null for a top bone.
        AnimBone* getParent() const { return m_parent; }
        void setParent(AnimBone* parent) { m_parent = parent; }
        /// The parent's link id as read; 0 for none. Meaningful until the owner resolves it.
        uint32_t getParentLink() const { return m_parentLink; }

        /// Filled by resolvePatchPointLinks, or by code that builds a template.
        const PatchPointList& getPatchPoints() const { return m_patchPoints; }
        PatchPointList& getPatchPoints() { return m_patchPoints; }
        /// The patch-point link ids as read, until resolvePatchPointLinks turns them into pointers.
        const LinkList& getPatchPointLinks() const { return m_patchPointLinks; }

        int32_t getOrderIndex() const { return m_orderIndex; }
        void setOrderIndex(int32_t index) { m_orderIndex = index; }
        float getSkeletonLengthRatio() const { return m_skeletonLengthRatio; }
        void setSkeletonLengthRatio(float ratio) { m_skeletonLengthRatio = ratio; }
        int32_t getIndex() const { return m_index; }
        void setIndex(int32_t index) { m_index = index; }

        /// Archive record: own link id (registered with the archive), name, flags, the
        /// patch-point links, the parent link. Reading keeps both kinds of link as ids
        /// (getParentLink, getPatchPointLinks); the owner resolves them once every target is
        /// registered. Writing stores the pointers' ids, or the ids still unresolved.
        /// Counts are checked against the bytes left (error set on the archive).
        void serialize(ArchiveMemory& ar);

        /// Replaces each stored patch-point id by the object the table holds for it. False when
        /// an id has no registration (its entry is then null). The caller checks that the
        /// objects are its own points.
        bool resolvePatchPointLinks(const ArchiveMemory::LinkTable& table);
        /// Sets the parent of each of count bones from its stored parent id (0: none). False
        /// when an id does not name one of these bones, or when a bone is its own ancestor;
        /// parents may then be partly set.
        static bool resolveParentLinks(AnimBone* bones, uint64_t count, const ArchiveMemory::LinkTable* table);

    private:
        StringID m_name;
        uint8_t m_flags = 0;
        AnimBone* m_parent = nullptr;        // a bone of the same owner; null for a top bone
        uint32_t m_parentLink = 0;           // id read from the archive; 0 for none
        PatchPointList m_patchPoints;        // not owned
        LinkList m_patchPointLinks;          // ids read from the archive
        int32_t m_orderIndex = 0;            // position in the owner's bone order (templates: skeleton bone index)
        float m_skeletonLengthRatio = 1.0f;  // templates only; not stored
        int32_t m_index = 0;                 // position in the owner's bone list
    };
}
