#pragma once

#include "core/template/TemplateObj.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class ActorComponent;
    class Actor_Template;
    class ObjectFactory;

    /// Base of every component template: names the component class it builds and creates it.
    /// Owned by its actor template; it has no file of its own.
    class ActorComponent_Template : public TemplateObjBase
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(ActorComponent_Template, TemplateObjBase)

        ActorComponent_Template() = default;
        ~ActorComponent_Template() override = default;
        ActorComponent_Template(const ActorComponent_Template&) = delete;
        ActorComponent_Template& operator=(const ActorComponent_Template&) = delete;

        // The base holds no data: concrete templates write their fields in SerializeImpl.
        void SerializeImpl(CSerializerObject* /*serializer*/, uint32_t /*flags*/) override {}

        /// A new component of the matching class (memory id 48), default values; null on failure.
        virtual ActorComponent* createComponent() const = 0;
        /// Class id of the component class createComponent builds.
        virtual uint32_t getComponentClassCRC() const = 0;
        virtual bool onTemplateLoaded(bool /*hotReload*/) { return true; }
        virtual void onTemplateDelete(bool /*hotReload*/) {}

        Actor_Template* getActorTemplate() const { return m_actorTemplate; }
        /// Where the template's own resources go: its actor template's container; null without one.
        ResourceContainer* getActorTemplateResourceContainer() const;
        void setActorTemplate(Actor_Template* actorTemplate) { m_actorTemplate = actorTemplate; }

    private:
        Actor_Template* m_actorTemplate = nullptr; // not owned: the owner
    };

    /// The game interface's "components" factory, through which component templates are read
    /// from data; null before the game interface exists.
    ObjectFactory* getComponentsFactory();
    /// The game interface's "ActorComponents" factory, through which the components listed in
    /// actor data are read; null before the game interface exists.
    ObjectFactory* getActorComponentsFactory();
}
