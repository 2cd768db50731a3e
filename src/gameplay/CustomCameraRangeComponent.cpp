#include "gameplay/CustomCameraRangeComponent.h"

#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/Camera.h"
#include "render/View.h"

namespace TYG
{
    CustomCameraRangeComponent* CustomCameraRangeComponent::s_active = nullptr;

    CustomCameraRangeComponent::~CustomCameraRangeComponent()
    {
        // A component destroyed while applied must not leave a dangling global behind; the
        // cameras get their values back as on deactivation.
        if (s_active == this)
            onSceneInactive();
    }

    void CustomCameraRangeComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, 0xC3u))
        {
            serializer->SerializeField(nullptr, m_updateFrustumEnlargeRange, flags);
            serializer->SerializeField(nullptr, m_loadingFrustumEnlargeRange, flags);
        }
    }

    void CustomCameraRangeComponent::onSceneActive()
    {
        if (s_active != nullptr)
            return;
        const View::ViewList& views = View::getViews();
        for (uint32_t i = 0; i < views.size(); ++i)
        {
            Camera* camera = views[i] != nullptr ? views[i]->getCamera() : nullptr;
            if (camera == nullptr)
                continue;
            m_savedUpdateFrustumEnlargeRange = camera->getUpdateFrustumEnlargeRange();
            camera->setUpdateFrustumEnlargeRange(m_updateFrustumEnlargeRange);
            m_savedLoadingFrustumEnlargeRange = camera->getLoadingFrustumEnlargeRange();
            camera->setLoadingFrustumEnlargeRange(m_loadingFrustumEnlargeRange);
        }
        s_active = this;
    }

    void CustomCameraRangeComponent::onSceneInactive()
    {
        if (s_active != this)
            return;
        const View::ViewList& views = View::getViews();
        for (uint32_t i = 0; i < views.size(); ++i)
        {
            Camera* camera = views[i] != nullptr ? views[i]->getCamera() : nullptr;
            if (camera == nullptr)
                continue;
            camera->setUpdateFrustumEnlargeRange(m_savedUpdateFrustumEnlargeRange);
            camera->setLoadingFrustumEnlargeRange(m_savedLoadingFrustumEnlargeRange);
        }
        s_active = nullptr;
    }

    void CustomCameraRangeComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* CustomCameraRangeComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) CustomCameraRangeComponent;
    }
}
