#pragma once

#include "core/math/Vec2d.h"

namespace TYG
{
    class GameMaterial_Template;

    /// One segment of a polyline: its start point and the way to the next point.
    class PolyLineEdge
    {
    public:
        PolyLineEdge() = default;
        PolyLineEdge(const Vec2d& start, const Vec2d& end) { set(start, end); }

        /// Direction is zero for a degenerate edge (normalize's rule), never NaN.
        void set(const Vec2d& start, const Vec2d& end)
        {
            m_pos = start;
            m_vector = end - start;
            m_length = m_vector.norm();
            m_direction = m_vector;
            m_direction.normalize();
        }

        const Vec2d& getPos() const { return m_pos; }
        const Vec2d& getVector() const { return m_vector; }
        const Vec2d& getDirection() const { return m_direction; }
        float getLength() const { return m_length; }
        Vec2d getEnd() const { return m_pos + m_vector; }

        /// Not owned; null when the edge has no material.
        const GameMaterial_Template* getGameMaterialTemplate() const { return m_gameMaterial; }
        void setGameMaterialTemplate(const GameMaterial_Template* material) { m_gameMaterial = material; }

    private:
        Vec2d m_pos;
        Vec2d m_vector;
        Vec2d m_direction;
        float m_length = 0.0f;
        const GameMaterial_Template* m_gameMaterial = nullptr;
    };
}
