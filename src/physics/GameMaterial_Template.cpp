#include "physics/GameMaterial_Template.h"

#include "core/serialize/CSerializerObject.h"
#include "physics/GameMaterialManager.h"

namespace TYG
{
    GameMaterial_Template::~GameMaterial_Template()
    {
        if (GameMaterialManager* manager = GameMaterialManager::getptr())
            manager->forgetMaterial(this);
    }

    void GameMaterial_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginBaseClass("TemplateObj", flags);
        TemplateObj::SerializeImpl(serializer, flags);
        serializer->endBaseClass("TemplateObj", flags);
        serializer->Serialize(nullptr, m_feedbackTags, flags);
        serializer->serializeBool(nullptr, m_solid);
        serializer->serializeU32(nullptr, m_filter);
        serializer->serializeBool(nullptr, m_noStim);
        serializer->serializeBool(nullptr, m_noStick);
        serializer->serializeBool(nullptr, m_noWalkOnWall);
        serializer->serializeBool(nullptr, m_noShadow);
        serializer->serializeF32(nullptr, m_moveSpeed);
        serializer->serializeF32(nullptr, m_moveForce);
        serializer->serializeF32(nullptr, m_friction);
        serializer->serializeF32(nullptr, m_speedMultiplier);
        serializer->serializeF32(nullptr, m_regionFriction);
        serializer->serializeF32(nullptr, m_regionFrictionAir);
        serializer->serializeF32(nullptr, m_waterResistance);
        serializer->serializeU32(nullptr, m_extraValue);
        serializer->serializeU32(nullptr, m_collisionGroup);
        serializer->serializeStringID(nullptr, m_soundMatGUID);
    }

    bool GameMaterial_Template::onTemplateLoaded(bool hotReload)
    {
        const bool result = TemplateObj::onTemplateLoaded(hotReload);
        createResourceContainer(hotReload);
        if (!hotReload)
        {
            if (GameMaterialManager* manager = GameMaterialManager::get())
                manager->registerMaterial(this);
        }
        return result;
    }

    void GameMaterial_Template::onTemplateDelete(bool hotReload)
    {
        TemplateObj::onTemplateDelete(hotReload);
        m_resourceIds.clear();
        releaseResourceContainer(hotReload);
        if (!hotReload)
        {
            if (GameMaterialManager* manager = GameMaterialManager::getptr())
                manager->unregisterMaterial(this);
        }
    }

    bool GameMaterial_Template::matchesFilter(uint32_t include, uint32_t exclude) const
    {
        return (include & m_filter) != 0 && (exclude & m_filter) == 0;
    }
}
