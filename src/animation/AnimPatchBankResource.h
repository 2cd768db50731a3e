#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A 2D patch bank ("pbk").
    class AnimPatchBankResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AnimPatchBankResource, Resource)

        explicit AnimPatchBankResource(const Path& path);
        ~AnimPatchBankResource() override;

        uint32_t getType() const override { return ResourceType_AnimPatchBank; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;
        /// Handed to the animation manager when the data is loaded; true from construction.
        bool getLoadFlag() const { return m_loadFlag; }
        void setLoadFlag(bool flag) { m_loadFlag = flag; }
        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
        bool m_loadFlag = true;
    };
}
