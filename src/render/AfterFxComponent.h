#pragma once

#include "animation/blendtree/Input.h"
#include "animation/blendtree/InputDesc.h"
#include "animation/blendtree/ProceduralInputData.h"
#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "render/AFTERFX.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AfterFxComponent_Template;
    class LinkComponent;

    /// Keeps one data-described screen effect up to date for the renderer, and fades the
    /// objects linked to its actor in or out, linearly or spreading from the actor, while a
    /// trigger keeps the fade running.
    class AfterFxComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AfterFxComponent, ActorComponent)

    public:
        using InputList = vector<Input, MemoryId::ID_VECTOR>;

        AfterFxComponent();
        ~AfterFxComponent() override;

        /// Only the base's fields: everything else comes from the template.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return true; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onEvent(Event* event) override;

        void setColorRTarget(const Color& color) { m_colorRTarget = color; }
        const Color& getColorRTarget() const { return m_colorRTarget; }
        /// While off, nothing is updated, faded or batched.
        void setActivated(bool activated) { m_activated = activated; }
        bool isActivated() const { return m_activated; }
        void pause(bool paused) { m_paused = paused; }
        bool isPaused() const { return m_paused; }

        // The template's parameters; 0 (or zero) past the end.
        float getParamfAt(uint32_t i) const;
        int32_t getParamiAt(uint32_t i) const;
        Vec3d getParamvAt(uint32_t i) const;
        Color getParamcAt(uint32_t i) const;

        /// The first input named name takes value; none named so: nothing.
        template <class T>
        void setInput(const StringID& name, T value);
        const InputList& getInputs() const { return m_inputs; }

        /// The template, or the defaults when the component has none of its class.
        const AfterFxComponent_Template* getTemplate() const;

        void startFade()
        {
            m_fadeRunning = true;
            pause(false);
        }
        void stopFade()
        {
            m_fadeRunning = false;
            pause(true);
        }
        bool isFadeRunning() const { return m_fadeRunning; }
        float getFadeElapsed() const { return m_fadeElapsed; }
        /// Applies the fade at the current elapsed time; past the total duration it only may
        /// switch the component off.
        void updateAlphaFade(float dt);
        /// Grows the actor's box by the template's forced box around it.
        void updateAABB();

        const AFTERFX& getAfterFx() const { return *m_afterFx; }
        uint32_t getRenderInTarget() const { return m_renderInTarget; }

    private:
        const AfterFxComponent_Template& templateOrDefaults() const;
        /// The first input of that name; null when none.
        Input* findInput(const StringID& name);

        AFTERFX* m_afterFx = nullptr; // owned; memory id 31
        bool m_paused = false;        // kept for callers; nothing reads it
        Color m_colorRTarget = Color(1.0f, 0.0f, 0.0f, 0.0f); // opaque black
        uint32_t m_renderInTarget = 0;
        InputList m_inputs;                     // one per template input, same order
        LinkComponent* m_linkComponent = nullptr; // not owned: the actor's, null when none
        float m_fadeElapsed = 0.0f;             // seconds since the fade started or was reset
        bool m_fadeRunning = false;
        bool m_activated = true;
    };

    template <>
    void AfterFxComponent::setInput<float>(const StringID& name, float value);
    template <>
    void AfterFxComponent::setInput<unsigned int>(const StringID& name, unsigned int value);

    class AfterFxComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AfterFxComponent_Template, ActorComponent_Template)

    public:
        enum AlphaMode : uint32_t
        {
            AlphaMode_None = 0,
            AlphaMode_Linear = 1,
            AlphaMode_Radial = 2,
        };

        AfterFxComponent_Template();
        ~AfterFxComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return AfterFxComponent::GetClassCRCStatic(); }
        /// Registers the texture with the actor template's resources.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        AFTERFX_Type getType() const { return m_type; }
        int32_t getFinalBlendMode() const { return m_finalBlendMode; }
        float getStartRank() const { return m_startRank; }
        float getRenderRank() const { return m_renderRank; }
        uint32_t getRenderInTarget() const { return m_renderInTarget; }
        const Color& getColorRTarget() const { return m_colorRTarget; }
        const vector<float>& getParamF() const { return m_paramF; }
        const vector<int32_t>& getParamI() const { return m_paramI; }
        const vector<Vec3d>& getParamV() const { return m_paramV; }
        const vector<Color>& getParamC() const { return m_paramC; }
        const vector<InputDesc>& getInputs() const { return m_inputs; }
        const vector<ProceduralInputData>& getParamFProceduralInput() const { return m_paramFProceduralInput; }
        const Color& getColorRTargetMin() const { return m_colorRTargetMin; }
        const Color& getColorRTargetMax() const { return m_colorRTargetMax; }
        const ProceduralInputData& getColorRTargetInputData() const { return m_colorRTargetInputData; }
        const Path& getTextureFile() const { return m_textureFile; }
        const ResourceID& getTextureID() const { return m_textureID; }
        AlphaMode getAlphaMode() const { return m_alphaMode; }
        float getAlphaRadialProgressionSpeed() const { return m_alphaRadialProgressionSpeed; }
        float getAlphaFadeTime() const { return m_alphaFadeTime; }
        bool getAlphaFadeIn() const { return m_alphaFadeIn; }
        float getAlphaFadeTotalDuration() const { return m_alphaFadeTotalDuration; }
        const AABB& getForcedAABB() const { return m_forcedAABB; }
        bool getDeactivateAfterFade() const { return m_deactivateAfterFade; }

        // For code that builds templates without data.
        void setType(AFTERFX_Type type) { m_type = type; }
        void setFinalBlendMode(int32_t mode) { m_finalBlendMode = mode; }
        void setRanks(float startRank, float renderRank)
        {
            m_startRank = startRank;
            m_renderRank = renderRank;
        }
        void setRenderInTarget(uint32_t value) { m_renderInTarget = value; }
        void setColorRTarget(const Color& color) { m_colorRTarget = color; }
        vector<float>& getParamF() { return m_paramF; }
        vector<int32_t>& getParamI() { return m_paramI; }
        vector<Vec3d>& getParamV() { return m_paramV; }
        vector<Color>& getParamC() { return m_paramC; }
        vector<InputDesc>& getInputs() { return m_inputs; }
        vector<ProceduralInputData>& getParamFProceduralInput() { return m_paramFProceduralInput; }
        void setColorRTargetInput(const Color& min, const Color& max, const ProceduralInputData& data)
        {
            m_colorRTargetMin = min;
            m_colorRTargetMax = max;
            m_colorRTargetInputData = data;
        }
        void setTextureFile(const Path& file) { m_textureFile = file; }
        void setAlphaFade(AlphaMode mode, bool fadeIn, float fadeTime, float totalDuration, float radialSpeed,
                          bool deactivateAfterFade)
        {
            m_alphaMode = mode;
            m_alphaFadeIn = fadeIn;
            m_alphaFadeTime = fadeTime;
            m_alphaFadeTotalDuration = totalDuration;
            m_alphaRadialProgressionSpeed = radialSpeed;
            m_deactivateAfterFade = deactivateAfterFade;
        }
        void setForcedAABB(const AABB& box) { m_forcedAABB = box; }

    private:
        AFTERFX_Type m_type = AFTERFX_None;
        int32_t m_finalBlendMode = 2;
        float m_startRank = -1000.0f;
        float m_renderRank = 1000.0f;
        uint32_t m_renderInTarget = 0;
        Color m_colorRTarget = Color(1.0f, 0.0f, 0.0f, 0.0f); // opaque black
        vector<float> m_paramF;
        vector<int32_t> m_paramI;
        vector<Vec3d> m_paramV;
        vector<Color> m_paramC;
        vector<InputDesc> m_inputs;
        vector<ProceduralInputData> m_paramFProceduralInput; // entry i drives paramF i when valid
        Color m_colorRTargetMin = Color(1.0f, 0.0f, 0.0f, 0.0f);
        Color m_colorRTargetMax = Color(1.0f, 0.0f, 0.0f, 0.0f);
        ProceduralInputData m_colorRTargetInputData;
        Path m_textureFile;
        ResourceID m_textureID; // registered at load; never stored
        AlphaMode m_alphaMode = AlphaMode_None;
        float m_alphaRadialProgressionSpeed = 1.0f; // world units per second
        float m_alphaFadeTime = 1.0f;               // seconds each object takes to fade
        bool m_alphaFadeIn = false;
        float m_alphaFadeTotalDuration = 5.0f; // seconds; the fade stops past it
        AABB m_forcedAABB;
        bool m_deactivateAfterFade = false;
    };
}
