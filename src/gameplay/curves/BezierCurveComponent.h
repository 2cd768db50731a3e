#pragma once

#include "core/math/BezierCurve.h"
#include "core/math/Vec3d.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// A chain of Bezier edges authored in the level with the actor's instance data, in the
    /// actor's own frame. Builds the edges once the actor is loaded and keeps the actor's box
    /// around the whole chain; renderers and hazards read the curve.
    class BezierCurveComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BezierCurveComponent, ActorComponent)

    public:
        /// Samples per edge when the edges are built.
        static constexpr uint32_t kSamplesPerEdge = 100;

        BezierCurveComponent() = default;
        ~BezierCurveComponent() override = default;

        /// The curve goes with the instance passes only: the template carries none.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        void Update(float dt) override;
        void onActorLoaded(uint32_t hotReload) override;

        /// In the actor's local frame.
        BezierCurve& getBezierCurve() { return m_bezierCurve; }
        const BezierCurve& getBezierCurve() const { return m_bezierCurve; }
        /// The length of the edges built at load; 0 before.
        float getTotalLength() const { return m_totalLength; }

        /// A curve point in world space, through the actor's initial placement (x mirrored when
        /// the actor is flipped); the initial position is added when addPosition is set.
        /// Without an actor the point comes back as it is.
        Vec3d localToWorld(const Vec3d& point, bool addPosition) const;
        /// Grows the actor's box by every point and handle of the curve.
        void updateBounds();

    private:
        float m_totalLength = 0.0f;
        BezierCurve m_bezierCurve;
    };

    class BezierCurveComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BezierCurveComponent_Template, ActorComponent_Template)

    public:
        BezierCurveComponent_Template() = default;
        ~BezierCurveComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return BezierCurveComponent::GetClassCRCStatic(); }

        // Kept for the data's sake: nothing reads them.
        bool getOptionFlag() const { return m_optionFlag; }
        uint32_t getOptionCount() const { return m_optionCount; }
        void setOptionFlag(bool flag) { m_optionFlag = flag; }
        void setOptionCount(uint32_t count) { m_optionCount = count; }

    private:
        bool m_optionFlag = false;
        uint32_t m_optionCount = 4;
    };
}
