#include "render/GraphicComponent.h"

#include "core/math/Scalar.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventEnableShadow.h"
#include "events/EventReset.h"
#include "events/EventShow.h"
#include "events/EventViewportVisibility.h"
#include "render/GFXAdapter.h"
#include "render/GraphicComponentShadowMesh.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <cmath>

namespace TYG
{
    GraphicComponent::GraphicComponent() = default;

    GraphicComponent::~GraphicComponent()
    {
        deleteShadowMesh();
    }

    const GraphicComponent_Template* GraphicComponent::getTemplate() const
    {
        return getTemplateAs<GraphicComponent_Template>();
    }

    void GraphicComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (!serializer->isFlagged(flags, 0xC3u))
            return;
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            // Editing tools read these two colours and flags flat, ahead of the block.
            serializer->serializeColor(nullptr, m_primitiveParam.m_colorFactor);
            serializer->serializeColor(nullptr, m_primitiveParam.m_fogColor);
            serializer->serializeBool(nullptr, m_primitiveParam.m_noFog);
            serializer->serializeBool(nullptr, m_primitiveParam.m_useRenderInReflection);
        }
        serializer->SerializeField(nullptr, m_primitiveParam, flags);
        serializer->serializeU32(nullptr, m_reservedWord);
        serializer->serializeBool(nullptr, m_reservedFlag);
        serializer->serializeI32(nullptr, m_disableLight);
        serializer->serializeI32(nullptr, m_shadowMode);
        serializer->serializeF32(nullptr, m_depthOffset);
        serializer->serializeF32(nullptr, m_initialAlpha);
    }

    float GraphicComponent::getDepthOffset() const
    {
        const GraphicComponent_Template* componentTemplate = getTemplate();
        return (componentTemplate != nullptr ? componentTemplate->getDepthOffset() : 0.0f) + m_depthOffset;
    }

    TYG_IndexBuffer* GraphicComponent::getPatchIndexBuffer()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        return adapter != nullptr ? adapter->getPatchGridIndexBuffer(m_hDiv, m_vDiv) : nullptr;
    }

    void GraphicComponent::resetAlpha()
    {
        m_fadeStartAlpha = 1.0f;
        m_fadeTargetAlpha = 1.0f;
        m_alpha = m_initialAlpha;
        m_fadeDuration = 0.0f;
        m_fadeTimeLeft = 0.0f;
    }

    void GraphicComponent::Update(float dt)
    {
        if (!(m_fadeTimeLeft > 0.0f) || !(m_fadeDuration > 0.0f) || m_fadeTargetAlpha == m_fadeStartAlpha)
            return;
        m_fadeTimeLeft -= dt;
        if (m_fadeTimeLeft > 0.0f)
        {
            m_alpha = f32_Lerp(m_fadeStartAlpha, m_fadeTargetAlpha, 1.0f - m_fadeTimeLeft / m_fadeDuration);
            return;
        }
        m_alpha = m_fadeTargetAlpha;
        m_fadeStartAlpha = m_fadeTargetAlpha;
        m_fadeTimeLeft = 0.0f;
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        // Pausing wins: a paused actor can still be shown again, a destroyed one cannot.
        if (getPauseOnFadeEnd())
            actor->disable();
        else if (getDestroyOnFadeEnd())
            actor->requestDestruction();
    }

    void GraphicComponent::onActorLoaded(uint32_t hotReload)
    {
        ActorComponent::onActorLoaded(hotReload);
        setAlpha(m_initialAlpha);
        const GraphicComponent_Template* componentTemplate = getTemplate();
        if (componentTemplate != nullptr)
        {
            if (m_disableLight == -1 || componentTemplate->forceDisableLight())
                m_disableLight = componentTemplate->getDisableLight() ? 1 : 0;
            setFlag(kShadowEnabled, m_shadowMode != 1 && componentTemplate->getIsUseShadow());
            if (componentTemplate->getUseNoColShadow())
                setShadowUseBase(true);
            m_offset = componentTemplate->getPosOffset();
            if (componentTemplate->getPatchLevel() != 0)
            {
                m_hDiv = componentTemplate->getPatchLevel();
                m_vDiv = componentTemplate->getPatchLevel();
            }
            else
            {
                m_hDiv = componentTemplate->getHDiv();
                m_vDiv = componentTemplate->getVDiv();
            }
            if (isShadowEnabled())
                setUpShadow();
        }
        if (Actor* actor = GetActor())
        {
            actor->registerEvent(EventViewportVisibility::GetClassCRCStatic(), this);
            actor->registerEvent(EventShow::GetClassCRCStatic(), this);
            actor->registerEvent(EventReset::GetClassCRCStatic(), this);
            actor->registerEvent(EventEnableShadow::GetClassCRCStatic(), this);
        }
    }

    void GraphicComponent::onUnloadResources(bool /*value*/)
    {
        deleteShadowMesh();
    }

    void GraphicComponent::onActorClearComponents()
    {
        if (m_shadowMesh != nullptr)
            destroyShadowMeshBuffers();
    }

    void GraphicComponent::onEvent(Event* event)
    {
        ActorComponent::onEvent(event);
        if (event == nullptr)
            return;
        if (const EventShow* show = event->DynamicCast<EventShow>(EventShow::GetClassCRCStatic()))
        {
            if (show->getIsOverrideAlpha() && show->getIsAlphaRatio())
            {
                m_fadeStartAlpha = m_alpha;
                m_fadeTargetAlpha = show->getAlpha();
                if (show->getTransitionTime() <= 0.0f || m_fadeTargetAlpha == m_fadeStartAlpha)
                {
                    m_alpha = m_fadeTargetAlpha;
                    m_fadeStartAlpha = m_fadeTargetAlpha;
                    m_fadeTimeLeft = 0.0f;
                    m_fadeDuration = 0.0f;
                }
                else
                {
                    m_fadeDuration = show->getTransitionTime();
                    m_fadeTimeLeft = show->getTransitionTime();
                }
            }
            setFlag(kPauseOnFadeEnd, show->getPauseOnEnd());
            setFlag(kDestroyOnFadeEnd, show->getDestroyOnEnd());
        }
        else if (const EventViewportVisibility* visibility =
                     event->DynamicCast<EventViewportVisibility>(EventViewportVisibility::GetClassCRCStatic()))
        {
            m_primitiveParam.m_viewportVisibility = visibility->getViewportVisibility();
        }
        else if (event->IsClassCRC(EventReset::GetClassCRCStatic()))
        {
            resetAlpha();
        }
        else if (const EventEnableShadow* enable =
                     event->DynamicCast<EventEnableShadow>(EventEnableShadow::GetClassCRCStatic()))
        {
            setFlag(kShadowEnabled, enable->isEnabled());
        }
    }

    AABB GraphicComponent::computeVisualAABB() const
    {
        const Actor* actor = GetActor();
        const GraphicComponent_Template* componentTemplate = getTemplate();
        if (actor == nullptr)
            return componentTemplate != nullptr ? componentTemplate->getVisualAABB() : AABB();
        if (componentTemplate == nullptr || componentTemplate->getVisualAABB().isZero())
            return actor->getAABB();
        AABB box = componentTemplate->getVisualAABB();
        box.Scale(actor->getScale());
        box.Rotate(actor->getAngle(), false);
        box.Translate(actor->get2DPos());
        return box;
    }

    // ---------------------------------------------------------------- template

    GraphicComponent_Template::GraphicComponent_Template() = default;
    GraphicComponent_Template::~GraphicComponent_Template() = default;

    void GraphicComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        const bool namedValues = (serializer->getProperties() & CSerializerObject::kPropEnumNames) != 0;
        serializer->serializeU32(nullptr, m_patchLevel);
        serializer->serializeU32(nullptr, m_hDiv);
        serializer->serializeU32(nullptr, m_vDiv);
        serializer->SerializeField(nullptr, m_visualAABB, flags);
        serializer->serializeBool(nullptr, m_reservedFlag);
        serializer->serializeVec2d(nullptr, m_posOffset);
        serializer->serializeF32(nullptr, m_depthOffset);
        serializer->serializeAngle(nullptr, m_rotOffset);
        serializer->serializeEnumBegin(nullptr, m_blendMode);
        if (namedValues)
        {
            for (uint32_t mode = 0; mode <= 19; ++mode)
                serializer->serializeEnumValue(mode, nullptr);
            serializer->serializeEnumValue(21, nullptr);
        }
        serializer->serializeEnumEnd();
        serializer->serializeEnumBegin(nullptr, m_matType);
        if (namedValues)
        {
            static constexpr uint32_t kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12};
            for (uint32_t type : kTypes)
                serializer->serializeEnumValue(type, nullptr);
        }
        serializer->serializeEnumEnd();
        serializer->serializeColor(nullptr, m_selfIllumColor);
        serializer->serializeBool(nullptr, m_disableLight);
        serializer->serializeBool(nullptr, m_forceDisableLight);
        serializer->serializeBool(nullptr, m_isUseShadow);
        serializer->serializeBool(nullptr, m_useNoColShadow);
        serializer->serializeBool(nullptr, m_useRootBone);
        serializer->serializeStringID(nullptr, m_useBoneName);
        serializer->serializeVec2d(nullptr, m_shadowSize);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            Path texture = m_shadowMaterial.getTexturePathSet().getTexturePath(0);
            serializer->serializePath(nullptr, texture);
            if (serializer->isReading())
                m_shadowMaterial.getTexturePathSet().setTexturePath(texture);
        }
        serializer->SerializeField(nullptr, m_shadowMaterial, flags);
        serializer->serializeF32(nullptr, m_shadowAttenuation);
        serializer->serializeF32(nullptr, m_shadowDist);
        serializer->serializeVec3d(nullptr, m_shadowOffsetPos);
        serializer->serializeF32(nullptr, m_angleLimit);
        serializer->serializeF32(nullptr, m_sizeFactorMin);
        serializer->serializeF32(nullptr, m_sizeFactorMax);
        serializer->serializeF32(nullptr, m_sizeFactorExponent);
    }

    ActorComponent* GraphicComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) GraphicComponent;
    }

    float GraphicComponent_Template::computeSizeFactor(float x) const
    {
        const float scaled = std::pow(x, m_sizeFactorExponent) * (m_sizeFactorMax - m_sizeFactorMin) + m_sizeFactorMin;
        return f32_Clamp(scaled, 0.0f, 1.0f);
    }

    bool GraphicComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        m_shadowMaterial.loadResources(getActorTemplateResourceContainer());
        return loaded;
    }

    void GraphicComponent_Template::onTemplateDelete(bool hotReload)
    {
        SuperClass::onTemplateDelete(hotReload);
        m_shadowMaterial.unloadResources(getActorTemplateResourceContainer());
    }
}
