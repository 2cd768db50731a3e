#pragma once

#include "core/object/IRTTIObject.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class AIBehavior;

    /// Data template of an AI behaviour, read through the "AIBehaviors" factory; concrete
    /// templates create their runtime behaviour. Least form: the name and the creation hook.
    class TemplateAIBehavior : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(TemplateAIBehavior, IRTTIObject)

    public:
        TemplateAIBehavior() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// A new runtime behaviour of this template (memory id 26); null when it cannot be made.
        /// The caller sets the template into it.
        virtual AIBehavior* createBehavior() const = 0;

        /// The behaviour's name; invalid by default.
        const StringID& getName() const { return m_name; }

    private:
        StringID m_name;
    };
}
