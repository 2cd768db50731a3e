#pragma once

#include "ai/AIBehavior.h"
#include "ai/TemplateAIBehavior.h"

#include <cstdint>

namespace TYG
{
    class HitStim;

    /// Template of a receive-hit behaviour: the base's name and nothing of its own. Never made
    /// by class id; data names a concrete template.
    class AIReceiveHitBehavior_Template : public TemplateAIBehavior
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AIReceiveHitBehavior_Template, TemplateAIBehavior)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };

    /// The behaviour an AI component switches to when it is hit.
    class AIReceiveHitBehavior : public AIBehavior
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AIReceiveHitBehavior, AIBehavior)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// The component made this behaviour current because of this hit.
        virtual void onHit(HitStim* hit) = 0;
        /// False: the hit is ignored.
        virtual bool acceptsHit(HitStim* hit) = 0;
    };

    /// The engine's own receive-hit template, so that data can name a plain one: it creates
    /// DefaultCSharpClass_AIReceiveHitBehavior.
    class DefaultCSharpClass_AIReceiveHitBehavior_Template : public AIReceiveHitBehavior_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(DefaultCSharpClass_AIReceiveHitBehavior_Template, AIReceiveHitBehavior_Template)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// Built in a zero-filled block (memory id 26); null when the allocation fails.
        AIBehavior* createBehavior() const override;
    };

    /// Refuses every hit and never finishes its reaction. In no factory: only its template
    /// makes it.
    class DefaultCSharpClass_AIReceiveHitBehavior : public AIReceiveHitBehavior
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(DefaultCSharpClass_AIReceiveHitBehavior, AIReceiveHitBehavior)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        void onActivate() override {}
        void onHit(HitStim*) override {}
        bool acceptsHit(HitStim*) override { return false; }
    };
}
