#pragma once

#include "core/math/GFX_Vector4.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/math/Vector4.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    // Vertex records handed to the device as they lie in memory: no virtuals, no padding, and the
    // default constructors leave the fields unset so that big vertex arrays cost nothing to make.
    // Colours are packed as Color::getAsU32 packs them (alpha high, then blue, green, red).

    /// Format code 7.
    struct VertexPCT
    {
        Vec3d m_pos;
        uint32_t m_color;
        Vec2d m_uv;

        VertexPCT() {} // fields left unset on purpose
        void setData(const Vec3d& pos, const Vec2d& uv, uint32_t color)
        {
            m_pos = pos;
            m_uv = uv;
            m_color = color;
        }
        /// The colour (r, g, b, a) packed r | g << 8 | b << 16 | a << 24: each channel times 255,
        /// truncated (negatives give 0), low 8 bits kept, no clamp.
        void setData(const Vec3d& pos, const Vec2d& uv, const simd_tyg::Vector4& color)
        {
            setData(pos, uv, packChannel(color.x) | packChannel(color.y) << 8 | packChannel(color.z) << 16 |
                                 packChannel(color.w) << 24);
        }
        /// One channel times 255 as an unsigned byte, keeping the low 8 bits of the truncation.
        static uint32_t packChannel(float channel)
        {
            const float scaled = channel * 255.0f;
            // Not NaN, not negative; from 2^32 up every float is a multiple of 256.
            if (!(scaled > 0.0f) || scaled >= 4294967296.0f)
                return 0;
            return static_cast<uint32_t>(scaled) & 0xFFu;
        }
        void setPosition(const Vec3d& pos) { m_pos = pos; }
        void setUV(const Vec2d& uv) { m_uv = uv; }
        void setColor(uint32_t color) { m_color = color; }
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// Format code 23.
    struct VertexPCBT
    {
        Vec3d m_pos;
        uint32_t m_color;
        uint32_t m_blend;
        Vec2d m_uv;

        VertexPCBT() {}
        /// The position's z becomes 0.
        void setData(const Vec2d& pos, uint32_t color, uint32_t blend, const Vec2d& uv)
        {
            m_pos = Vec3d(pos.x(), pos.y(), 0.0f);
            m_color = color;
            m_blend = blend;
            m_uv = uv;
        }
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// Format code 0x8187.
    struct VertexPNC3T
    {
        Vec3d m_pos;
        uint32_t m_color;
        Vec2d m_uv;
        GFX_Vector4 m_vector0;
        GFX_Vector4 m_vector1;
        Vec2d m_uv2;

        VertexPNC3T() {}
        void setData(const Vec3d& pos, uint32_t color, const Vec2d& uv)
        {
            m_pos = pos;
            m_color = color;
            m_uv = uv;
        }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        void setUv(const Vec2d& uv) { m_uv = uv; }
        void setColor(uint32_t color) { m_color = color; }
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// Format code 3.
    struct VertexPC
    {
        Vec3d m_pos;
        uint32_t m_color;

        VertexPC() {}
        void setData(const Vec3d& pos, uint32_t color)
        {
            m_pos = pos;
            m_color = color;
        }
    };

    /// Format code 0x8007.
    struct VertexPC2T
    {
        Vec3d m_pos;
        uint32_t m_color;
        Vec2d m_uv;
        Vec2d m_uv2;

        VertexPC2T() {}
    };

    /// Format code 0x8017.
    struct VertexPCB2T
    {
        Vec3d m_pos;
        uint32_t m_color;
        uint32_t m_blend;
        Vec2d m_uv;
        Vec2d m_uv2;

        VertexPCB2T() {}
    };

    /// Format code 15: the plain 3D mesh vertex.
    struct VertexPNCT
    {
        Vec3d m_pos;
        uint32_t m_normal[2]; // two words copied as the mesh stores them
        uint32_t m_color;
        Vec2d m_uv;

        VertexPNCT() {}
    };

    /// Format code 0x3000F: the skinned 3D mesh vertex. Its stride (40) is passed where its
    /// buffers are made.
    struct VertexPNCTBIBW
    {
        Vec3d m_pos;
        uint32_t m_normal[2];
        uint32_t m_color;
        uint32_t m_blendWeights; // four bytes summing to 255 (mod 256), slot 0 in the low byte
        uint32_t m_blendIndices; // four skin element indices, one byte each, slot 0 in the low byte
        Vec2d m_uv;

        VertexPNCTBIBW() {}
        /// Packs the four slots. weight0 is not read: slot 0 takes what the other three leave of 255.
        void setBlend(uint32_t index0, float weight0, uint32_t index1, float weight1, uint32_t index2, float weight2,
                      uint32_t index3, float weight3);
    };

    /// Bytes per vertex of a format code; 0 for a code that names no layout.
    uint32_t getVertexFormatSize(uint32_t format);
}
