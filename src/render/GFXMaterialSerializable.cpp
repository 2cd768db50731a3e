#include "render/GFXMaterialSerializable.h"

#include "core/serialize/CSerializerObject.h"
#include "render/GFXMaterialShaderManager.h"
#include "render/GFXMaterialShader_Template.h"

namespace TYG
{
    void GFXMaterialSerializable::loadResources(ResourceContainer* container)
    {
        m_textureSet.loadTextures(m_texturePathSet);
        setShaderTemplate(GFXMaterialShaderManager::getInstance().requestShader(m_shaderPath));
        fillResContainer(container);
        m_templateMatParams = m_serializableParam;
    }

    void GFXMaterialSerializable::unloadResources(ResourceContainer* container)
    {
        cleanResContainer(container);
        m_textureSet.releaseTextures();
        const GFXMaterialShader_Template* shader = m_shaderTemplate;
        setShaderTemplate(nullptr);
        GFXMaterialShaderManager::getInstance().releaseShader(shader);
    }

    void GFXMaterialSerializable::serializeFirstTexturePath(CSerializerObject* serializer)
    {
        Path path = m_texturePathSet.getTexturePath(0);
        serializer->serializePath(nullptr, path);
        if (serializer->isReading())
            m_texturePathSet.setTexturePath(path);
    }

    void GFXMaterialSerializable::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        m_texturePathSet.Serialize(serializer, flags);
        serializer->serializePath(nullptr, m_shaderPath);
        m_serializableParam.Serialize(serializer, flags);
        serializer->serializeBool(nullptr, m_stencilTest);
        serializer->serializeBool(nullptr, m_skipDepthTest);
        serializer->serializeBool(nullptr, m_isTwoSided);
        // Stored unsigned; all bits set is -1.
        uint32_t alphaTest = static_cast<uint32_t>(m_alphaTestOverride);
        uint32_t alphaRef = static_cast<uint32_t>(m_alphaRefOverride);
        serializer->serializeU32(nullptr, alphaTest);
        serializer->serializeU32(nullptr, alphaRef);
        m_alphaTestOverride = static_cast<int32_t>(alphaTest);
        m_alphaRefOverride = static_cast<int32_t>(alphaRef);
        serializer->CloseObjectGroup<GFXMaterialSerializable>();
    }
}
