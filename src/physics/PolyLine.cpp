#include "physics/PolyLine.h"

#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"

namespace TYG
{
    namespace
    {
        enum class Ray
        {
            kRight,
            kUp,
            kLeft,
            kDown,
        };

        /// Whether the ray from p along the axis crosses the segment from start by vector.
        /// guard is the component of the segment's direction the crossing divides by.
        bool rayCrosses(Ray ray, const Vec2d& p, const Vec2d& start, const Vec2d& vector, float guard)
        {
            if (guard == 0.0f)
                return false;
            const Vec2d end = start + vector;
            if (ray == Ray::kRight || ray == Ray::kLeft)
            {
                if ((p.y() < start.y() && p.y() < end.y()) || (p.y() > start.y() && p.y() > end.y()))
                    return false;
                if (ray == Ray::kRight ? (p.x() > start.x() && p.x() > end.x()) : (p.x() < start.x() && p.x() < end.x()))
                    return false;
                const float x = start.x() + vector.x() * (p.y() - start.y()) / vector.y();
                return ray == Ray::kRight ? x >= p.x() : x <= p.x();
            }
            if ((p.x() < start.x() && p.x() < end.x()) || (p.x() > start.x() && p.x() > end.x()))
                return false;
            if (ray == Ray::kUp ? (p.y() > start.y() && p.y() > end.y()) : (p.y() < start.y() && p.y() < end.y()))
                return false;
            const float y = start.y() + vector.y() * (p.x() - start.x()) / vector.x();
            return ray == Ray::kUp ? y >= p.y() : y <= p.y();
        }
    }

