#pragma once

#include "render/BezierCurveRenderer.h"
#include "render/BezierCurveRenderer_Template.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class BezierCurveComponent;
    class BezierCurveRendererComponent_Template;

    /// Draws the curve of its actor's BezierCurveComponent as a textured ribbon, rebuilt every
    /// frame with the actor's current transform and flip. An actor without a curve draws nothing.
    class BezierCurveRendererComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BezierCurveRendererComponent, ActorComponent)

    public:
        BezierCurveRendererComponent() = default;
        ~BezierCurveRendererComponent() override = default;

        /// The base group only: the look comes from the template.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return true; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onActorClearComponents() override;
        void onResourceUnloaded() override { m_renderer.onUnloadResources(); }
        void onResourceLoaded() override { m_renderer.onResourceLoaded(); }

        /// Null when the component's template is not a curve renderer template.
        const BezierCurveRendererComponent_Template* getTemplate() const;
        const BezierCurveRenderer& getRenderer() const { return m_renderer; }
        /// The actor's curve component found at load; null when it has none.
        const BezierCurveComponent* getCurveComponent() const { return m_curveComponent; }

    private:
        BezierCurveRenderer m_renderer;
        BezierCurveComponent* m_curveComponent = nullptr; // not owned: a sibling of the same actor
    };

    class BezierCurveRendererComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BezierCurveRendererComponent_Template, ActorComponent_Template)

    public:
        BezierCurveRendererComponent_Template() = default;
        ~BezierCurveRendererComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return BezierCurveRendererComponent::GetClassCRCStatic(); }
        /// The base answer; when true, the answer of loading the ribbon's material into the
        /// actor template's resources.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const BezierCurveRenderer_Template& getBezierRenderer() const { return m_bezierRenderer; }
        BezierCurveRenderer_Template& getBezierRenderer() { return m_bezierRenderer; }

    private:
        BezierCurveRenderer_Template m_bezierRenderer;
        bool m_materialLoaded = false; // its resources were loaded and await their unload
    };
}
