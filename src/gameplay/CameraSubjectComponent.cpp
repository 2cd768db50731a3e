#include "gameplay/CameraSubjectComponent.h"

#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"

namespace TYG
{
    namespace
    {
        // Stands in for a missing template, so that the getters always have something to answer.
        const CameraSubjectComponent_Template& defaults()
        {
            static const CameraSubjectComponent_Template s_defaults;
            return s_defaults;
        }

        const CameraSubjectComponent_Template& templateOf(const CameraSubjectComponent& component)
        {
            const CameraSubjectComponent_Template* componentTemplate =
                component.getTemplateAs<CameraSubjectComponent_Template>();
            return componentTemplate != nullptr ? *componentTemplate : defaults();
        }
    }

    void CameraSubjectComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    const Vec2d& CameraSubjectComponent::getOffset() const { return templateOf(*this).getOffset(); }
    const Vec2d& CameraSubjectComponent::getBoundingBoxMin() const { return templateOf(*this).getBoundingBoxMin(); }
    const Vec2d& CameraSubjectComponent::getBoundingBoxMax() const { return templateOf(*this).getBoundingBoxMax(); }

    AABB CameraSubjectComponent::getSubjectAABB() const
    {
        const Actor* actor = GetActor();
        const Vec2d pos = actor != nullptr ? actor->get2DPos() : Vec2d();
        const Vec2d scale = actor != nullptr ? actor->getScale() : Vec2d(1.0f, 1.0f);
        return AABB(pos + (getOffset() + getBoundingBoxMin()) * scale, pos + (getOffset() + getBoundingBoxMax()) * scale);
    }

    void CameraSubjectComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_boundingBoxMin, flags);
        serializer->SerializeField(nullptr, m_boundingBoxMax, flags);
        serializer->SerializeField(nullptr, m_offset, flags);
    }

    ActorComponent* CameraSubjectComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) CameraSubjectComponent;
    }
}
