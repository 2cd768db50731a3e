#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "core/string/StringID.h"
#include "core/template/TemplateObj.h"
#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    /// How a surface behaves for gameplay, shared through the template database by the path of
    /// its file. Loading registers it with the game material manager; deleting unregisters it.
    class GameMaterial_Template : public TemplateObj
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GameMaterial_Template, TemplateObj)

    public:
        GameMaterial_Template() = default;
        ~GameMaterial_Template() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// Registers the material unless hot reloading.
        bool onTemplateLoaded(bool hotReload) override;
        /// Unregisters the material unless hot reloading.
        void onTemplateDelete(bool hotReload) override;

        /// include shares a bit with the filter and exclude none.
        virtual bool matchesFilter(uint32_t include, uint32_t exclude) const;

        const vector<StringID, MemoryId::ID_VECTOR>& getFeedbackTags() const { return m_feedbackTags; }
        /// A material that is not solid lets bodies through from its back (one-way).
        bool isSolid() const { return m_solid; }
        void setSolid(bool solid) { m_solid = solid; }
        uint32_t getFilter() const { return m_filter; }
        void setFilter(uint32_t filter) { m_filter = filter; }
        bool getNoStim() const { return m_noStim; }
        bool getNoStick() const { return m_noStick; }
        bool getNoWalkOnWall() const { return m_noWalkOnWall; }
        /// Ground of this material receives no ground shadows.
        bool getNoShadow() const { return m_noShadow; }
        void setNoShadow(bool noShadow) { m_noShadow = noShadow; }
        float getMoveSpeed() const { return m_moveSpeed; }
        float getMoveForce() const { return m_moveForce; }
        float getFriction() const { return m_friction; }
        void setFriction(float friction) { m_friction = friction; }
        float getSpeedMultiplier() const { return m_speedMultiplier; }
        float getRegionFriction() const { return m_regionFriction; }
        float getRegionFrictionAir() const { return m_regionFrictionAir; }
        float getWaterResistance() const { return m_waterResistance; }
        /// 0: the material sets no group.
        uint32_t getCollisionGroup() const { return m_collisionGroup; }
        void setCollisionGroup(uint32_t group) { m_collisionGroup = group; }
        const StringID& getSoundMatGUID() const { return m_soundMatGUID; }

    private:
        vector<StringID, MemoryId::ID_VECTOR> m_feedbackTags;
        bool m_solid = true;
        uint32_t m_filter = 0;
        bool m_noStim = false;
        bool m_noStick = false;
        bool m_noWalkOnWall = false;
        bool m_noShadow = false;
        float m_moveSpeed = 0.0f;
        float m_moveForce = 0.0f;
        float m_friction = 1.0f;
        float m_speedMultiplier = 1.0f;
        float m_regionFriction = 0.0f;
        float m_regionFrictionAir = 0.0f;
        float m_waterResistance = 0.0f;
        uint32_t m_extraValue = 0; // stored only
        uint32_t m_collisionGroup = 0;
        StringID m_soundMatGUID;
        ResourceIDList m_resourceIds; // not data: the resources of the feedback effects
    };
}
