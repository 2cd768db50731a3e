#pragma once

#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class GameMaterial_Template;
    class PolyPointList;
    class Vec3d;

    /// One point of a point list and the edge that leaves it towards the next point. Plain
    /// record: copied byte for byte.
    class PolyLineEdge
    {
    public:
        /// Two bits the frieze builder copies into its own edge records and tests one by one.
        enum FriezeMode : int32_t
        {
            eFriezeModeNone = 0,
            eFriezeModeNoCollision = 1,
            eFriezeModeNotDrawn = 2,
            eFriezeModeHole = 3,
        };

        PolyLineEdge() = default;
        explicit PolyLineEdge(const Vec2d& pos) : m_pos(pos) {}

        /// pos, scale, friezeFlag, friezeMode, then (flag 0x400) vector, direction, length and
        /// the material id as a u32.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        /// From this point to the next; not kept up to date on the last point of a list.
        const Vec2d& getVector() const { return m_vector; }
        /// vector / length, or zero for an edge of length 0.
        const Vec2d& getDirection() const { return m_direction; }
        float getLength() const { return m_length; }
        /// pos + vector: the next point as of the last recompute.
        Vec2d getEnd() const { return m_pos + m_vector; }
        /// (-direction.y, direction.x, 0); false, out untouched, for a zero direction.
        bool getNormal(Vec3d& out) const;

        /// Never below 0.
        float getScale() const { return m_scale; }
        void setScale(float scale) { m_scale = scale > 0.0f ? scale : 0.0f; }

        FriezeMode getFriezeMode() const { return m_friezeMode; }
        void setFriezeMode(FriezeMode mode) { m_friezeMode = mode; }
        bool getFriezeFlag() const { return m_friezeFlag; }
        void setFriezeFlag(bool flag) { m_friezeFlag = flag; }

        /// String id of the material's template path; invalid when the edge has none.
        const StringID& getGameMaterial() const { return m_gameMaterial; }
        /// Forgets the cached template: the next getGameMaterialTemplate looks the id up again.
        void setGameMaterial(const StringID& material)
        {
            m_gameMaterial = material;
            m_gameMaterialTemplate = nullptr;
        }
        /// The registered material of the id (cached once found); null when none is loaded.
        const GameMaterial_Template* getGameMaterialTemplate() const;

    private:
        friend class PolyPointList;

        Vec2d m_vector;
        Vec2d m_direction;
        float m_length = 0.0f;
        FriezeMode m_friezeMode = eFriezeModeNone;
        bool m_friezeFlag = false;
        mutable const GameMaterial_Template* m_gameMaterialTemplate = nullptr; // not owned
        Vec2d m_pos;
        StringID m_gameMaterial;
        float m_scale = 1.0f;
    };
}
