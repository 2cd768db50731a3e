#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A sound bank, read from its cooked file.
    class WWiseSoundBank : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(WWiseSoundBank, Resource)

        explicit WWiseSoundBank(const Path& path);
        ~WWiseSoundBank() override;

        uint32_t getType() const override { return ResourceType_SoundBank; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
