#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    /// The kinds of render-parameter part; a part's type indexes the manager's per-kind arrays.
    enum RenderParamType : uint32_t
    {
        RenderParamType_ClearColor = 0,
        RenderParamType_Lighting = 1,
        RenderParamType_Misc = 2,
        RenderParamType_Mask = 3,
        RenderParamType_Count = 4,
    };

    /// One part of a render-parameter set. The blend manager blends parts of one kind by weight
    /// over their defaults and applies the result before a view is drawn.
    class SubRenderParam : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubRenderParam, IRTTIObject)

    public:
        /// The base itself has no kind.
        static constexpr uint32_t kNoType = 255;

        SubRenderParam() = default;

        /// this = this x ownWeight + other x otherWeight; other must be of the same kind.
        virtual void blend(const SubRenderParam& /*other*/, float /*ownWeight*/, float /*otherWeight*/) {}
        /// The kind's default, scaled by the weight where the kind blends linearly.
        virtual void setDefault(float /*weight*/) {}
        /// Hands the values to the graphics adapter.
        virtual void apply() const {}

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        uint32_t getType() const { return m_type; }
        /// Only enabled parts take part in the blending.
        bool isEnabled() const { return m_enable; }
        void setEnabled(bool enable) { m_enable = enable; }

    protected:
        explicit SubRenderParam(uint32_t type) : m_type(type) {}
        /// The base's fields inside its base-class markers: each part's SerializeImpl starts with it.
        void serializeBase(CSerializerObject* serializer, uint32_t flags);

    private:
        uint32_t m_type = kNoType;
        bool m_enable = false;
    };
}
