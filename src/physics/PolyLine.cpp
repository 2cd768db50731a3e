#include "physics/PolyLine.h"

#include "core/object/ObjectRef.h"

namespace TYG
{
    namespace
    {
        PolyLine* resolvePolyLine(const ObjectRef& ref)
        {
            BaseObject* object = ref.getObject();
            return object != nullptr ? object->DynamicCast<PolyLine>(PolyLine::GetClassCRCStatic()) : nullptr;
        }
    }

    PolyLine::PolyLine()
    {
        setObjectType(ePolyLine);
    }

    PolyLine::~PolyLine() = default;

    void PolyLine::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        BaseObject::SerializeImpl(serializer, flags);
    }

    void PolyLine::setPoints(const Vec2d* points, uint32_t count, bool looping)
    {
        m_points.clear();
        m_edges.clear();
        m_looping = looping;
        for (uint32_t i = 0; i < count; ++i)
            m_points.push_back(points[i]);
        m_vectorsCount = count < 2 ? 0 : (looping ? count : count - 1);
        for (uint32_t i = 0; i < count; ++i)
        {
            const bool closes = i + 1 == count;
            const Vec2d& end = closes ? (looping && count >= 2 ? points[0] : points[i]) : points[i + 1];
            m_edges.push_back(PolyLineEdge(points[i], end));
        }
        m_boxMin = count > 0 ? points[0] : Vec2d::Zero;
        m_boxMax = m_boxMin;
        for (uint32_t i = 1; i < count; ++i)
        {
            m_boxMin = Vec2d::Min(m_boxMin, points[i]);
            m_boxMax = Vec2d::Max(m_boxMax, points[i]);
        }
    }

    void PolyLine::setGameMaterial(const GameMaterial_Template* material)
    {
        for (uint32_t i = 0; i < getPosCount(); ++i)
            m_edges[i].setGameMaterialTemplate(material);
    }

    void PolyLine::setEdgeGameMaterial(uint32_t index, const GameMaterial_Template* material)
    {
        if (index < getPosCount())
            m_edges[index].setGameMaterialTemplate(material);
    }

    PolyLine* PolyLine::getNext() const
    {
        return resolvePolyLine(m_next);
    }

    PolyLine* PolyLine::getPrevious() const
    {
        return resolvePolyLine(m_previous);
    }

    void PolyLine::setNext(PolyLine* next)
    {
        if (PolyLine* old = getNext())
            old->m_previous.invalidate();
        if (next == nullptr)
        {
            m_next.invalidate();
            return;
        }
        m_next = next->getRef();
        next->m_previous = getRef();
    }

    bool PolyLine::isPointInside(const Vec2d& point) const
    {
        const uint32_t count = getPosCount();
        if (count < 3)
            return false;
        if (point.x() < m_boxMin.x() || point.x() > m_boxMax.x() || point.y() < m_boxMin.y() ||
            point.y() > m_boxMax.y())
            return false;
        // Crossings of the horizontal half-line towards +x; half-open in y so a vertex is counted once.
        bool inside = false;
        for (uint32_t i = 0, j = count - 1; i < count; j = i++)
        {
            const Vec2d& a = m_points[i];
            const Vec2d& b = m_points[j];
            if ((a.y() > point.y()) != (b.y() > point.y()))
            {
                const float x = a.x() + (point.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                if (point.x() < x)
                    inside = !inside;
            }
        }
        return inside;
    }
}
