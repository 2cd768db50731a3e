#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "physics/PolyLineEdge.h"
#include "world/BaseObject.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class PhysShape;

    /// A collision polyline of the physics world: points, the edges between them and the
    /// polylines it continues into.
    class PolyLine : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PolyLine, BaseObject)

    public:
        PolyLine();
        ~PolyLine() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// Rebuilds the edges; a looping polyline gets a closing edge from the last point to the first.
        void setPoints(const Vec2d* points, uint32_t count, bool looping);
        uint32_t getPosCount() const { return static_cast<uint32_t>(m_points.size()); }
        const Vec2d& getPosAt(uint32_t index) const { return m_points[index]; }
        /// Edges: the point count, less one unless looping; 0 below two points.
        uint32_t getVectorsCount() const { return m_vectorsCount; }
        /// One edge per point: an open polyline's last point holds a zero-length edge, so any
        /// index below the point count is readable.
        const PolyLineEdge& getEdgeAt(uint32_t index) const { return m_edges[index]; }
        /// Every edge takes the material (not owned; null clears it).
        void setGameMaterial(const GameMaterial_Template* material);
        void setEdgeGameMaterial(uint32_t index, const GameMaterial_Template* material);
        bool isLooping() const { return m_looping; }

        /// The connected polylines; null when none or gone.
        PolyLine* getNext() const;
        PolyLine* getPrevious() const;
        /// Links this polyline's end to next's start (and next back to this one); null unlinks.
        void setNext(PolyLine* next);

        /// Even-odd crossing test over the points as a closed outline; false outside the box.
        bool isPointInside(const Vec2d& point) const;

        /// Not owned; null for a polyline placed on its own.
        Actor* getOwnerActor() const { return m_ownerActor; }
        void setOwnerActor(Actor* actor) { m_ownerActor = actor; }
        /// Not owned; null until a physics body gives the polyline a shape.
        PhysShape* getPhysShape() const { return m_physShape; }
        void setPhysShape(PhysShape* shape) { m_physShape = shape; }

    private:
        vector<Vec2d, MemoryId::ID_VECTOR> m_points;
        vector<PolyLineEdge, MemoryId::ID_VECTOR> m_edges; // one per point
        ObjectRef m_next;
        ObjectRef m_previous;
        Vec2d m_boxMin;
        Vec2d m_boxMax;
        Actor* m_ownerActor = nullptr;
        PhysShape* m_physShape = nullptr;
        uint32_t m_vectorsCount = 0;
        bool m_looping = false;
    };
}
