#pragma once

#include "core/math/Vec2d.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AABB;

    /// Gives its actor the box by which the camera follows it. Registers nothing itself: the
    /// camera controller manager asks for it when it places a subject actor.
    class CameraSubjectComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(CameraSubjectComponent, ActorComponent)

    public:
        CameraSubjectComponent() = default;
        ~CameraSubjectComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// The subject box in world units: position + (offset + corner) x scale, per axis. A
        /// negative scale swaps the corners' roles; they are not reordered.
        AABB getSubjectAABB() const;

        // The template's values; the defaults without a template.
        const Vec2d& getOffset() const;
        const Vec2d& getBoundingBoxMin() const;
        const Vec2d& getBoundingBoxMax() const;
    };

    class CameraSubjectComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(CameraSubjectComponent_Template, ActorComponent_Template)

    public:
        CameraSubjectComponent_Template() = default;
        ~CameraSubjectComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return CameraSubjectComponent::GetClassCRCStatic(); }

        // Corners and offset are in units of the actor's scale, relative to its position.
        const Vec2d& getBoundingBoxMin() const { return m_boundingBoxMin; }
        const Vec2d& getBoundingBoxMax() const { return m_boundingBoxMax; }
        const Vec2d& getOffset() const { return m_offset; }
        void setBox(const Vec2d& min, const Vec2d& max, const Vec2d& offset)
        {
            m_boundingBoxMin = min;
            m_boundingBoxMax = max;
            m_offset = offset;
        }

    private:
        Vec2d m_boundingBoxMin = Vec2d(-1.0f, -1.0f);
        Vec2d m_boundingBoxMax = Vec2d(1.0f, 1.0f);
        Vec2d m_offset;
    };
}
