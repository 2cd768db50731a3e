#include "animation/AnimLightComponent_Template.h"

#include "animation/AnimLightComponent.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/resource/ResourceContainer.h"

namespace TYG
{
    AnimLightComponent_Template::AnimLightComponent_Template() = default;

    AnimLightComponent_Template::~AnimLightComponent_Template() = default;

    uint32_t AnimLightComponent_Template::getComponentClassCRCStatic() { return AnimLightComponent::GetClassCRCStatic(); }

    void AnimLightComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_useBase);
        serializer->serializeBool(nullptr, m_smoothAnim);
        serializer->serializeBool(nullptr, m_canonizeTransitions);
        serializer->serializeU32(nullptr, m_defaultBlendFrames);
        serializer->serializeU32(nullptr, m_draw2d);
        serializer->serializeStringID(nullptr, m_visualAABBanimID);
        // The set template is authored data only: it never travels with instance state.
        if (serializer->isFlagged(flags, 0xC0u))
            m_subAnimTemplate.Serialize(serializer, flags);
        serializer->closeFlagBlock();
        serializer->serializeStringID(nullptr, m_defaultAnim);
        serializer->serializeStringID(nullptr, m_subSkeletonID);
        serializer->serializeColor(nullptr, m_defaultColor);
        serializer->serializeBool(nullptr, m_startFlip);
        serializer->serializeF32(nullptr, m_backZOffset);
        serializer->serializeF32(nullptr, m_frontZOffset);
        serializer->serializeF32(nullptr, m_zOrderExtract);
        serializer->serializeF32(nullptr, m_zAmplify);
        serializer->serializeBool(nullptr, m_restoreStateAtCheckpoint);
        serializer->serializeBool(nullptr, m_disableVisiblePrediction);
        serializer->serializeBool(nullptr, m_notifyAnimUpdate);
        serializer->serializeVec2d(nullptr, m_scale);
        serializer->serializeBool(nullptr, m_useZOffset);
        serializer->serializeBool(nullptr, m_renderInTexture);
        serializer->serializeU32(nullptr, m_renderInTextureSizeX);
        serializer->serializeU32(nullptr, m_renderInTextureSizeY);
        serializer->Serialize(nullptr, m_boneList, flags);
    }

    ActorComponent* AnimLightComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AnimLightComponent;
    }

    bool AnimLightComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        // Without an actor template there is no container to load into; the set stays unloaded.
        if (ResourceContainer* container = getActorTemplateResourceContainer())
            m_subAnimTemplate.onTemplateLoaded(*container);
        m_isSynchronous = false;
        return loaded;
    }

    void AnimLightComponent_Template::onTemplateDelete(bool hotReload)
    {
        SuperClass::onTemplateDelete(hotReload);
        m_subAnimTemplate.onTemplateDelete();
    }
}
