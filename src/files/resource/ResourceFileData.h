#pragma once

#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// The raw bytes of one cooked file, read whole through the file manager. Resource
    /// classes whose subsystem does not decode its data yet keep their file this way.
    class ResourceFileData
    {
    public:
        ResourceFileData() = default;
        ~ResourceFileData() { release(); }
        ResourceFileData(const ResourceFileData&) = delete;
        ResourceFileData& operator=(const ResourceFileData&) = delete;

        /// Replaces the bytes by the file's; false (and no bytes) when there is no file
        /// manager, the file is missing, empty or unreadable.
        bool load(const Path& cookedPath);
        /// Safe when empty.
        void release();

        bool isLoaded() const { return m_bytes != nullptr; }
        const unsigned char* getBytes() const { return m_bytes; }
        uint32_t getSize() const { return m_size; }

    private:
        unsigned char* m_bytes = nullptr; // memory id 23; null when empty
        uint32_t m_size = 0;
    };
}
