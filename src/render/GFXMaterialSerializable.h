#pragma once

#include "files/path/Path.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialTexturePathSet.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class ResourceContainer;

    /// The data form of a material: texture paths, shader path and one parameter.
    /// Every loadResources is followed by exactly one unloadResources.
    class GFXMaterialSerializable : public GFX_MATERIAL
    {
    public:
        const GFXMaterialTexturePathSet& getTexturePathSet() const { return m_texturePathSet; }
        GFXMaterialTexturePathSet& getTexturePathSet() { return m_texturePathSet; }
        const Path& getShaderPath() const { return m_shaderPath; }
        void setShaderPath(const Path& path) { m_shaderPath = path; }
        GFXMaterialSerializableParam& getSerializableParam() { return m_serializableParam; }

        /// Takes the textures and the shader template (the default when the path is empty or
        /// unusable); the container may be null.
        void loadResources(ResourceContainer* container);
        /// Gives back what loadResources took; the container may be null.
        void unloadResources(ResourceContainer* container);

        /// Paths, shader path, parameter, the three switches and the two overrides.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        /// Texture 0's path alone, as the editor-only field that components write before the material.
        void serializeFirstTexturePath(CSerializerObject* serializer);
        bool hasFirstTexturePath() const { return !m_texturePathSet.getTexturePath(0).isEmpty(); }

    private:
        GFXMaterialTexturePathSet m_texturePathSet;
        Path m_shaderPath;
        GFXMaterialSerializableParam m_serializableParam;
    };
}