    void PolyLine::Connection::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        uint32_t previousId = static_cast<uint32_t>(m_previousId);
        serializer->serializeU32(nullptr, previousId);
        if (serializer->isReading())
            m_previousId = static_cast<int32_t>(previousId);
        serializer->serializeVec2d(nullptr, m_savedFirstPos);
        serializer->CloseObjectGroup<Connection>();
    }

    void PolyLine::Connection::setPrevious(PolyLine* previous, const Vec2d& joinPos)
    {
        link(previous);
        moveFirstPoint(joinPos);
    }

    void PolyLine::Connection::link(PolyLine* previous)
    {
        m_previous = previous;
        if (previous != nullptr)
            previous->m_connection.m_next = m_current;
    }

    void PolyLine::Connection::moveFirstPoint(const Vec2d& pos)
    {
        if (m_current == nullptr || m_current->getPosCount() == 0)
            return;
        PolyPointList& points = m_current->m_edgeData;
        m_savedFirstPos = points.getPosAt(0);
        points.setPosAt(pos, 0);
        points.computeEdge(0);
    }

    void PolyLine::Connection::reset()
    {
        if (m_previous != nullptr)
        {
            // Only the link back to this polyline: the previous one may have moved on.
            if (m_previous->m_connection.m_next == m_current)
                m_previous->m_connection.m_next = nullptr;
            m_previous = nullptr;
            m_previousId = -1;
        }
        if (m_next != nullptr)
        {
            Connection& nextConnection = m_next->m_connection;
            if (m_next->getPosCount() > 0)
            {
                m_next->m_edgeData.setPosAt(nextConnection.m_savedFirstPos, 0);
                m_next->m_edgeData.computeEdge(0);
            }
            if (nextConnection.m_previous == m_current)
                nextConnection.m_previous = nullptr;
            m_next = nullptr;
        }
    }

    PolyLine::PolyLine() : m_connection(this)
    {
        setObjectType(ePolyLine);
    }

    PolyLine::PolyLine(const PolyLine& other)
        : BaseObject(other),
          m_ownerFrise(other.m_ownerFrise),
          m_physBody(other.m_physBody),
          m_physShape(other.m_physShape),
          m_speedLoss(other.m_speedLoss),
          m_connection(this),
          m_ownerActor(other.m_ownerActor),
          m_edgeData(other.m_edgeData),
          m_aabb(other.m_aabb),
          m_depth(other.m_depth),
          m_flags(static_cast<uint8_t>(other.m_flags & kFlagNeedsRecompute)), // the handle is the copy's own
          m_stickedActors(other.m_stickedActors)
    {
        // The neighbours point at the original; a copy that claimed them would unlink the
        // original's joins when it goes.
        m_connection.setPreviousId(other.m_connection.getPreviousId());
        m_connection.m_savedFirstPos = other.m_connection.m_savedFirstPos;
    }

    PolyLine::~PolyLine()
    {
        clear();
        if (isRefUnregistered())
            invalidateRef();
    }

    void PolyLine::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeObject(nullptr, m_edgeData, flags);
        serializer->SerializeObject(nullptr, m_aabb, flags);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->SerializeObject(nullptr, m_connection, flags);
            serializer->closeFlagBlock();
        }
    }

    void PolyLine::addPoint(const Vec2d& point, int32_t index)
    {
        m_edgeData.addPoint(point, index);
        recomputeData();
    }

    void PolyLine::setPosAt(const Vec2d& point, uint32_t index)
    {
        m_edgeData.setPosAt(point, index);
        recomputeData();
    }

    void PolyLine::resize(uint32_t count)
    {
        m_edgeData.getMutableEdgeData().resize(count);
        recomputeData();
    }

    void PolyLine::forceRecomputeData()
    {
        recomputeData();
        recompute();
    }

    void PolyLine::update(float /*dt*/)
    {
        if (needsRecompute())
            recompute();
    }

    void PolyLine::recompute()
    {
        if (getPosCount() == 0)
            return;
        m_flags &= static_cast<uint8_t>(~kFlagNeedsRecompute);
        m_edgeData.checkLoop();
        m_edgeData.recompute();
        if (const Actor* owner = getOwnerActor())
            m_depth = owner->getDepth();
        computeAABB();
    }

    void PolyLine::computeAABB()
    {
        const uint32_t count = getPosCount();
        if (count == 0)
            return;
        m_aabb = AABB(getPosAt(0));
        for (uint32_t i = 1; i < count; ++i)
            m_aabb.grow(getPosAt(i));
    }

    void PolyLine::translate(const Vec2d& offset)
    {
        m_edgeData.translate(offset);
        m_aabb.Translate(offset);
    }

    void PolyLine::copyGeometry(const PolyLine& other)
    {
        m_depth = other.m_depth;
        m_edgeData = other.m_edgeData;
        m_aabb = other.m_aabb;
        m_flags = static_cast<uint8_t>((m_flags & ~kFlagNeedsRecompute) | (other.m_flags & kFlagNeedsRecompute));
    }

    bool PolyLine::isPointInside(const Vec2d& p) const
    {
        const float a = m_aabb.getMax().x() - p.x();
        const float b = m_aabb.getMax().y() - p.y();
        const float c = p.x() - m_aabb.getMin().x();
        const float d = p.y() - m_aabb.getMin().y();
        if (a < 0.0f || b < 0.0f || c < 0.0f || d < 0.0f)
            return false;
        // Towards the nearest side; a tie for the nearest has no ray.
        Ray ray;
        if (a < b && a < c && a < d)
            ray = Ray::kRight;
        else if (b <= a && b < c && b < d)
            ray = Ray::kUp;
        else if (c < d && c < a && c < b)
            ray = Ray::kLeft;
        else if (d <= c && d < a && d < b)
            ray = Ray::kDown;
        else
            return false;
        const bool horizontal = ray == Ray::kRight || ray == Ray::kLeft;
        const uint32_t edges = getVectorsCount();
        uint32_t crossings = 0;
        for (uint32_t i = 0; i < edges; ++i)
        {
            const PolyLineEdge& edge = getEdgeAt(i);
            const float guard = horizontal ? edge.getDirection().y() : edge.getDirection().x();
            crossings += rayCrosses(ray, p, edge.getPos(), edge.getVector(), guard) ? 1 : 0;
        }
        if (edges > 1)
        {
            const Vec2d& last = getPosAt(getPosCount() - 1);
            const Vec2d closing = getPosAt(0) - last;
            crossings += rayCrosses(ray, p, last, closing, horizontal ? closing.y() : closing.x()) ? 1 : 0;
        }
        return (crossings & 1u) != 0;
    }

    void PolyLine::clear()
    {
        m_edgeData.clear();
        m_connection.reset();
    }

    void PolyLine::unregisterRefOnce()
    {
        if (isRefUnregistered())
            return;
        unregisterRef();
        m_flags |= kFlagRefUnregistered;
    }

    Actor* PolyLine::getOwnerActor() const
    {
        BaseObject* object = m_ownerActor.getObject();
        return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
    }

    void PolyLine::addStickedActor(const ActorRef& actor)
    {
        for (uint64_t i = 0; i < m_stickedActors.size(); ++i)
        {
            if (m_stickedActors[i] == actor)
                return;
        }
        m_stickedActors.push_back(actor);
    }

    void PolyLine::removeStickedActor(const ActorRef& actor)
    {
        for (uint64_t i = 0; i < m_stickedActors.size(); ++i)
        {
            if (m_stickedActors[i] == actor)
            {
                m_stickedActors.removeAt(i);
                return;
            }
        }
    }
}
