#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    class TemplateAIBehavior;

    /// A runtime AI behaviour, made by its template and owned by an AI component.
    /// Least form: the template link, the extern flag and the activation hook.
    class AIBehavior : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AIBehavior, IRTTIObject)

    public:
        AIBehavior() = default;
        ~AIBehavior() override = default;

        /// Not owned; null until the AI component sets it.
        const TemplateAIBehavior* getTemplate() const { return m_behaviorTemplate; }
        void setTemplate(const TemplateAIBehavior* behaviorTemplate) { m_behaviorTemplate = behaviorTemplate; }
        /// Added from outside the AI component's own template; there is no way back.
        bool isExtern() const { return m_hasExtern; }
        void setHasExtern() { m_hasExtern = true; }

        /// The behaviour has become the AI component's current one.
        virtual void onActivate() = 0;

    private:
        const TemplateAIBehavior* m_behaviorTemplate = nullptr;
        bool m_hasExtern = false;
    };
}
