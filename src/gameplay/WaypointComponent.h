#pragma once

#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// Makes its actor a waypoint: listed with the waypoints manager at the actor's depth while
    /// the actor is active. Least form: only the listing.
    class WaypointComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(WaypointComponent, ActorComponent)

    public:
        WaypointComponent() = default;
        /// Takes a still-active actor off the list: it may be destroyed without a deactivation.
        ~WaypointComponent() override;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Registers once: a second activation without a deactivation in between lists nothing.
        void onBecomeActive() override;
        void onBecomeInactive() override;

        bool isRegistered() const { return m_registered; }

    private:
        bool m_registered = false;  // the actor is listed with the waypoints manager
    };

    class WaypointComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(WaypointComponent_Template, ActorComponent_Template)

    public:
        WaypointComponent_Template() = default;
        ~WaypointComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return WaypointComponent::GetClassCRCStatic(); }

        /// The waypoint id the actor is listed with.
        const StringID& getID() const { return m_id; }
        void setID(const StringID& id) { m_id = id; }

    private:
        StringID m_id;
    };
}
