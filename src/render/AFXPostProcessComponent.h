#pragma once

#include "animation/blendtree/Input.h"
#include "animation/blendtree/InputDesc.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "render/AFX_BlurParam.h"
#include "render/AFX_ColorSettingParam.h"
#include "render/AFX_EyeFishParam.h"
#include "render/AFX_GlowParam.h"
#include "render/AFX_KaleiParam.h"
#include "render/AFX_MirrorParam.h"
#include "render/AFX_MosaicParam.h"
#include "render/AFX_NegatifParam.h"
#include "render/AFX_NoiseParam.h"
#include "render/AFX_OldTVParam.h"
#include "render/AFX_RadialParam.h"
#include "render/AFX_RefractionParam.h"
#include "render/AFX_TileParam.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AFXPostProcess;
    class AFXPostProcessComponent_Template;

    /// Hands its actor's full-screen after-effect blocks to the views it is drawn in, weighted
    /// by two named inputs, on every frame it is active: some block in use and the first input
    /// above 0.
    class AFXPostProcessComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AFXPostProcessComponent, ActorComponent)

    public:
        AFXPostProcessComponent();
        ~AFXPostProcessComponent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override;
        bool needsDraw2D() const override;
        bool is2DNoScreenRatio() const override { return false; }
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void batchPrimitives2D(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onEvent(Event* event) override;

        /// The first input's value.
        template <class T>
        void getInputColor(T& value) const;
        /// The first input's value times the second's: the weight handed to the renderer.
        template <class T>
        void getInput(T& value) const;
        /// Every input named id takes value; "BlurPixelSize" and "GlowFactor" also set those parameters.
        template <class T>
        void setInput(const StringID& id, T value);

        void setUseEyeFish(bool use) { m_eyeFish.m_use = use; }
        void setUseColorSetting(bool use) { m_colorSetting.m_use = use; }

        const AFXPostProcessComponent_Template* getTemplate() const;
        bool isActive() const { return m_active; }
        /// The record filed while active; owned by the component.
        const AFXPostProcess& getRecord() const { return *m_record; }
        uint32_t getViewportVisibility() const { return m_viewportVisibility; }
        void setViewportVisibility(uint32_t bits) { m_viewportVisibility = bits; }

        // The blocks as read from the actor's data.
        AFX_BlurParam& getBlur() { return m_blur; }
        AFX_GlowParam& getGlow() { return m_glow; }
        AFX_RefractionParam& getRefraction() { return m_refraction; }
        AFX_ColorSettingParam& getColorSetting() { return m_colorSetting; }
        AFX_TileParam& getTile() { return m_tile; }
        AFX_MosaicParam& getMosaic() { return m_mosaic; }
        AFX_NegatifParam& getNegatif() { return m_negatif; }
        AFX_KaleiParam& getKalei() { return m_kalei; }
        AFX_EyeFishParam& getEyeFish() { return m_eyeFish; }
        AFX_MirrorParam& getMirror() { return m_mirror; }
        AFX_OldTVParam& getOldTV() { return m_oldTV; }
        AFX_NoiseParam& getNoise() { return m_noise; }
        AFX_RadialParam& getRadial() { return m_radial; }

    private:
        bool isAnyBlockUsed() const;
        /// Grows the actor's box by a unit box around it, in the actor's scale.
        void growActorAABB() const;

        AFXPostProcess* m_record = nullptr; // owned; memory id 31
        bool m_active = false;              // recomputed by every update
        uint32_t m_viewportVisibility = 0xFFFF;
        Input m_inputColor;
        Input m_input;
        AFX_BlurParam m_blur;
        AFX_GlowParam m_glow;
        AFX_RefractionParam m_refraction;
        AFX_ColorSettingParam m_colorSetting;
        AFX_TileParam m_tile;
        AFX_MosaicParam m_mosaic;
        AFX_NegatifParam m_negatif;
        AFX_KaleiParam m_kalei;
        AFX_EyeFishParam m_eyeFish;
        AFX_MirrorParam m_mirror;
        AFX_OldTVParam m_oldTV;
        AFX_NoiseParam m_noise;
        AFX_RadialParam m_radial;
    };

    template <>
    void AFXPostProcessComponent::getInputColor<float>(float& value) const;
    template <>
    void AFXPostProcessComponent::getInput<float>(float& value) const;
    template <>
    void AFXPostProcessComponent::setInput<float>(const StringID& id, float value);

    class AFXPostProcessComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AFXPostProcessComponent_Template, ActorComponent_Template)

    public:
        AFXPostProcessComponent_Template() = default;
        ~AFXPostProcessComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return AFXPostProcessComponent::GetClassCRCStatic(); }
        /// Registers the old-TV texture with the actor template's resources.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const InputDesc& getInputColor() const { return m_inputColor; }
        const InputDesc& getInput() const { return m_input; }
        const Path& getOldTVTextureFile() const { return m_oldTVTextureFile; }
        const ResourceID& getOldTVTexture() const { return m_oldTVTexture; }

        void setInputs(const InputDesc& inputColor, const InputDesc& input)
        {
            m_inputColor = inputColor;
            m_input = input;
        }
        void setOldTVTextureFile(const Path& file) { m_oldTVTextureFile = file; }

    private:
        InputDesc m_inputColor;
        InputDesc m_input;
        Path m_oldTVTextureFile;  // empty: the old-TV effect has no texture
        ResourceID m_oldTVTexture; // registered at load; never stored
    };
}
