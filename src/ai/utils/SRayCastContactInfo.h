#pragma once

#include "core/math/Vec2d.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    class GameMaterial_Template;
    class PolyLine;
    class PolyLineEdge;

    namespace AIUtils
    {
        /// The nearest usable edge a ray cast hit. The fields other than the references and
        /// valid are left unset until a hit writes them; they mean something only while valid.
        /// Material, edge and polyline are not owned.
        class SRayCastContactInfo : public IRTTIObject
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(SRayCastContactInfo, IRTTIObject)

        public:
            SRayCastContactInfo() = default;

            void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

            bool isValid() const { return m_valid; }
            void setValid(bool valid) { m_valid = valid; }
            const Vec2d& getCollisionPos() const { return m_collisionPos; }
            void setCollisionPos(Vec2d pos) { m_collisionPos = pos; }
            float getCollisionDistance() const { return m_collisionDistance; }
            void setCollisionDistance(float distance) { m_collisionDistance = distance; }
            const Vec2d& getCollisionNormal() const { return m_collisionNormal; }
            void setCollisionNormal(Vec2d normal) { m_collisionNormal = normal; }
            const GameMaterial_Template* getCollisionGmat() const { return m_collisionGmat; }
            void setCollisionGmat(const GameMaterial_Template* gmat) { m_collisionGmat = gmat; }
            PolyLine* getCollisionPoly() const { return m_collisionPoly; }
            void setCollisionPoly(PolyLine* poly) { m_collisionPoly = poly; }
            const PolyLineEdge* getCollisionEdge() const { return m_collisionEdge; }
            void setCollisionEdge(const PolyLineEdge* edge) { m_collisionEdge = edge; }
            uint32_t getCollisionEdgeIndex() const { return m_collisionEdgeIndex; }
            void setCollisionEdgeIndex(unsigned int index) { m_collisionEdgeIndex = index; }
            ObjectRef getCollisionRef() const { return m_collisionRef; }
            void setCollisionRef(ObjectRef ref) { m_collisionRef = ref; }
            ObjectRef getCollisionUserData() const { return m_collisionUserData; }
            void setCollisionUserData(ObjectRef ref) { m_collisionUserData = ref; }

        private:
            Vec2d m_collisionPos;
            Vec2d m_collisionNormal; // perp of the hit edge's direction
            float m_collisionDistance = 0.0f; // from the ray start to the hit
            const GameMaterial_Template* m_collisionGmat = nullptr;
            const PolyLineEdge* m_collisionEdge = nullptr;
            uint32_t m_collisionEdgeIndex = 0xFFFFFFFFu;
            PolyLine* m_collisionPoly = nullptr;
            ObjectRef m_collisionRef;      // the physics body hit
            ObjectRef m_collisionUserData; // that body's polyline
            bool m_valid = false;
        };
    }
}
