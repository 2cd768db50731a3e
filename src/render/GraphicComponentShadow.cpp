#include "render/GraphicComponent.h"

#include "ai/utils/AIUtilsPolylines.h"
#include "application/Singletons.h"
#include "core/containers/FixedArray.h"
#include "core/math/Color.h"
#include "core/math/Scalar.h"
#include "core/memory/Memory.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PhysWorld.h"
#include "physics/PolyLine.h"
#include "physics/PolyLineEdge.h"
#include "physics/SRayCastContact.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/GraphicComponentShadowMesh.h"
#include "render/ZListManager.h"
#include "world/Actor.h"

#include <cmath>
#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr float kDegreesPerRadian = 57.29578f;
        constexpr float kMaxSlope = 80.0f;     // degrees; steeper ground casts no shadow
        constexpr float kMaxBend = 88.0f;      // degrees between two edges the strip may bend over
        constexpr float kEndOverhang = 0.2f;   // past an edge end the strip does not bend round
        constexpr float kStraightOverhang = 0.3f; // up to this the strip runs on straight over a neighbour
        constexpr uint32_t kVertexFormatPCT = 7;
        constexpr uint32_t kBufferModeDynamic = 2;

        Vec3d at(const Vec2d& p, float z) { return Vec3d(p.x(), p.y(), z); }

        bool isNoShadowEdge(const PolyLine& poly, int32_t index)
        {
            if (index < 0 || static_cast<uint32_t>(index) >= poly.getVectorsCount())
                return false;
            const GameMaterial_Template* material = poly.getEdgeAt(static_cast<uint32_t>(index)).getGameMaterialTemplate();
            return material != nullptr && material->getNoShadow();
        }

        /// Whether the strip may bend from an edge of direction d onto one of direction next.
        bool canBend(const Vec2d& d, const Vec2d& next, float angleLimit)
        {
            const float between = f32_ACos(d.dot(next)) * kDegreesPerRadian;
            const float slope = f32_Abs(std::atan2(next.y(), next.x())) * kDegreesPerRadian;
            return !((angleLimit > 0.0f && slope > angleLimit) || between > kMaxBend);
        }
    }

    void GraphicComponent::setShadowMul(float mul)
    {
        if (m_shadowMesh != nullptr)
            m_shadowMesh->widthMul = mul;
    }

    void GraphicComponent::setUpShadow()
    {
        if (m_shadowMesh == nullptr)
            m_shadowMesh = new (MemoryId::ID_GRAPHIC_COMPONENTS) ShadowMesh;
        m_shadowMesh->valid = false;
        m_shadowMesh->factor = 1.0f;
        m_shadowMesh->widthMul = 1.0f;
        if (m_shadowMesh->mesh.getCurrentVB() == nullptr)
            createShadowMesh();
    }

    void GraphicComponent::deleteShadowMesh()
    {
        if (m_shadowMesh == nullptr)
            return;
        destroyShadowMeshBuffers();
        delete m_shadowMesh;
        m_shadowMesh = nullptr;
    }

    void GraphicComponent::createShadowMesh()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        const GraphicComponent_Template* componentTemplate = getTemplate();
        if (m_shadowMesh == nullptr || adapter == nullptr || componentTemplate == nullptr)
            return;
        destroyShadowMeshBuffers();
        TYG_Mesh& mesh = m_shadowMesh->mesh;
        mesh.createVertexBuffer(ShadowMesh::kVertexCount, kVertexFormatPCT, sizeof(VertexPCT), kBufferModeDynamic, 6);
        if (mesh.getNbMeshElement() == 0)
        {
            mesh.addMeshElementWithMaterial(componentTemplate->getShadowMaterial());
            mesh.removePassFilterFlag(1u);
        }
        TYG_MeshElement& element = mesh.getMeshElement(0);
        element.m_indexBuffer = adapter->createIndexBuffer(ShadowMesh::kIndexCount, false);
        element.m_startIndex = 0;
        element.m_count = ShadowMesh::kIndexCount;
        if (element.m_indexBuffer != nullptr)
        {
            void* data = nullptr;
            adapter->getVertexBufferManager().lockIndexBuffer(element.m_indexBuffer, data);
            if (data != nullptr)
            {
                auto* indices = static_cast<uint16_t*>(data);
                for (uint16_t quad = 0; quad < 4; ++quad)
                {
                    const uint16_t b = static_cast<uint16_t>(quad * 2);
                    const uint16_t corners[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3),
                                                 static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 2), b};
                    std::memcpy(indices + quad * 6, corners, sizeof(corners));
                }
            }
            adapter->getVertexBufferManager().unlockIndexBuffer(element.m_indexBuffer);
        }
        mesh.setMatrix(simd_tyg::Matrix44::Identity());
    }

    void GraphicComponent::destroyShadowMeshBuffers()
    {
        if (m_shadowMesh == nullptr)
            return;
        TYG_Mesh& mesh = m_shadowMesh->mesh;
        mesh.removeVertexBuffer(1);
        if (mesh.getNbMeshElement() != 0 && mesh.getMeshElement(0).m_indexBuffer != nullptr)
        {
            if (GFXAdapter* adapter = GFXAdapter::getptr())
                adapter->removeIndexBuffer(mesh.getMeshElement(0).m_indexBuffer);
            mesh.getMeshElement(0).m_indexBuffer = nullptr;
        }
    }

    Vec2d GraphicComponent::shadowSize() const
    {
        const Actor* actor = GetActor();
        Vec2d size = getTemplate()->getShadowSize() * actor->getScale();
        size.x() *= m_shadowMesh->widthMul;
        return size;
    }

    void GraphicComponent::updateShadow(const Vec2d& offset, float /*dt*/, float angle)
    {
        const Actor* actor = GetActor();
        const GraphicComponent_Template* componentTemplate = getTemplate();
        if (!isShadowEnabled() || m_shadowMesh == nullptr || actor == nullptr || componentTemplate == nullptr)
            return;
        m_shadowMesh->valid = false;
        m_shadowMesh->firstPoint = 1;
        m_shadowMesh->lastPoint = 3;

        const Vec3d& offsetPos = componentTemplate->getShadowOffsetPos();
        Vec2d o = (Vec2d(offsetPos.x(), offsetPos.y()) + Vec2d(m_shadowOffset.x(), 0.0f)) * actor->getScale();
        if (componentTemplate->getUseRootBone())
        {
            if (actor->getIsFlipped())
                angle = kPi - angle;
            o = o.Rotate(angle);
        }
        o += offset;
        if (actor->getIsFlipped() && !componentTemplate->getUseNoColShadow())
            o.x() = -o.x();
        if (getShadowUseBase())
            buildFlatShadow(o);
        else
            buildGroundShadow(o);
    }

    void GraphicComponent::buildFlatShadow(const Vec2d& o)
    {
        const Actor* actor = GetActor();
        ShadowMesh& shadow = *m_shadowMesh;
        shadow.factor = m_alpha;
        const Vec2d size = shadowSize();
        const float hw = size.x() * shadow.factor * 0.5f;
        const float z = actor->getDepth();
        const Vec2d c = actor->get2DPos() + getOffset() + o;
        shadow.points[1] = at(c - Vec2d(hw, 0.0f), z);
        shadow.points[2] = at(c, z);
        shadow.points[3] = at(c + Vec2d(hw, 0.0f), z);
        shadow.valid = true;
        buildShadowVertices(size);
    }

    void GraphicComponent::buildGroundShadow(const Vec2d& o)
    {
        const Actor* actor = GetActor();
        const GraphicComponent_Template* componentTemplate = getTemplate();
        const Singletons* singletons = Singletons::get();
        const PhysWorld* world = singletons != nullptr ? singletons->getPhysWorld() : nullptr;
        if (world == nullptr)
            return;
        ShadowMesh& shadow = *m_shadowMesh;
        const float z = actor->getDepth();
        const Vec2d start = actor->get2DPos() + o;
        const Vec2d end = start + Vec2d(0.0f, -componentTemplate->getShadowDist());

        FixedArray<SRayCastContact, 15> contacts;
        if (!world->rayCast(start, end, m_shadowFilter, contacts, z))
            return;
        const ObjectRef self = actor->getRef();
        const SRayCastContact* chosen = nullptr;
        for (const SRayCastContact& contact : contacts)
        {
            if (contact.m_collidable == self || contact.m_collidableUserData == self)
                continue;
            const PolyLine* poly = getPolyLineFromObjectRef(contact.m_collidableUserData);
            if (poly == nullptr || poly->getOwnerActor() == actor)
                continue;
            if (isNoShadowEdge(*poly, contact.m_edgeIndex0) ||
                (contact.m_edgeIndex1 != contact.m_edgeIndex0 && isNoShadowEdge(*poly, contact.m_edgeIndex1)))
                continue;
            if (chosen == nullptr || contact.m_t0 < chosen->m_t0)
                chosen = &contact;
        }
        if (chosen == nullptr || chosen->m_edgeIndex0 < 0)
            return;

        PolyLine* poly = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLineEdge(chosen->m_collidableUserData, static_cast<uint32_t>(chosen->m_edgeIndex0), poly, edge);
        if (edge == nullptr)
            return;
        const uint32_t edgeIndex = static_cast<uint32_t>(chosen->m_edgeIndex0);
        const Vec2d d = edge->getDirection();
        const float len = edge->getLength();
        const Vec2d S = edge->getPos();
        const Vec2d E = S + d * len;
        if (f32_Abs(std::atan2(d.y(), d.x())) * kDegreesPerRadian > kMaxSlope)
            return;

        shadow.factor = componentTemplate->computeSizeFactor(1.0f - chosen->m_t0);
        const Vec2d size = shadowSize();
        const float hw = size.x() * shadow.factor * 0.5f;
        const float angleLimit = componentTemplate->getAngleLimit();
        Vec2d H = start + (end - start) * chosen->m_t0;
        Vec2d L = H - d * hw;
        Vec2d R = H + d * hw;

        if ((E - L).norm() > len)
        {
            PolyLine* previousPoly = nullptr;
            uint32_t previousIndex = 0;
            AIUtils::getAdjacentEdge(poly, edgeIndex, false, previousPoly, previousIndex);
            if (previousPoly == nullptr)
                L = S - d * kEndOverhang;
            else if ((E - L).norm() > len + kStraightOverhang)
            {
                const Vec2d previousDir = previousPoly->getEdgeAt(previousIndex).getDirection();
                if (!canBend(d, previousDir, angleLimit))
                    L = S - d * kEndOverhang;
                else
                {
                    L = S;
                    const float rem = hw - (H - L).norm();
                    shadow.firstPoint = 0;
                    shadow.points[0] = at(L - previousDir * rem, z);
                }
            }
        }
        if ((R - S).norm() > len)
        {
            PolyLine* nextPoly = nullptr;
            uint32_t nextIndex = 0;
            AIUtils::getAdjacentEdge(poly, edgeIndex, true, nextPoly, nextIndex);
            if (nextPoly == nullptr)
                R = E + d * kEndOverhang;
            else if ((R - S).norm() > len + kStraightOverhang)
            {
                const PolyLineEdge& next = nextPoly->getEdgeAt(nextIndex);
                if (!canBend(d, next.getDirection(), angleLimit))
                    R = E + d * kEndOverhang;
                else
                {
                    R = next.getPos();
                    const float rem = hw - (R - H).norm();
                    shadow.lastPoint = 4;
                    shadow.points[4] = at(R + next.getDirection() * rem, z);
                }
            }
        }
        if (m_shadowOffset.y() != 0.0f)
        {
            const Vec2d up(0.0f, m_shadowOffset.y());
            L += up;
            R += up;
            H += up;
        }
        shadow.points[1] = at(L, z);
        shadow.points[2] = at(H, z);
        shadow.points[3] = at(R, z);
        shadow.valid = true;
        buildShadowVertices(size);
    }

    void GraphicComponent::buildShadowVertices(const Vec2d& size)
    {
        ShadowMesh& shadow = *m_shadowMesh;
        const float hh = size.y() * shadow.factor * 0.5f;
        const uint32_t color =
            Color(1.0f, 1.0f, 1.0f, shadow.factor * getTemplate()->getShadowAttenuation() * m_alpha).getAsU32();
        float u = 0.0f;
        Vec3d previousNormal;
        for (int32_t i = shadow.firstPoint; i < shadow.lastPoint; ++i)
        {
            const uint32_t k = static_cast<uint32_t>(i - shadow.firstPoint);
            const Vec3d& p0 = shadow.points[i];
            const Vec3d& p1 = shadow.points[i + 1];
            const float len = (p1 - p0).norm();
            Vec3d d = p1 - p0;
            d.normalize();
            Vec3d n(-d.y(), d.x(), 0.0f);
            if (k > 0)
            {
                // Corners take the mean of both normals so the quads meet without a gap.
                n = Vec3d(f32_Lerp(previousNormal.x(), n.x(), 0.5f), f32_Lerp(previousNormal.y(), n.y(), 0.5f), 0.0f);
                n.normalize();
            }
            previousNormal = n;
            n = n * hh;
            shadow.vertices[2 * k].setData(p0 - n, Vec2d(u, 0.0f), color);
            shadow.vertices[2 * k + 1].setData(p0 + n, Vec2d(u, 1.0f), color);
            u += len / size.x();
            if (i == shadow.lastPoint - 1)
            {
                const Vec3d end = d.getPerpendicular() * hh;
                shadow.vertices[2 * k + 2].setData(p1 - end, Vec2d(1.0f, 0.0f), color);
                shadow.vertices[2 * k + 3].setData(p1 + end, Vec2d(1.0f, 1.0f), color);
            }
        }
        for (VertexPCT& vertex : shadow.vertices)
            vertex.m_color = color;
    }

    void GraphicComponent::batchShadow(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_shadowMesh == nullptr || !m_shadowMesh->valid || !isShadowEnabled() || actor == nullptr ||
            adapter == nullptr)
            return;
        ShadowMesh& shadow = *m_shadowMesh;
        TYG_Mesh& mesh = shadow.mesh;
        if (mesh.getNbMeshElement() == 0 || mesh.getCurrentVB() == nullptr)
            return;
        mesh.swapVBForDynamicMesh();
        const uint32_t quads = shadow.getQuadCount();
        mesh.getMeshElement(0).m_startIndex = 0;
        mesh.getMeshElement(0).m_count = 6 * quads;
        mesh.setCommonParam(m_primitiveParam);
        void* data = nullptr;
        mesh.LockVertexBuffer(data);
        if (data == nullptr)
            return;
        std::memcpy(data, shadow.vertices, (2 * quads + 2) * sizeof(VertexPCT));
        mesh.UnlockVertexBuffer();
        const float depth = actor->getDepth() - 0.01f + getTemplate()->getShadowOffsetPos().z();
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, &mesh, depth, actor->getRef());
    }
}
