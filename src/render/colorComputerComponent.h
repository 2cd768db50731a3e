#pragma once

#include "core/math/Color.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// Two bounds, two colours and a mode word carried with the actor; nothing here reads them.
    class colorComputerComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(colorComputerComponent, ActorComponent)

    public:
        colorComputerComponent() = default;
        ~colorComputerComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        float m_boundA = 10.0f;
        float m_boundB = -10.0f;
        Color m_colorA = Color(0.0f, 1.0f, 1.0f, 1.0f);
        Color m_colorB = Color(1.0f, 1.0f, 1.0f, 1.0f);
        float m_valueA = 5.0f; // never in the data
        float m_valueB = 5.0f; // never in the data
        uint32_t m_mode = 0;
    };

    class colorComputerComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(colorComputerComponent_Template, ActorComponent_Template)

    public:
        colorComputerComponent_Template() = default;
        ~colorComputerComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return colorComputerComponent::GetClassCRCStatic(); }
    };
}
