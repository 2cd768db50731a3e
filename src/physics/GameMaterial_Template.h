#pragma once

#include <cstdint>

namespace TYG
{
    /// The game material an edge carries. Least form: friction, the material filter bits and
    /// the solid flag (a non-solid material is one-way).
    class GameMaterial_Template
    {
    public:
        GameMaterial_Template() = default;
        virtual ~GameMaterial_Template() = default;

        float getFriction() const { return m_friction; }
        void setFriction(float friction) { m_friction = friction; }
        bool isSolid() const { return m_solid; }
        void setSolid(bool solid) { m_solid = solid; }
        /// Ground of this material receives no ground shadows.
        bool getNoShadow() const { return m_noShadow; }
        void setNoShadow(bool noShadow) { m_noShadow = noShadow; }
        uint32_t getFilter() const { return m_filter; }
        void setFilter(uint32_t filter) { m_filter = filter; }

        /// Passes when the filter shares a bit with include and none with exclude.
        virtual bool matchFilter(uint32_t include, uint32_t exclude) const
        {
            return (include & m_filter) != 0 && (exclude & m_filter) == 0;
        }

    private:
        float m_friction = 1.0f;
        uint32_t m_filter = 0;
        bool m_solid = true;
        bool m_noShadow = false;
    };
}
