#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/object/ActorRef.h"
#include "physics/PolyPointList.h"
#include "world/BaseObject.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class Frise;
    class GameMaterial_Template;
    class PhysBody;
    class PhysShape;

    /// A chain of points that serves as collision ground. Changes to the points only mark it;
    /// the owner's update (or forceRecomputeData) rebuilds edges and bounds.
    class PolyLine : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PolyLine, BaseObject)

    public:
        /// The polylines joined before and after one polyline. A join moves the later
        /// polyline's first point onto it; resetting the earlier one's connection puts it back.
        class Connection
        {
        public:
            Connection() = default;
            explicit Connection(PolyLine* current) : m_current(current) {}

            /// previousId (as a u32), then savedFirstPos.
            void Serialize(CSerializerObject* serializer, uint32_t flags);

            /// Null when none.
            PolyLine* getPrevious() const { return m_previous; }
            PolyLine* getNext() const { return m_next; }
            PolyLine* getCurrent() const { return m_current; }
            void setCurrent(PolyLine* current) { m_current = current; }
            /// The owner's first point as it was before a join moved it.
            const Vec2d& getSavedFirstPos() const { return m_savedFirstPos; }

            /// Index of the previous polyline as data gave it; -1 when none.
            int32_t getPreviousId() const { return m_previousId; }
            bool isPreviousIdValid() const { return m_previousId != -1; }
            void setPreviousId(int32_t id) { m_previousId = id; }

            /// link, then moveFirstPoint.
            void setPrevious(PolyLine* previous, const Vec2d& joinPos);
            /// previous becomes this one's previous, and the owner becomes previous's next.
            void link(PolyLine* previous);
            void connectPrevious(PolyLine* previous) { link(previous); }
            /// Saves the owner's point 0, moves it to pos and recomputes edge 0.
            void moveFirstPoint(const Vec2d& pos);
            /// Unlinks both sides. The next polyline gets its saved first point back (edge 0
            /// recomputed, nothing else); the previous id becomes -1.
            void reset();

        private:
            friend class PolyLine;

            PolyLine* m_previous = nullptr; // not owned
            PolyLine* m_next = nullptr;     // not owned
            PolyLine* m_current = nullptr;  // the owner
            Vec2d m_savedFirstPos;
            int32_t m_previousId = -1;
        };

        enum : uint8_t
        {
            kFlagNeedsRecompute = 0x01,
            kFlagRefUnregistered = 0x02,
        };

        PolyLine();
        /// The copy has its own handle and its connection names it, unlinked: the neighbours
        /// stay joined to the original.
        PolyLine(const PolyLine& other);
        PolyLine& operator=(const PolyLine& other) = delete;
        /// Clears the points and resets the connection; the body and shape are their owner's.
        ~PolyLine() override;

        /// edgeData, aabb, then (flag 0x400) the connection.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        // Marking changes: nothing is recomputed before update or forceRecomputeData.
        void addPoint(const Vec2d& point, int32_t index = -1);
        void setPosAt(const Vec2d& point, uint32_t index);
        /// New records are default records at (0, 0); extra ones are dropped.
        void resize(uint32_t count);
        void recomputeData() { m_flags |= kFlagNeedsRecompute; }
        void forceRecomputeData();
        /// Recomputes when marked.
        void update(float dt);
        /// Applied in this order: the pending loop request, the edges, the owner actor's depth,
        /// the bounds. An empty polyline stays marked.
        void recompute();
        bool needsRecompute() const { return (m_flags & kFlagNeedsRecompute) != 0; }

        /// A request applied at the next recompute.
        void setLoop(bool looping) { m_edgeData.setLoop(looping); }
        /// Sets the state at once, dropping a pending request; adds or removes no point.
        void forceLoop(bool looping) { m_edgeData.initLooping(looping); }
        void checkLoop() { m_edgeData.checkLoop(); }
        bool isLooping() const { return m_edgeData.isLooping(); }

        void setGameMaterial(const StringID& material) { m_edgeData.setGameMaterial(material); }
        void setGameMaterialAt(const StringID& material, uint32_t index) { m_edgeData.setGameMaterialAt(material, index); }

        uint32_t getPosCount() const { return m_edgeData.getPosCount(); }
        uint32_t getVectorsCount() const { return m_edgeData.getVectorsCount(); }
        const Vec2d& getPosAt(uint32_t index) const { return m_edgeData.getPosAt(index); }
        const PolyLineEdge& getEdgeAt(uint32_t index) const { return m_edgeData.getEdgeAt(index); }
        const PolyPointList& getEdgeData() const { return m_edgeData; }
        PolyPointList& getMutableEdgeData() { return m_edgeData; }
        void setPointsList(const PolyPointList& points) { m_edgeData = points; }
        const AABB& getAABB() const { return m_aabb; }
        float getDepth() const { return m_depth; }
        void setDepth(float depth) { m_depth = depth; }

        Connection& getConnection() { return m_connection; }
        const Connection& getConnection() const { return m_connection; }
        PolyLine* getPrevious() const { return m_connection.getPrevious(); }
        PolyLine* getNext() const { return m_connection.getNext(); }

        /// The box of the points.
        void computeAABB();
        /// Points and box move by offset; edges keep their vectors.
        void translate(const Vec2d& offset);
        /// Depth, points (with their looping state), box and the recompute mark of other.
        void copyGeometry(const PolyLine& other);
        /// The points as a closed outline. False outside the box and when the point is as near
        /// to two sides of the box as to none closer: the ray has no side to go to then.
        bool isPointInside(const Vec2d& point) const;
        /// No points; the connection reset.
        void clear();
        /// Takes the handle out of the id server the first time only.
        void unregisterRefOnce();
        bool isRefUnregistered() const { return (m_flags & kFlagRefUnregistered) != 0; }

        /// Not owned; null when no frieze built the polyline.
        Frise* getOwnerFrise() const { return m_ownerFrise; }
        void setOwnerFrise(Frise* frise) { m_ownerFrise = frise; }
        /// Not owned; null until the physics world carries the polyline.
        PhysBody* getPhysBody() const { return m_physBody; }
        void setPhysBody(PhysBody* body) { m_physBody = body; }
        /// Not owned; null until a physics body gives the polyline a shape.
        PhysShape* getPhysShape() const { return m_physShape; }
        void setPhysShape(PhysShape* shape) { m_physShape = shape; }
        float getSpeedLoss() const { return m_speedLoss; }
        void setSpeedLoss(float speedLoss) { m_speedLoss = speedLoss; }
        /// Null when unset or gone.
        Actor* getOwnerActor() const;
        void setOwnerActor(const ObjectRef& owner) { m_ownerActor = owner; }

        /// Actors stuck to the polyline, each once.
        const vector<ActorRef, MemoryId::ID_VECTOR>& getStickedActors() const { return m_stickedActors; }
        void addStickedActor(const ActorRef& actor);
        void removeStickedActor(const ActorRef& actor);

    private:
        Frise* m_ownerFrise = nullptr;
        PhysBody* m_physBody = nullptr;
        PhysShape* m_physShape = nullptr;
        float m_speedLoss = 0.0f;
        Connection m_connection;
        ActorRef m_ownerActor;
        PolyPointList m_edgeData;
        AABB m_aabb;
        float m_depth = 0.0f;
        uint8_t m_flags = kFlagNeedsRecompute;
        vector<ActorRef, MemoryId::ID_VECTOR> m_stickedActors;
    };
}
