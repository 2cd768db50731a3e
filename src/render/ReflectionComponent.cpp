#include "render/ReflectionComponent.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/ActorUnitAABB.h"
#include "render/View.h"
#include "world/Actor.h"

namespace TYG
{
    void ReflectionComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    void ReflectionComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        growActorUnitAABB(GetActor());
    }

    void ReflectionComponent::Update(float /*dt*/)
    {
        growActorUnitAABB(GetActor());
    }

    void ReflectionComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        const Singletons* singletons = Singletons::get();
        const uint32_t frame = singletons != nullptr ? singletons->getFrameCounter() : 0;
        const float height = actor->getPos().y();
        for (uint32_t i = 0; i < views.size(); ++i)
        {
            View* view = views[i];
            if (view == nullptr || view->getCamera() == nullptr)
                continue;
            reflectionViewParam param;
            param.m_planeHeight = height;
            param.m_planeDepth = actor->getDepth();
            param.m_frameStamp = frame;
            view->setReflectionPlaneReference(param);
        }
    }

    // ---------------------------------------------------------------- template

    void ReflectionComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* ReflectionComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) ReflectionComponent;
    }
}
