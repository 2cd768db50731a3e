#pragma once

#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/StringID.h"
#include "render/DrawCallStateCache.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GFXPrimitiveParam.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class GraphicComponent_Template;
    class TYG_IndexBuffer;

    /// Base of the components that draw their actor: render parameters, alpha and its timed
    /// fade, depth offset, patch divisions, light mode and the ground shadow. Draws nothing itself.
    class GraphicComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GraphicComponent, ActorComponent)

    public:
        class ShadowMesh;

        GraphicComponent();
        ~GraphicComponent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        /// Runs the alpha fade.
        void Update(float dt) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onUnloadResources(bool value) override;
        void onActorClearComponents() override;
        void onEvent(Event* event) override;
        void reset() override { resetAlpha(); }
        /// A restored actor starts without the alpha fade it was in.
        void onCheckpointLoaded() override { resetAlpha(); }

        /// The visual box in world space: the template's box placed on the actor, or the
        /// actor's own box when the template has none.
        virtual AABB computeVisualAABB() const;
        virtual Vec2d getOffset() const { return m_offset; }
        void setOffset(const Vec2d& offset) { m_offset = offset; }

        /// Null when the component's template is not a graphic component template.
        const GraphicComponent_Template* getTemplate() const;

        /// 0 is invisible, 1 opaque.
        void setAlpha(float alpha) { m_alpha = alpha; }
        float getAlpha() const { return m_alpha; }
        /// Stops any fade; the alpha goes back to the loaded one.
        void resetAlpha();
        bool isFading() const { return m_fadeTimeLeft > 0.0f; }

        void setDepthOffset(float depthOffset) { m_depthOffset = depthOffset; }
        /// The template's depth offset plus the instance's.
        float getDepthOffset() const;
        /// -1 not set, else 0 or 1.
        int32_t getDisableLight() const { return m_disableLight; }
        uint32_t getHDiv() const { return m_hDiv; }
        uint32_t getVDiv() const { return m_vDiv; }
        /// The adapter's grid of hDiv x vDiv; an unsupported pair turns both into 1. Null without adapter.
        TYG_IndexBuffer* getPatchIndexBuffer();

        GFXPrimitiveParam& getGfxPrimitiveParam() { return m_primitiveParam; }
        const GFXPrimitiveParam& getGfxPrimitiveParam() const { return m_primitiveParam; }
        void setGFXPrimitiveParam(const GFXPrimitiveParam& param) { m_primitiveParam = param; }

        float getInitialAlpha() const { return m_initialAlpha; }
        void setInitialAlpha(float alpha) { m_initialAlpha = alpha; }
        /// 1 keeps the shadow off whatever the template says.
        int32_t getShadowMode() const { return m_shadowMode; }
        void setShadowMode(int32_t mode) { m_shadowMode = mode; }
        void setDisableLight(int32_t mode) { m_disableLight = mode; }
        bool getPauseOnFadeEnd() const { return (m_flags & kPauseOnFadeEnd) != 0; }
        bool getDestroyOnFadeEnd() const { return (m_flags & kDestroyOnFadeEnd) != 0; }

        // ---- Ground shadow
        void setShadowFilter(uint32_t filter) { m_shadowFilter = filter; }
        uint32_t getShadowFilter() const { return m_shadowFilter; }
        void setShadowOffset(const Vec3d& offset) { m_shadowOffset = offset; }
        Vec3d getShadowOffset() const { return m_shadowOffset; }
        /// A flat band under the component, without ray cast.
        void setShadowUseBase(bool useBase) { setFlag(kShadowUseBase, useBase); }
        bool getShadowUseBase() const { return (m_flags & kShadowUseBase) != 0; }
        bool isShadowEnabled() const { return (m_flags & kShadowEnabled) != 0; }
        /// Whether a shadow mesh exists.
        bool useShadow() const { return m_shadowMesh != nullptr; }
        void setShadowMul(float mul);
        /// Null unless the shadow was set up at load.
        const ShadowMesh* getShadowMesh() const { return m_shadowMesh; }
        /// Rebuilds the strip for this frame. angle turns the offset when the template uses its
        /// root bone. dt is unused.
        void updateShadow(const Vec2d& offset, float dt, float angle);
        /// Files a strip built this frame into the views' main list.
        void batchShadow(const ViewVector& views);
        void createShadowMesh();
        void destroyShadowMeshBuffers();

    private:
        enum : uint8_t
        {
            kPauseOnFadeEnd = 0x01,
            kDestroyOnFadeEnd = 0x02,
            kShadowUseBase = 0x04,
            kShadowEnabled = 0x10,
        };
        void setFlag(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
        void setUpShadow();
        void deleteShadowMesh();
        Vec2d shadowSize() const;
        void buildFlatShadow(const Vec2d& o);
        void buildGroundShadow(const Vec2d& o);
        void buildShadowVertices(const Vec2d& size);

        Vec2d m_offset;
        uint32_t m_hDiv = 2;
        uint32_t m_vDiv = 2;
        uint32_t m_shadowFilter = 2;
        float m_alpha = 1.0f;
        float m_fadeStartAlpha = 1.0f;
        float m_fadeTargetAlpha = 1.0f;
        float m_fadeDuration = 1.0f; // seconds
        float m_fadeTimeLeft = 0.0f; // seconds; the fade runs while above 0
        uint8_t m_flags = 0;
        int32_t m_disableLight = -1; // -1: the template's value is taken at load
        int32_t m_shadowMode = -1;
        bool m_reservedFlag = false; // kept for the data; nothing reads it
        float m_depthOffset = 0.0f;
        float m_initialAlpha = 1.0f;
        Vec3d m_shadowOffset;        // x shifts the shadow sideways, y moves a ground shadow up or down
        GFXPrimitiveParam m_primitiveParam;
        uint32_t m_reservedWord = 0; // kept for the data; nothing reads it
        ShadowMesh* m_shadowMesh = nullptr; // owned; memory id 15
    };

    /// Base of the graphic components' templates.
    class GraphicComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GraphicComponent_Template, ActorComponent_Template)

    public:
        GraphicComponent_Template();
        ~GraphicComponent_Template() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return GraphicComponent::GetClassCRCStatic(); }
        /// Loads the shadow material into the actor template's resources.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        /// clamp(x ^ exponent x (max - min) + min, 0, 1).
        float computeSizeFactor(float x) const;

        uint32_t getPatchLevel() const { return m_patchLevel; }
        uint32_t getHDiv() const { return m_hDiv; }
        uint32_t getVDiv() const { return m_vDiv; }
        /// Collapsed to (0, 0) when the template gives none.
        const AABB& getVisualAABB() const { return m_visualAABB; }
        const Vec2d& getPosOffset() const { return m_posOffset; }
        float getDepthOffset() const { return m_depthOffset; }
        const Angle& getRotOffset() const { return m_rotOffset; }
        GFX_BLENDMODE getBlendMode() const { return static_cast<GFX_BLENDMODE>(m_blendMode); }
        int32_t getMatType() const { return m_matType; }
        const Color& getSelfIllumColor() const { return m_selfIllumColor; }
        bool getDisableLight() const { return m_disableLight; }
        bool forceDisableLight() const { return m_forceDisableLight; }
        bool getIsUseShadow() const { return m_isUseShadow; }
        bool getUseNoColShadow() const { return m_useNoColShadow; }
        bool getUseRootBone() const { return m_useRootBone; }
        const StringID& getUseBoneName() const { return m_useBoneName; }
        /// Width and height in world units.
        const Vec2d& getShadowSize() const { return m_shadowSize; }
        const GFXMaterialSerializable& getShadowMaterial() const { return m_shadowMaterial; }
        GFXMaterialSerializable& getShadowMaterial() { return m_shadowMaterial; }
        float getShadowAttenuation() const { return m_shadowAttenuation; }
        /// Length of the downward ray.
        float getShadowDist() const { return m_shadowDist; }
        const Vec3d& getShadowOffsetPos() const { return m_shadowOffsetPos; }
        /// Degrees; 0 means no limit.
        float getAngleLimit() const { return m_angleLimit; }

        // Set by tools and tests; the data sets them through serialization.
        void setPatchLevel(uint32_t level) { m_patchLevel = level; }
        void setDivisions(uint32_t h, uint32_t v)
        {
            m_hDiv = h;
            m_vDiv = v;
        }
        void setVisualAABB(const AABB& box) { m_visualAABB = box; }
        void setPosOffset(const Vec2d& offset) { m_posOffset = offset; }
        void setDepthOffset(float offset) { m_depthOffset = offset; }
        void setRotOffset(const Angle& angle) { m_rotOffset = angle; }
        void setBlendMode(GFX_BLENDMODE mode) { m_blendMode = static_cast<int32_t>(mode); }
        void setMatType(int32_t type) { m_matType = type; }
        void setSelfIllumColor(const Color& color) { m_selfIllumColor = color; }
        void setDisableLight(bool disable, bool force)
        {
            m_disableLight = disable;
            m_forceDisableLight = force;
        }
        void setShadow(bool use, bool noCol)
        {
            m_isUseShadow = use;
            m_useNoColShadow = noCol;
        }
        void setUseRootBone(bool use, const StringID& bone)
        {
            m_useRootBone = use;
            m_useBoneName = bone;
        }
        void setShadowSize(const Vec2d& size) { m_shadowSize = size; }
        void setShadowAttenuation(float attenuation) { m_shadowAttenuation = attenuation; }
        void setShadowDist(float dist) { m_shadowDist = dist; }
        void setShadowOffsetPos(const Vec3d& offset) { m_shadowOffsetPos = offset; }
        void setAngleLimit(float degrees) { m_angleLimit = degrees; }
        void setSizeFactor(float min, float max, float exponent)
        {
            m_sizeFactorMin = min;
            m_sizeFactorMax = max;
            m_sizeFactorExponent = exponent;
        }

    private:
        uint32_t m_patchLevel = 0; // not 0: both divisions
        uint32_t m_hDiv = 2;
        uint32_t m_vDiv = 2;
        AABB m_visualAABB;
        bool m_reservedFlag = false; // kept for the data; nothing reads it
        Vec2d m_posOffset;
        Angle m_rotOffset;
        int32_t m_blendMode = 2;     // a GFX_BLENDMODE
        int32_t m_matType = 0;       // a material type; stored only
        Color m_selfIllumColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
        bool m_disableLight = false;
        bool m_forceDisableLight = false;
        bool m_isUseShadow = false;
        bool m_useNoColShadow = false;
        bool m_useRootBone = false;
        StringID m_useBoneName;
        Vec2d m_shadowSize = Vec2d(1.8f, 0.3f);
        GFXMaterialSerializable m_shadowMaterial;
        float m_shadowAttenuation = 1.0f;
        float m_shadowDist = 4.0f;
        Vec3d m_shadowOffsetPos;
        float m_angleLimit = 0.0f;
        float m_depthOffset = 0.0f;
        float m_sizeFactorMin = 0.0f;
        float m_sizeFactorMax = 1.0f;
        float m_sizeFactorExponent = 1.0f;
    };
}
