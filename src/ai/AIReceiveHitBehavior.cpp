#include "ai/AIReceiveHitBehavior.h"

#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"

#include <new>

namespace TYG
{
    namespace
    {
        // A class's data follows its base's, inside a group named after the base.
        template <class Base>
        void serializeBase(Base& object, CSerializerObject* serializer, uint32_t flags)
        {
            serializer->openBaseClass(Base::GetClassNameStatic());
            object.Base::SerializeImpl(serializer, flags);
            serializer->closeBaseClass(Base::GetClassNameStatic());
        }
    }

    void AIReceiveHitBehavior_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase<TemplateAIBehavior>(*this, serializer, flags);
    }

    void AIReceiveHitBehavior::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase<AIBehavior>(*this, serializer, flags);
    }

    void DefaultCSharpClass_AIReceiveHitBehavior_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase<AIReceiveHitBehavior_Template>(*this, serializer, flags);
    }

    AIBehavior* DefaultCSharpClass_AIReceiveHitBehavior_Template::createBehavior() const
    {
        void* block = Memory::mallocCategory(sizeof(DefaultCSharpClass_AIReceiveHitBehavior), MemoryId::ID_DATA_OBJECTS);
        if (block == nullptr)
            return nullptr;
        TYG_MemSet(block, 0, sizeof(DefaultCSharpClass_AIReceiveHitBehavior));
        return ::new (block) DefaultCSharpClass_AIReceiveHitBehavior();
    }

    void DefaultCSharpClass_AIReceiveHitBehavior::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase<AIReceiveHitBehavior>(*this, serializer, flags);
    }
}
