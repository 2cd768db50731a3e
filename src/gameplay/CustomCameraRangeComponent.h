#pragma once

#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// While its scene is active, replaces the update and loading frustum enlarge ranges of
    /// every view camera, so that a level updates and loads a band of its own around the
    /// screen. At most one component is applied at a time: the first scene to activate wins.
    class CustomCameraRangeComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(CustomCameraRangeComponent, ActorComponent)

    public:
        CustomCameraRangeComponent() = default;
        ~CustomCameraRangeComponent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void onSceneActive() override;
        void onSceneInactive() override;

        /// The component whose ranges the cameras hold now; null when none. Not owned.
        static CustomCameraRangeComponent* getActive() { return s_active; }

        float getUpdateFrustumEnlargeRange() const { return m_updateFrustumEnlargeRange; }
        float getLoadingFrustumEnlargeRange() const { return m_loadingFrustumEnlargeRange; }
        void setRanges(float update, float loading)
        {
            m_updateFrustumEnlargeRange = update;
            m_loadingFrustumEnlargeRange = loading;
        }

    private:
        // Instance data, world units.
        float m_updateFrustumEnlargeRange = 18.0f;
        float m_loadingFrustumEnlargeRange = 40.0f;
        // The cameras' former values; one pair for all cameras (the last camera's).
        float m_savedUpdateFrustumEnlargeRange = 18.0f;
        float m_savedLoadingFrustumEnlargeRange = 40.0f;

        static CustomCameraRangeComponent* s_active;
    };

    class CustomCameraRangeComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(CustomCameraRangeComponent_Template, ActorComponent_Template)

    public:
        CustomCameraRangeComponent_Template() = default;
        ~CustomCameraRangeComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return CustomCameraRangeComponent::GetClassCRCStatic(); }
    };
}
