#include "physics/PolyPointList.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    namespace
    {
        // Closing a list adds no point when its ends already meet this closely.
        constexpr float kSamePoint = 1e-5f;
    }

    void PolyPointList::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, m_edges, flags);
        serializer->serializeBool(nullptr, m_looping);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->serializeF32(nullptr, m_totalLength);
            serializer->closeFlagBlock();
        }
        serializer->CloseObjectGroup<PolyPointList>();
    }

    void PolyPointList::addPoint(const Vec2d& point, int32_t index)
    {
        const PolyLineEdge edge(point);
        if (index < 0 || static_cast<uint64_t>(index) >= m_edges.size())
            m_edges.push_back(edge);
        else
            m_edges.insert(m_edges.begin() + index, edge);
    }

    void PolyPointList::removePointAt(uint32_t index)
    {
        if (index < m_edges.size())
            m_edges.removeAt(index);
    }

    void PolyPointList::setPosAt(const Vec2d& point, uint32_t index)
    {
        if (index < m_edges.size())
            m_edges[index].setPos(point);
    }

    void PolyPointList::setPointScaleAt(uint32_t index, float scale)
    {
        if (index < m_edges.size())
            m_edges[index].setScale(scale);
    }

    void PolyPointList::resetPointScales()
    {
        for (uint64_t i = 0; i < m_edges.size(); ++i)
            m_edges[i].setScale(1.0f);
    }

    void PolyPointList::translate(const Vec2d& offset)
    {
        for (uint64_t i = 0; i < m_edges.size(); ++i)
            m_edges[i].setPos(m_edges[i].getPos() + offset);
    }

    void PolyPointList::setGameMaterialAt(const StringID& material, uint32_t index)
    {
        if (index < m_edges.size())
            m_edges[index].setGameMaterial(material);
    }

    void PolyPointList::setGameMaterial(const StringID& material)
    {
        for (uint64_t i = 0; i < m_edges.size(); ++i)
            m_edges[i].setGameMaterial(material);
    }

    bool PolyPointList::setLoop(bool wanted)
    {
        if (wanted != m_looping)
            m_loopChangePending = true;
        return m_looping;
    }

    void PolyPointList::checkLoop()
    {
        if (!m_loopChangePending)
            return;
        m_loopChangePending = false;
        const uint32_t count = getPosCount();
        if (count < 2)
            return;
        m_looping = !m_looping;
        if (m_looping)
        {
            const Vec2d first = m_edges[0].getPos();
            const Vec2d& last = m_edges[count - 1].getPos();
            if (f32_Abs(last.x() - first.x()) > kSamePoint || f32_Abs(last.y() - first.y()) > kSamePoint)
                addPoint(first);
        }
        else if (count > 2)
            m_edges.pop_back();
    }

    void PolyPointList::recompute()
    {
        const uint32_t count = getPosCount();
        if (count == 0)
            return;
        if (m_looping && count > 2)
            m_edges[count - 1].setPos(m_edges[0].getPos());
        m_totalLength = 0.0f;
        for (uint32_t i = 0; i + 1 < count; ++i)
        {
            computeEdge(i);
            m_totalLength += m_edges[i].m_length;
        }
    }

    void PolyPointList::computeEdge(uint32_t index)
    {
        if (uint64_t(index) + 1 >= m_edges.size())
            return;
        PolyLineEdge& edge = m_edges[index];
        edge.m_vector = m_edges[index + 1].getPos() - edge.getPos();
        edge.m_length = edge.m_vector.norm();
        edge.m_direction = edge.m_length > 0.0f
                               ? Vec2d(edge.m_vector.x() / edge.m_length, edge.m_vector.y() / edge.m_length)
                               : Vec2d::Zero;
    }

    void PolyPointList::clear()
    {
        m_edges.clear();
        m_looping = false;
        m_loopChangePending = false;
    }
}
