#include "frieze/config/FriseTextureConfig.h"

#include "core/serialize/CSerializerObject.h"
#include "physics/GameMaterialManager.h"

namespace TYG
{
    namespace
    {
        const GameMaterial_Template* requestGameMaterial(const Path& path)
        {
            GameMaterialManager* manager = GameMaterialManager::get();
            return manager != nullptr ? manager->requestGameMaterial(path) : nullptr;
        }

        void releaseGameMaterial(const GameMaterial_Template*& held)
        {
            if (held == nullptr)
                return;
            if (GameMaterialManager* manager = GameMaterialManager::get())
                manager->releaseGameMaterial(held);
            held = nullptr;
        }
    }

    FriseTextureConfig::FriseTextureConfig(const char* gameMaterialPath) : gameMaterial(gameMaterialPath)
    {
    }

    void FriseTextureConfig::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        // Editing data repeats the diffuse texture ahead of the material, which reads over it.
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
            material.serializeFirstTexturePath(serializer);
        serializer->closeFlagBlock();
        serializer->SerializeObject(nullptr, material, flags);
        serializer->serializeStringID(nullptr, id);
        serializer->serializePath(nullptr, gameMaterial);
        serializer->serializeColorInteger(nullptr, color);
        serializer->serializeF32(nullptr, fillOffset);
        serializer->SerializeObject(nullptr, collision, flags);
        serializer->serializeVec2d(nullptr, uvScrollSpeed);
        serializer->serializeF32(nullptr, uvRotationSpeed);
        serializer->serializeBool(nullptr, hasUvAnim2);
        serializer->serializeVec2d(nullptr, uvScale2);
        serializer->serializeVec2d(nullptr, uvScrollSpeed2);
        serializer->serializeF32(nullptr, uvRotationSpeed2);
        serializer->serializeU8(nullptr, alphaBorder);
        serializer->serializeU8(nullptr, alphaUp);
        serializer->CloseObjectGroup<FriseTextureConfig>();
    }

    bool FriseTextureConfig::loadResources(ResourceContainer* container)
    {
        material.loadResources(container);
        if (gameMaterial.isEmpty())
            return true;
        m_gameMaterialTemplate = requestGameMaterial(gameMaterial);
        return m_gameMaterialTemplate != nullptr;
    }

    void FriseTextureConfig::unloadResources(ResourceContainer* container)
    {
        material.unloadResources(container);
        releaseGameMaterial(m_gameMaterialTemplate);
    }

    void FriseTextureConfig::setGameMaterialPath(const Path& path)
    {
        if (path == gameMaterial)
            return;
        releaseGameMaterial(m_gameMaterialTemplate);
        gameMaterial = path;
        if (!gameMaterial.isEmpty())
            m_gameMaterialTemplate = requestGameMaterial(gameMaterial);
    }
}
