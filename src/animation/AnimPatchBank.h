#pragma once

#include "animation/AnimationSerialize.h"
#include "animation/Fwd.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class ResourceID;

    /// The patch templates of one texture bank: the content of a cooked "pbk" file.
    class AnimPatchBank : public AnimationSerialize
    {
    public:
        using TemplateList = vector<AnimTemplate*, MemoryId::ID_ANIM_DATA>;

        AnimPatchBank() = default;
        ~AnimPatchBank() override;

        /// Reads or writes the bank record. Reading checks every count against the bytes left
        /// and that the template name table names templates of the bank; false, and the bank
        /// cleared, otherwise.
        bool serialize(ArchiveMemory& archive) override;
        /// Resolves the links stored while reading; false (bank cleared) when one names no
        /// object of the right kind in the right template.
        bool postSerialize() override;
        /// Deletes every template.
        void clear() override;
        bool isOutdated() const override { return false; }
        /// Renumbers the bones of every template; the arguments are not used.
        void onLoaded(const Path& sourcePath, const Platform& platform, bool flag) override;

        /// True when unbound, or bound to the skeleton behind id.
        bool canBindSkeleton(const ResourceID& id) const;
        /// Bound to the skeleton behind id. False for an id without a resource.
        bool isBoundToSkeleton(const ResourceID& id) const;
        /// Binds every template to the skeleton of the skeleton resource behind id; nothing when
        /// already bound to it (unless force), or when id names no loaded skeleton resource.
        void bindSkeleton(const ResourceID& id, bool force);

        float getReservedFloat() const { return m_reservedFloat; }
        /// Owned; each created with memory id 7. Code that builds a bank appends to it.
        TemplateList& getTemplates() { return m_templates; }
        const TemplateList& getTemplates() const { return m_templates; }
        /// Template id -> index in the templates.
        KeyArray<int32_t>& getTemplateNameToIndex() { return m_templateNameToIndex; }
        const KeyArray<int32_t>& getTemplateNameToIndex() const { return m_templateNameToIndex; }
        /// The path id of the skeleton resource last bound; invalid when unbound.
        StringID getBoundSkeletonId() const { return m_boundSkeletonId; }

    private:
        bool read(ArchiveMemory& archive);
        void write(ArchiveMemory& archive);

        float m_reservedFloat = 1.0f; // carried in the file; nothing reads it
        const ArchiveMemory::LinkTable* m_linkTable = nullptr; // the reading archive's, from serialize to postSerialize
        TemplateList m_templates;
        KeyArray<int32_t> m_templateNameToIndex;
        StringID m_boundSkeletonId;
    };
}
