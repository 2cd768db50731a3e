#include "gameplay/curves/BezierCurveComponent.h"

#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kInstanceFields = 0xC3u;
    }

    void BezierCurveComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, kInstanceFields))
            serializer->SerializeObject(nullptr, m_bezierCurve, flags);
    }

    void BezierCurveComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        updateBounds();
    }

    void BezierCurveComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        m_bezierCurve.buildEdges(kSamplesPerEdge);
        m_totalLength = m_bezierCurve.getTotalLength();
        updateBounds();
    }

    Vec3d BezierCurveComponent::localToWorld(const Vec3d& point, bool addPosition) const
    {
        const Actor* actor = GetActor();
        if (actor == nullptr)
            return point;
        Vec2d xy(actor->getIsFlipped() ? -point.x() : point.x(), point.y());
        xy = xy.Rotate(actor->computeWorldInitialAngle(true));
        Vec3d world(xy.x(), xy.y(), point.z());
        if (addPosition)
            world += actor->computeWorldInitialPos(true);
        return world;
    }

    void BezierCurveComponent::updateBounds()
    {
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        AABB box(actor->get2DPos());
        for (const BezierCurve::Point& point : m_bezierCurve.getPoints())
        {
            box.grow(localToWorld(point.position, true).truncateTo2D());
            box.grow(localToWorld(point.inHandle, true).truncateTo2D());
            box.grow(localToWorld(point.outHandle, true).truncateTo2D());
        }
        actor->growAABB(box);
    }

    // ---------------------------------------------------------------- template

    void BezierCurveComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_optionFlag, flags);
        serializer->SerializeField(nullptr, m_optionCount, flags);
    }

    ActorComponent* BezierCurveComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) BezierCurveComponent;
    }
}
