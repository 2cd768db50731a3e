#pragma once

#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// The texture files of a material's data form: 0 to 7 name the slots; 8 is carried and
    /// written back, never loaded.
    class GFXMaterialTexturePathSet
    {
    public:
        static constexpr uint32_t kPathCount = 9;

        /// No range check: subId must be below 9.
        const Path& getTexturePath(uint32_t subId) const { return m_paths[subId]; }
        void setTexturePath(uint32_t subId, const Path& path) { m_paths[subId] = path; }
        void setTexturePath(const Path& path) { m_paths[0] = path; }

        /// One group of the nine paths, path 0 first.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        Path m_paths[kPathCount];
    };
}
