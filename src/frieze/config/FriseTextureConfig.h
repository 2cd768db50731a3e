#pragma once

#include "core/math/ColorInteger.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "frieze/config/CollisionTexture.h"
#include "render/GFXMaterialSerializable.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class GameMaterial_Template;
    class ResourceContainer;

    /// One texture configuration of a frieze configuration, addressed by its index there.
    /// Copies copy every member; a held game material is copied as the same reference, without
    /// a new request (only the copy the configuration keeps gives it back).
    class FriseTextureConfig
    {
    public:
        /// gameMaterialPath gives gameMaterial its first path.
        explicit FriseTextureConfig(const char* gameMaterialPath = "");

        /// [texturePath when editing data is read], material, id, gameMaterial, color,
        /// fillOffset, collision, the two UV animations, alphaBorder, alphaUp.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        /// The material's diffuse texture (texture sub id 0).
        const Path& getTexturePath() const { return material.getTexturePathSet().getTexturePath(0); }
        bool hasDiffuseTexture() const { return !getTexturePath().isEmpty(); }
        bool isDrawnable() const { return hasDiffuseTexture(); }
        const GFX_MATERIAL& getGFXMaterial() const { return material; }
        /// Null until loadResources found one, or without a game material path.
        const GameMaterial_Template* getGameMaterial() const { return m_gameMaterialTemplate; }
        const Path& getGameMaterialPath() const { return gameMaterial; }

        /// The material files its textures into the container (which may be null); then the
        /// game material is requested. False only when a game material path gave none.
        bool loadResources(ResourceContainer* container);
        /// Gives back what loadResources took.
        void unloadResources(ResourceContainer* container);
        /// Switches the game material: the held one is given back, the new path's requested.
        void setGameMaterialPath(const Path& path);

        GFXMaterialSerializable material;
        StringID id; // how zones, sectors, the fill and the special lookups find this configuration
        ColorInteger color = ColorInteger(0xFFFFFFFFu); // vertex colour; alpha in the top byte
        float fillOffset = FLT_MAX;                     // FLT_MAX takes the fill's
        CollisionTexture collision;
        Vec2d uvScrollSpeed = Vec2d(0.0f, 0.0f);
        float uvRotationSpeed = 0.0f;
        bool hasUvAnim2 = false;
        Vec2d uvScale2 = Vec2d(1.0f, 1.0f);
        Vec2d uvScrollSpeed2 = Vec2d(0.0f, 0.0f);
        float uvRotationSpeed2 = 0.0f;
        uint8_t alphaBorder = 255; // 255 takes the colour's alpha at load
        uint8_t alphaUp = 255;     // 255 takes the colour's alpha at load

    private:
        Path gameMaterial; // empty takes the frieze's at load
        const GameMaterial_Template* m_gameMaterialTemplate = nullptr; // requested from the manager; not owned
    };
}
