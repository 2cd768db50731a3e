#include "render/AfterFxComponent.h"

#include "ai/utils/AILinkUtils.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventResetAfterFxAlpha.h"
#include "events/EventSetFloatInput.h"
#include "events/EventSetUintInput.h"
#include "events/EventTrigger.h"
#include "gameplay/LinkComponent.h"
#include "render/ComponentTemplateTexture.h"
#include "world/Actor.h"

#include <iterator>

namespace TYG
{
    namespace
    {
        const StringID kTimer("Timer");

        // A 32-bit enumeration whose values are listed, unnamed, to a describing serializer.
        template <class E>
        void serializeEnum(CSerializerObject* serializer, E& value, const uint32_t* values, uint32_t count)
        {
            int32_t number = static_cast<int32_t>(value);
            serializer->serializeEnumBegin(nullptr, number);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
                for (uint32_t i = 0; i < count; ++i)
                    serializer->serializeEnumValue(values[i], "");
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                value = static_cast<E>(number);
        }

        const uint32_t kTypeValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        const uint32_t kBlendModeValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21};
        const uint32_t kAlphaModeValues[] = {0, 1, 2};

        // Types that draw straight to the screen whatever the data says.
        bool neverRendersInTarget(AFTERFX_Type type)
        {
            return type == 9 || type == 16;
        }
    }

    AfterFxComponent::AfterFxComponent() : m_afterFx(new (MemoryId::ID_GFX) AFTERFX) {}

    AfterFxComponent::~AfterFxComponent()
    {
        delete m_afterFx;
        m_afterFx = nullptr;
    }

    void AfterFxComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    const AfterFxComponent_Template* AfterFxComponent::getTemplate() const
    {
        return getTemplateAs<AfterFxComponent_Template>();
    }

    const AfterFxComponent_Template& AfterFxComponent::templateOrDefaults() const
    {
        static const AfterFxComponent_Template s_defaults;
        const AfterFxComponent_Template* componentTemplate = getTemplate();
        return componentTemplate != nullptr ? *componentTemplate : s_defaults;
    }

    float AfterFxComponent::getParamfAt(uint32_t i) const
    {
        const vector<float>& params = templateOrDefaults().getParamF();
        return i < params.size() ? params[i] : 0.0f;
    }

    int32_t AfterFxComponent::getParamiAt(uint32_t i) const
    {
        const vector<int32_t>& params = templateOrDefaults().getParamI();
        return i < params.size() ? params[i] : 0;
    }

    Vec3d AfterFxComponent::getParamvAt(uint32_t i) const
    {
        const vector<Vec3d>& params = templateOrDefaults().getParamV();
        return i < params.size() ? params[i] : Vec3d::Zero;
    }

    Color AfterFxComponent::getParamcAt(uint32_t i) const
    {
        const vector<Color>& params = templateOrDefaults().getParamC();
        return i < params.size() ? params[i] : Color();
    }

    Input* AfterFxComponent::findInput(const StringID& name)
    {
        for (uint32_t i = 0; i < m_inputs.size(); ++i)
            if (m_inputs[i].getId() == name)
                return &m_inputs[i];
        return nullptr;
    }

    template <>
    void AfterFxComponent::setInput<float>(const StringID& name, float value)
    {
        if (Input* input = findInput(name))
            input->setValue(value);
    }

    template <>
    void AfterFxComponent::setInput<unsigned int>(const StringID& name, unsigned int value)
    {
        if (Input* input = findInput(name))
            input->setValue(value);
    }

    void AfterFxComponent::onActorLoaded(uint32_t /*hotReload*/)
    {
        const AfterFxComponent_Template& data = templateOrDefaults();
        m_afterFx->setTexture(0, data.getTextureID());
        m_colorRTarget = data.getColorRTarget();
        m_renderInTarget = data.getRenderInTarget();
        m_afterFx->SetRenderInTarget(m_renderInTarget);
        m_afterFx->setType(data.getType());
        m_afterFx->setCustomVal(data.getFinalBlendMode());

        // Setting an input's type zeroes its value in that type.
        for (uint32_t i = 0; i < m_inputs.size(); ++i)
            m_inputs[i].setType(m_inputs[i].getType());
        const vector<InputDesc>& descs = data.getInputs();
        m_inputs.resize(descs.size());
        for (uint32_t i = 0; i < descs.size(); ++i)
        {
            m_inputs[i].setId(descs[i].getId());
            m_inputs[i].setType(descs[i].getType());
        }

        Actor* actor = GetActor();
        if (actor != nullptr)
        {
            actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
            actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
            actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
            actor->registerEvent(EventResetAfterFxAlpha::GetClassCRCStatic(), this);
        }
        m_linkComponent = actor != nullptr ? actor->GetComponent<LinkComponent>() : nullptr;
        m_fadeRunning = false;
        m_fadeElapsed = 0.0f;
        updateAABB();
    }

    void AfterFxComponent::Update(float dt)
    {
        if (m_activated)
        {
            const AfterFxComponent_Template& data = templateOrDefaults();
            const ProceduralInputData& colorInput = data.getColorRTargetInputData();
            if (colorInput.isValid())
                m_colorRTarget = Color::Interpolate(data.getColorRTargetMin(), data.getColorRTargetMax(),
                                                    colorInput.getValue(m_inputs, 0.0f, dt));
            if (neverRendersInTarget(data.getType()))
                m_renderInTarget = 0;
            if (data.getType() != AFTERFX_None)
            {
                const vector<ProceduralInputData>& procedural = data.getParamFProceduralInput();
                const vector<float>& paramF = data.getParamF();
                for (uint32_t i = 0; i < AFTERFX::kParamCount; ++i)
                {
                    if (i < procedural.size() && procedural[i].isValid())
                        m_afterFx->setParamfAt(i, procedural[i].getValue(m_inputs, m_afterFx->getParamfAt(i), dt));
                    else if (i < paramF.size())
                        m_afterFx->setParamfAt(i, paramF[i]);
                }
                const vector<int32_t>& paramI = data.getParamI();
                for (uint32_t i = 0; i < paramI.size() && i < m_afterFx->getParamiCount(); ++i)
                    m_afterFx->setParamiAt(i, paramI[i]);
                const vector<Vec3d>& paramV = data.getParamV();
                for (uint32_t i = 0; i < paramV.size() && i < m_afterFx->getParamvCount(); ++i)
                    m_afterFx->setParamvAt(i, paramV[i]);
                const vector<Color>& paramC = data.getParamC();
                for (uint32_t i = 0; i < paramC.size() && i < m_afterFx->getParamcCount(); ++i)
                    m_afterFx->setParamcAt(i, paramC[i]);
            }
            if (m_fadeRunning)
            {
                setInput<float>(kTimer, m_fadeElapsed);
                updateAlphaFade(dt);
                m_fadeElapsed += dt;
            }
        }
        updateAABB();
    }

    void AfterFxComponent::batchPrimitives(const ViewVector& /*views*/)
    {
        const AfterFxComponent_Template& data = templateOrDefaults();
        const Actor* actor = GetActor();
        if (!m_activated || data.getType() == AFTERFX_None || actor == nullptr)
            return;
        m_afterFx->SetRenderInTarget(m_renderInTarget);
        const float zRender = data.getRenderRank() + 5.0f * actor->getDepth();
        float zStart = 0.0f;
        if (m_renderInTarget == 1)
        {
            m_afterFx->setColorTarget(m_colorRTarget);
            zStart = data.getStartRank() + 5.0f * actor->getDepth();
        }
        m_afterFx->setZStart(zStart);
        m_afterFx->setZRender(zRender);
    }

    void AfterFxComponent::updateAlphaFade(float dt)
    {
        const AfterFxComponent_Template& data = templateOrDefaults();
        const float total = data.getAlphaFadeTotalDuration();
        if (m_fadeElapsed + dt > total)
        {
            // Only the step that crosses the end switches the component off.
            if (m_fadeElapsed <= total && data.getDeactivateAfterFade())
                m_activated = false;
            return;
        }
        const Actor* actor = GetActor();
        if (m_linkComponent == nullptr || actor == nullptr)
            return;
        const bool fadeIn = data.getAlphaFadeIn();
        if (data.getAlphaMode() == AfterFxComponent_Template::AlphaMode_Linear)
        {
            // A fade time of 0 or below is a step, as in the radial fade, not a division by it.
            const float fadeTime = data.getAlphaFadeTime();
            float t = fadeTime > 0.0f ? m_fadeElapsed / fadeTime : (m_fadeElapsed >= 0.0f ? 1.0f : 0.0f);
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            const float target = fadeIn ? 1.0f : 0.0f;
            const float alpha = (1.0f - target) + t * (target - (1.0f - target));
            for (const ChildEntry& child : m_linkComponent->getChildren())
                if (BaseObject* object = getObjectFromPath(child.getPath()))
                    AIUtils::sendShowEvent(object, alpha);
        }
        else if (data.getAlphaMode() == AfterFxComponent_Template::AlphaMode_Radial)
        {
            const Vec2d center = actor->get2DPos();
            for (const ChildEntry& child : m_linkComponent->getChildren())
                if (BaseObject* object = getObjectFromPath(child.getPath()))
                    AIUtils::fadeByDistance(object, fadeIn, center, data.getAlphaRadialProgressionSpeed(),
                                            m_fadeElapsed, data.getAlphaFadeTime());
        }
    }

    void AfterFxComponent::updateAABB()
    {
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        AABB placed = templateOrDefaults().getForcedAABB();
        placed.Scale(actor->getScale());
        placed.Translate(actor->get2DPos());
        const Vec3d pos = actor->getPos();
        AABB box(Vec2d(pos.x(), pos.y()));
        box.grow(placed);
        actor->growAABB(box);
    }

    void AfterFxComponent::onEvent(Event* event)
    {
        ActorComponent::onEvent(event);
        if (event == nullptr)
            return;
        if (const EventTrigger* trigger = event->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic()))
        {
            if (trigger->getActivated())
                startFade();
            else
                stopFade();
        }
        else if (const EventSetFloatInput* setFloat =
                     event->DynamicCast<EventSetFloatInput>(EventSetFloatInput::GetClassCRCStatic()))
            setInput<float>(setFloat->getInputName(), setFloat->getInputValue());
        else if (const EventSetUintInput* setUint =
                     event->DynamicCast<EventSetUintInput>(EventSetUintInput::GetClassCRCStatic()))
            setInput<unsigned int>(setUint->getInputName(), setUint->getInputValue());
        else if (event->IsClassCRC(EventResetAfterFxAlpha::GetClassCRCStatic()))
        {
            m_fadeElapsed = 0.0f;
            updateAlphaFade(0.0f);
        }
    }

    // ---------------------------------------------------------------- template

    AfterFxComponent_Template::AfterFxComponent_Template()
    {
        m_paramF.resize(AFTERFX::kParamCount);
        m_paramI.resize(AFTERFX::kParamCount);
        m_paramV.resize(AFTERFX::kParamCount);
        m_paramC.resize(AFTERFX::kColorParamCount);
        for (uint32_t i = 0; i < AFTERFX::kParamCount; ++i)
        {
            m_paramF[i] = 1.0f;
            m_paramI[i] = 0;
            m_paramV[i] = Vec3d::Zero;
        }
        for (uint32_t i = 0; i < AFTERFX::kColorParamCount; ++i)
            m_paramC[i] = Color();
    }

    void AfterFxComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializeEnum(serializer, m_type, kTypeValues, std::size(kTypeValues));
        serializeEnum(serializer, m_finalBlendMode, kBlendModeValues, std::size(kBlendModeValues));
        serializer->serializeF32(nullptr, m_startRank);
        serializer->serializeF32(nullptr, m_renderRank);
        serializer->serializeU32(nullptr, m_renderInTarget);
        serializer->serializeColor(nullptr, m_colorRTarget);
        serializer->Serialize(nullptr, m_paramF, flags);
        serializer->Serialize(nullptr, m_paramI, flags);
        serializer->Serialize(nullptr, m_paramV, flags);
        serializer->Serialize(nullptr, m_paramC, flags);
        serializer->Serialize(nullptr, m_inputs, flags);
        serializer->Serialize(nullptr, m_paramFProceduralInput, flags);
        serializer->serializeColor(nullptr, m_colorRTargetMin);
        serializer->serializeColor(nullptr, m_colorRTargetMax);
        serializer->SerializeField(nullptr, m_colorRTargetInputData, flags);
        serializer->serializePath(nullptr, m_textureFile);
        serializeEnum(serializer, m_alphaMode, kAlphaModeValues, std::size(kAlphaModeValues));
        serializer->serializeF32(nullptr, m_alphaRadialProgressionSpeed);
        serializer->serializeF32(nullptr, m_alphaFadeTime);
        serializer->serializeBool(nullptr, m_alphaFadeIn);
        serializer->serializeF32(nullptr, m_alphaFadeTotalDuration);
        serializer->SerializeField(nullptr, m_forcedAABB, flags);
        serializer->serializeBool(nullptr, m_deactivateAfterFade);
    }

    ActorComponent* AfterFxComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AfterFxComponent;
    }

    bool AfterFxComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        m_textureID = addComponentTemplateTexture(*this, m_textureFile);
        return loaded;
    }

    void AfterFxComponent_Template::onTemplateDelete(bool hotReload)
    {
        SuperClass::onTemplateDelete(hotReload);
        removeComponentTemplateTexture(*this, m_textureID);
    }
}
