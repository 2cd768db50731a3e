#pragma once

#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    class GFXMaterialTexturePathSet;
    class ResourceContainer;
    class Texture;

    /// A material's eight texture slots. Each valid slot holds one logic user of its resource,
    /// so copies take users of their own and every owner gives its own back.
    class GFXMaterialTextureSet
    {
    public:
        static constexpr uint32_t kSlotCount = 8;

        GFXMaterialTextureSet() = default;
        GFXMaterialTextureSet(const GFXMaterialTextureSet& other);
        GFXMaterialTextureSet& operator=(const GFXMaterialTextureSet& other);
        ~GFXMaterialTextureSet();

        /// Invalid for a sub-id above 7.
        ResourceID getTextureResID(uint32_t subId) const;
        /// Null when the slot is empty or holds no texture.
        Texture* getTexture(uint32_t subId) const;
        /// Ignored for a sub-id of 8 or more; null empties the slot.
        void setTexture(uint32_t subId, Texture* texture);
        void setTextureResID(const ResourceID& id) { setTextureResID(0, id); }
        /// subId must be below 8.
        void setTextureResID(uint32_t subId, const ResourceID& id);

        /// Releases every slot, then takes each non-empty path's texture (one user each).
        void loadTextures(const GFXMaterialTexturePathSet& paths);
        void releaseTextures();
        /// Null is ignored.
        void fillResContainer(ResourceContainer* container) const;
        void cleanResContainer(ResourceContainer* container) const;
        bool hasValidResource() const;

        /// Carried with the set; nothing loads or releases it.
        const ResourceID& getExtraResourceID() const { return m_extraResourceID; }
        void setExtraResourceID(const ResourceID& id) { m_extraResourceID = id; }

        bool operator==(const GFXMaterialTextureSet& other) const;
        bool operator!=(const GFXMaterialTextureSet& other) const { return !(*this == other); }

    private:
        ResourceID m_textures[kSlotCount];
        ResourceID m_extraResourceID;
    };
}
