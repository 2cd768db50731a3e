#pragma once

#include "core/memory/MemoryId.h"
#include "world/Fwd.h"
#include "world/Pickable.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// The placed terrain object. Least form: the class identity and allocation; its data comes with its own work.
    class Frise : public Pickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Frise, Pickable)

    public:
        Frise();
        ~Frise() override;

        // Always allocated from its own pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// Writes the checkpoint archive (flags 8) of this frieze's actors-manager entry; the
        /// world's restore reads it back.
        void storeSnapshot() override;

        /// 0 is invisible, 1 opaque.
        void setAlpha(float alpha) { m_alpha = alpha; }
        float getAlpha() const { return m_alpha; }

    private:
        float m_alpha = 1.0f;
    };
}
