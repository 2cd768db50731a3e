#include "gameplay/curves/BezierCurveRendererComponent.h"

#include "core/math/Transform3d.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "gameplay/curves/BezierCurveComponent.h"
#include "world/Actor.h"

namespace TYG
{
    void BezierCurveRendererComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    const BezierCurveRendererComponent_Template* BezierCurveRendererComponent::getTemplate() const
    {
        return getTemplateAs<BezierCurveRendererComponent_Template>();
    }

    void BezierCurveRendererComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        const Actor* actor = GetActor();
        m_curveComponent = actor != nullptr ? actor->GetComponent<BezierCurveComponent>() : nullptr;
        if (const BezierCurveRendererComponent_Template* componentTemplate = getTemplate())
            m_renderer.initFromTemplate(componentTemplate->getBezierRenderer());
    }

    void BezierCurveRendererComponent::onActorClearComponents()
    {
        // The curve component goes with the others.
        m_curveComponent = nullptr;
        m_renderer.clear();
        SuperClass::onActorClearComponents();
    }

    void BezierCurveRendererComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        if (actor == nullptr || m_curveComponent == nullptr)
            return;
        const Transform3d transform = getWorldTransform(actor, true, false);
        m_renderer.clear();
        // The patches keep only x and y: the container places them at the actor's depth.
        m_renderer.getContainer().setZ(actor->getDepth());
        m_renderer.addWholeCurve(m_curveComponent->getBezierCurve(), &transform, actor->getIsFlipped(), 0.0f, 0.0f,
                                 1.0f);
        m_renderer.addToZList(views, actor->getRef());
    }

    // ---------------------------------------------------------------- template

    void BezierCurveRendererComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeObject(nullptr, m_bezierRenderer, flags);
    }

    ActorComponent* BezierCurveRendererComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) BezierCurveRendererComponent;
    }

    bool BezierCurveRendererComponent_Template::onTemplateLoaded(bool hotReload)
    {
        if (!SuperClass::onTemplateLoaded(hotReload))
            return false;
        // A second load without a delete between gives the first one's textures back first.
        if (m_materialLoaded)
            m_bezierRenderer.onUnloaded(getActorTemplateResourceContainer());
        m_materialLoaded = true;
        return m_bezierRenderer.onLoaded(getActorTemplateResourceContainer());
    }

    void BezierCurveRendererComponent_Template::onTemplateDelete(bool hotReload)
    {
        // Only what a load took is given back.
        if (m_materialLoaded)
        {
            m_bezierRenderer.onUnloaded(getActorTemplateResourceContainer());
            m_materialLoaded = false;
        }
        SuperClass::onTemplateDelete(hotReload);
    }
}
