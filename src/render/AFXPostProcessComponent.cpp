#include "render/AFXPostProcessComponent.h"

#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventSetFloatInput.h"
#include "render/ActorUnitAABB.h"
#include "render/AFXPostProcess.h"
#include "render/ComponentTemplateTexture.h"
#include "render/GFXAdapter.h"
#include "render/ZListManager.h"
#include "world/Actor.h"

namespace TYG
{
    namespace
    {
        const StringID kBlurPixelSize("BlurPixelSize");
        const StringID kGlowFactor("GlowFactor");
    }

    AFXPostProcessComponent::AFXPostProcessComponent() : m_record(new (MemoryId::ID_GFX) AFXPostProcess)
    {
        m_inputColor.setType(InputType_Float);
        m_inputColor.setValue(0.0f);
        m_input.setType(InputType_Float);
        m_input.setValue(1.0f);
    }

    AFXPostProcessComponent::~AFXPostProcessComponent()
    {
        delete m_record;
        m_record = nullptr;
    }

    const AFXPostProcessComponent_Template* AFXPostProcessComponent::getTemplate() const
    {
        return getTemplateAs<AFXPostProcessComponent_Template>();
    }

    void AFXPostProcessComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        // Colour setting comes before refraction here, unlike the declaration.
        serializer->SerializeField(nullptr, m_blur, flags);
        serializer->SerializeField(nullptr, m_glow, flags);
        serializer->SerializeField(nullptr, m_colorSetting, flags);
        serializer->SerializeField(nullptr, m_refraction, flags);
        serializer->SerializeField(nullptr, m_tile, flags);
        serializer->SerializeField(nullptr, m_mosaic, flags);
        serializer->SerializeField(nullptr, m_negatif, flags);
        serializer->SerializeField(nullptr, m_kalei, flags);
        serializer->SerializeField(nullptr, m_eyeFish, flags);
        serializer->SerializeField(nullptr, m_mirror, flags);
        serializer->SerializeField(nullptr, m_oldTV, flags);
        serializer->SerializeField(nullptr, m_noise, flags);
        serializer->SerializeField(nullptr, m_radial, flags);
    }

    bool AFXPostProcessComponent::needsDraw() const
    {
        const Actor* actor = GetActor();
        return actor == nullptr || !actor->getIs2D();
    }

    bool AFXPostProcessComponent::needsDraw2D() const
    {
        const Actor* actor = GetActor();
        return actor != nullptr && actor->getIs2D();
    }

    bool AFXPostProcessComponent::isAnyBlockUsed() const
    {
        return m_blur.m_use || m_glow.m_use || m_refraction.m_use || m_colorSetting.m_use || m_tile.m_use ||
               m_mosaic.m_use || m_negatif.m_use || m_kalei.m_use || m_eyeFish.m_use || m_mirror.m_use ||
               m_oldTV.m_use || m_noise.m_use || m_radial.m_use;
    }

    void AFXPostProcessComponent::growActorAABB() const
    {
        growActorUnitAABB(GetActor());
    }

    void AFXPostProcessComponent::Update(float /*dt*/)
    {
        float color = 0.0f;
        getInputColor(color);
        m_active = isAnyBlockUsed() && color > 0.0f && m_record != nullptr;
        if (!m_active)
            return;

        float weight = 0.0f;
        getInput(weight);
        m_record->m_blendWeight = weight;
        m_record->setViewportVisibility(m_viewportVisibility);
        m_record->m_blur = m_blur;
        m_record->m_glow = m_glow;
        m_record->m_colorSetting = m_colorSetting;
        m_record->m_refraction = m_refraction;
        m_record->m_tile = m_tile;
        m_record->m_mosaic = m_mosaic;
        m_record->m_negatif = m_negatif;
        m_record->m_kalei = m_kalei;
        m_record->m_eyeFish = m_eyeFish;
        m_record->m_mirror = m_mirror;
        m_record->m_oldTV = m_oldTV;
        m_record->m_noise = m_noise;
        m_record->m_radial = m_radial;
        growActorAABB();
    }

    void AFXPostProcessComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (!m_active || actor == nullptr || adapter == nullptr)
            return;
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_AFX>(views, m_record, actor->getDepth(), ObjectRef());
    }

    void AFXPostProcessComponent::batchPrimitives2D(const ViewVector& views)
    {
        batchPrimitives(views);
    }

    void AFXPostProcessComponent::onActorLoaded(uint32_t /*hotReload*/)
    {
        growActorAABB();
        if (const AFXPostProcessComponent_Template* componentTemplate = getTemplate())
        {
            const InputDesc& colorDesc = componentTemplate->getInputColor();
            if (colorDesc.getId().isValid())
            {
                m_inputColor.setId(colorDesc.getId());
                m_inputColor.setType(colorDesc.getType()); // zeroes the value in that type
            }
            // Only the name: the weight input stays a float at 1 until set.
            const InputDesc& weightDesc = componentTemplate->getInput();
            if (weightDesc.getId().isValid())
                m_input.setId(weightDesc.getId());
            if (m_oldTV.m_use)
                m_oldTV.m_texture = componentTemplate->getOldTVTexture();
        }
        if (Actor* actor = GetActor())
            actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
    }

    void AFXPostProcessComponent::onEvent(Event* event)
    {
        ActorComponent::onEvent(event);
        if (event == nullptr)
            return;
        if (const EventSetFloatInput* set = event->DynamicCast<EventSetFloatInput>(EventSetFloatInput::GetClassCRCStatic()))
            setInput<float>(set->getInputName(), set->getInputValue());
    }

    template <>
    void AFXPostProcessComponent::getInputColor<float>(float& value) const
    {
        m_inputColor.getValue(value);
    }

    template <>
    void AFXPostProcessComponent::getInput<float>(float& value) const
    {
        float color = 0.0f;
        float weight = 0.0f;
        m_inputColor.getValue(color);
        m_input.getValue(weight);
        value = color * weight;
    }

    template <>
    void AFXPostProcessComponent::setInput<float>(const StringID& id, float value)
    {
        if (m_inputColor.getId() == id)
            m_inputColor.setValue(value);
        if (m_input.getId() == id)
            m_input.setValue(value);
        if (id == kBlurPixelSize)
            m_blur.m_pixelSize = value;
        if (id == kGlowFactor)
            m_glow.m_factor = value;
    }

    // ---------------------------------------------------------------- template

    void AFXPostProcessComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_inputColor, flags);
        serializer->SerializeField(nullptr, m_input, flags);
        serializer->serializePath(nullptr, m_oldTVTextureFile);
    }

    ActorComponent* AFXPostProcessComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AFXPostProcessComponent;
    }

    bool AFXPostProcessComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        m_oldTVTexture = addComponentTemplateTexture(*this, m_oldTVTextureFile);
        return loaded;
    }

    void AFXPostProcessComponent_Template::onTemplateDelete(bool hotReload)
    {
        SuperClass::onTemplateDelete(hotReload);
        removeComponentTemplateTexture(*this, m_oldTVTexture);
    }
}
