#pragma once

#include "animation/BoneMapping.h"
#include "animation/SubAnimSet_Template.h"
#include "core/containers/BaseSacVector.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "render/GraphicComponent.h"

#include <cstdint>

namespace TYG
{
    /// The shared data of an AnimLightComponent: its sub-animation set template, the default
    /// animation and colour, blending, depth and drawing choices, and the generic bone names.
    class AnimLightComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimLightComponent_Template, GraphicComponent_Template)

    public:
        using BoneList = vector<BoneMapping, MemoryId::ID_VECTOR>;

        AnimLightComponent_Template();
        ~AnimLightComponent_Template() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic();
        /// The base's step, then the set template's animation resources into the actor
        /// template's container. Returns the base's result.
        bool onTemplateLoaded(bool hotReload) override;
        /// The base's step, then the set template releases its resources.
        void onTemplateDelete(bool hotReload) override;

        bool getUseBase() const { return m_useBase; }
        bool getSmoothAnim() const { return m_smoothAnim; }
        bool getCanonizeTransitions() const { return m_canonizeTransitions; }
        /// Used when a request gives 0xFFFFFFFF blend frames.
        uint32_t getDefaultBlendFrames() const { return m_defaultBlendFrames; }
        bool getDraw2d() const { return m_draw2d != 0; }
        const StringID& getVisualAABBanimID() const { return m_visualAABBanimID; }
        const SubAnimSet_Template& getSubAnimTemplate() const { return m_subAnimTemplate; }
        SubAnimSet_Template& getSubAnimTemplate() { return m_subAnimTemplate; }
        const StringID& getDefaultAnim() const { return m_defaultAnim; }
        const StringID& getSubSkeletonID() const { return m_subSkeletonID; }
        const Color& getDefaultColor() const { return m_defaultColor; }
        bool getStartFlip() const { return m_startFlip; }
        float getBackZOffset() const { return m_backZOffset; }
        float getFrontZOffset() const { return m_frontZOffset; }
        float getZOrderExtract() const { return m_zOrderExtract; }
        float getZAmplify() const { return m_zAmplify; }
        bool getRestoreStateAtCheckpoint() const { return m_restoreStateAtCheckpoint; }
        bool getDisableVisiblePrediction() const { return m_disableVisiblePrediction; }
        bool getNotifyAnimUpdate() const { return m_notifyAnimUpdate; }
        const Vec2d& getScale() const { return m_scale; }
        bool getUseZOffset() const { return m_useZOffset; }
        /// Rendering into a texture is read from the data but never done.
        bool allowRenderInTexture() const { return false; }
        uint32_t renderInTectureSizeX() const { return m_renderInTextureSizeX; }
        uint32_t renderInTectureSizeY() const { return m_renderInTextureSizeY; }
        const BoneList& getBoneList() const { return m_boneList; }
        /// Not in the data; every load clears it.
        bool getIsSynchronous() const { return m_isSynchronous; }

        // Set by tools and tests; the data sets them through serialization.
        void setUseBase(bool useBase) { m_useBase = useBase; }
        void setSmoothAnim(bool smooth) { m_smoothAnim = smooth; }
        void setDefaultBlendFrames(uint32_t frames) { m_defaultBlendFrames = frames; }
        void setDraw2d(bool draw2d) { m_draw2d = draw2d ? 1u : 0u; }
        void setDefaultAnim(const StringID& anim) { m_defaultAnim = anim; }
        void setSubSkeletonID(const StringID& id) { m_subSkeletonID = id; }
        void setDefaultColor(const Color& color) { m_defaultColor = color; }
        void setRestoreStateAtCheckpoint(bool restore) { m_restoreStateAtCheckpoint = restore; }
        void setNotifyAnimUpdate(bool notify) { m_notifyAnimUpdate = notify; }
        void setScale(const Vec2d& scale) { m_scale = scale; }
        void setZOffsets(float back, float front)
        {
            m_backZOffset = back;
            m_frontZOffset = front;
        }
        void setZAmplify(float amplify) { m_zAmplify = amplify; }
        void setStartFlip(bool flip) { m_startFlip = flip; }
        void setDisableVisiblePrediction(bool disable) { m_disableVisiblePrediction = disable; }
        void setUseZOffset(bool use) { m_useZOffset = use; }
        BoneList& getBoneList() { return m_boneList; }

    private:
        bool m_useBase = false; // the graphic offset is lowered by the actor's radius
        bool m_smoothAnim = false; // fractional frames
        bool m_canonizeTransitions = true;
        uint32_t m_defaultBlendFrames = 0; // frames of 1/60 s
        uint32_t m_draw2d = 0;            // not 0: drawn in the 2D lists
        StringID m_visualAABBanimID;      // track whose box is the local visual box
        SubAnimSet_Template m_subAnimTemplate;
        StringID m_defaultAnim;
        StringID m_subSkeletonID;
        Color m_defaultColor = Color::white();
        bool m_startFlip = false;
        float m_backZOffset = 0.0f;
        float m_frontZOffset = 0.0f;
        float m_zOrderExtract = 0.0f;
        float m_zAmplify = 0.0f;
        bool m_restoreStateAtCheckpoint = false;
        bool m_disableVisiblePrediction = false;
        bool m_notifyAnimUpdate = false;
        Vec2d m_scale = Vec2d(1.0f, 1.0f);
        bool m_useZOffset = true;
        bool m_renderInTexture = false; // kept for the data; never honoured
        uint32_t m_renderInTextureSizeX = 2048;
        uint32_t m_renderInTextureSizeY = 2048;
        BoneList m_boneList;
        bool m_isSynchronous = false;
    };
}
