#pragma once

#include "core/containers/BaseSacVector.h"
#include "world/ActorComponent_Template.h"
#include "world/TemplatePickable.h"

#include <cstdint>

namespace TYG
{
    /// The data template actors are built from: the pickable part, the ordered component
    /// templates (the order actors hold, update and notify their components in) and four flags.
    class Actor_Template : public TemplatePickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Actor_Template, TemplatePickable)

    public:
        using ComponentList = vector<ActorComponent_Template*, MemoryId::ID_VECTOR>;

        Actor_Template() = default;
        /// Destroys the component templates, unless they live in a load-in-place block.
        ~Actor_Template() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// Links every component template to this one before its own post-load set-up, so it
        /// may look at its siblings there. Only the pickable part's result counts.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const ComponentList& getComponents() const { return m_components; }
        ComponentList& getComponents() { return m_components; }

        /// First component template, in list order, that is a T (or derives from it); null if none.
        template <class T>
        T* GetComponent() const
        {
            for (uint32_t i = 0; i < m_components.size(); ++i)
            {
                ActorComponent_Template* component = m_components[i];
                if (component != nullptr && component->IsClassCRC(T::GetClassCRCStatic()))
                    return static_cast<T*>(component);
            }
            return nullptr;
        }

        bool getLeadingFlag() const { return m_leadingFlag; }
        bool getStartPaused() const { return m_startPaused; }
        bool getForceEnvironment() const { return m_forceEnvironment; }
        bool getForceAlwaysActive() const { return m_forceAlwaysActive; }
        void setLeadingFlag(bool value) { m_leadingFlag = value; }
        void setStartPaused(bool value) { m_startPaused = value; }
        void setForceEnvironment(bool value) { m_forceEnvironment = value; }
        void setForceAlwaysActive(bool value) { m_forceAlwaysActive = value; }

    private:
        ComponentList m_components; // owned, order significant
        bool m_leadingFlag = false;
        bool m_startPaused = false;
        bool m_forceEnvironment = false;
        bool m_forceAlwaysActive = false;
    };
}
