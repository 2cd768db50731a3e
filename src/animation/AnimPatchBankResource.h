#pragma once

#include "files/resource/Resource.h"

namespace TYG
{
    class AnimPatchBank;

    /// A 2D patch bank ("pbk").
    class AnimPatchBankResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AnimPatchBankResource, Resource)

        explicit AnimPatchBankResource(const Path& path);
        /// Releases a bank still held: nothing else would.
        ~AnimPatchBankResource() override;

        uint32_t getType() const override { return ResourceType_AnimPatchBank; }
        /// On the resource thread: reads the bank through the animation manager; false, and
        /// nothing held, for another extension, no manager, or a file that does not load.
        bool tryLoadFile() override;
        void flushPhysicalData() override;
        /// Handed to the animation manager when the data is loaded; true from construction.
        bool getLoadFlag() const { return m_loadFlag; }
        void setLoadFlag(bool flag) { m_loadFlag = flag; }

        /// The loaded bank (owned); null before loading and after unloading.
        AnimPatchBank* getOwnerData() const { return m_ownerData; }
        /// Takes ownership (memory id 7); deletes the bank held before.
        void setOwnerData(AnimPatchBank* bank);

    private:
        AnimPatchBank* m_ownerData = nullptr;
        bool m_loadFlag = true;
    };
}
