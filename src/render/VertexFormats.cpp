#include "render/VertexFormats.h"

#include "core/math/ColorInteger.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    static_assert(sizeof(VertexPCT) == 24 && sizeof(VertexPCBT) == 28 && sizeof(VertexPNC3T) == 64
                      && sizeof(VertexPC) == 16 && sizeof(VertexPC2T) == 32 && sizeof(VertexPCB2T) == 36,
                  "vertex records are read by the device as laid out");
    static_assert(sizeof(VertexPNCT) == 32 && sizeof(VertexPNCTBIBW) == 40, "the mesh buffers' strides");

    namespace
    {
        // The packed colour goes through a ColorInteger so that text serializers see a colour.
        void serializePackedColor(CSerializerObject* serializer, uint32_t& color)
        {
            ColorInteger packed(color);
            serializer->serializeColorInteger(nullptr, packed);
            color = packed.getAsU32();
        }

        // The weight in 255ths, truncated. Prepared weights lie in [0, 1]; anything else (NaN
        // included) is held to a byte rather than converted out of range.
        uint32_t weightByte(float weight)
        {
            const float scaled = weight * 255.0f;
            if (!(scaled >= 0.0f))
                return 0;
            if (scaled >= 255.0f)
                return 255;
            return static_cast<uint32_t>(scaled);
        }
    }

    void VertexPNCTBIBW::setBlend(uint32_t index0, float /*weight0*/, uint32_t index1, float weight1, uint32_t index2,
                                  float weight2, uint32_t index3, float weight3)
    {
        const uint32_t b1 = weightByte(weight1);
        const uint32_t b2 = weightByte(weight2);
        const uint32_t b3 = weightByte(weight3);
        const uint32_t b0 = (255u - b1 - b2 - b3) & 0xFFu;
        m_blendWeights = b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
        m_blendIndices = (index0 & 0xFFu) | ((index1 & 0xFFu) << 8) | ((index2 & 0xFFu) << 16) | ((index3 & 0xFFu) << 24);
    }

    void VertexPCT::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeVec3d(nullptr, m_pos);
        serializePackedColor(serializer, m_color);
        serializer->serializeVec2d(nullptr, m_uv);
        serializer->CloseObjectGroup<VertexPCT>();
    }

    void VertexPCBT::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeVec3d(nullptr, m_pos);
        serializePackedColor(serializer, m_color);
        serializer->serializeU32(nullptr, m_blend);
        serializer->serializeVec2d(nullptr, m_uv);
        serializer->CloseObjectGroup<VertexPCBT>();
    }

    void VertexPNC3T::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeVec3d(nullptr, m_pos);
        serializePackedColor(serializer, m_color);
        serializer->serializeVec2d(nullptr, m_uv);
        serializer->SerializeObject(nullptr, m_vector0, flags);
        serializer->SerializeObject(nullptr, m_vector1, flags);
        serializer->serializeVec2d(nullptr, m_uv2);
        serializer->CloseObjectGroup<VertexPNC3T>();
    }

    uint32_t getVertexFormatSize(uint32_t format)
    {
        switch (format)
        {
            case 3: return 16;
            case 4: return 8;
            case 5: return 20;
            case 0x4005: return 20;
            case 7: return 24;
            case 15: return 32;
            case 0x8007: return 32;
            case 0x30007: return 32;
            case 23: return 28;
            case 0xC8002: return 28;
            case 0x8017: return 36;
            case 0x8187: return 64;
            default: return 0;
        }
    }
}
