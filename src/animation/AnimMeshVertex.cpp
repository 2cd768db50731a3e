#include "animation/AnimMeshVertex.h"

#include "animation/FillPDataLoop.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/containers/SafeArray.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/Versioning.h"

#include <array>

namespace TYG
{
    namespace
    {
        // Least bytes each record takes in the file: a count promising more than the bytes left
        // is refused before anything is allocated for it.
        constexpr uint64_t kKeyBytes = 8;
        constexpr uint64_t kU32Bytes = 4; // an index, a quad id, or the count heading an inner list
        constexpr uint64_t kFrameBytes = 8;
        constexpr uint64_t kAABBBytes = 16;
        constexpr uint64_t kUVBytes = 8;
        constexpr uint64_t kPatchBytes = 36;

        bool readCount(ArchiveMemory& archive, uint32_t& count, uint64_t recordBytes)
        {
            count = 0;
            archive.serialize(count);
            if (archive.hasError() || uint64_t(count) * recordBytes > archive.getRemaining())
            {
                archive.setError();
                return false;
            }
            return true;
        }

        void writeCount(ArchiveMemory& archive, uint64_t size)
        {
            uint32_t count = static_cast<uint32_t>(size);
            archive.serialize(count);
        }

        template <class List>
        bool readU32List(ArchiveMemory& archive, List& list)
        {
            uint32_t count = 0;
            if (!readCount(archive, count, kU32Bytes) || !list.resize(count))
                return false;
            for (uint32_t i = 0; i < count; ++i)
                archive.serialize(list[i]);
            return !archive.hasError();
        }

        template <class List>
        void writeU32List(ArchiveMemory& archive, const List& list)
        {
            writeCount(archive, list.size());
            for (uint64_t i = 0; i < list.size(); ++i)
            {
                uint32_t value = list[i];
                archive.serialize(value);
            }
        }

        // The two alpha bytes travel as one u16 whose low byte is alphaA: alphaB comes first.
        void serializePatch(ArchiveMemory& archive, PatchData& patch)
        {
            archive.serialize(patch.uvIndex);
            uint16_t alphas = static_cast<uint16_t>(patch.alphaB << 8 | patch.alphaA);
            archive.serialize(alphas);
            patch.alphaA = static_cast<uint8_t>(alphas & 0xFFu);
            patch.alphaB = static_cast<uint8_t>(alphas >> 8);
            for (Vec2d& point : patch.points)
                point.serialize(archive);
        }

        constexpr std::array<simd_tyg::Vector4, 256> makeAlphaRamp()
        {
            std::array<simd_tyg::Vector4, 256> ramp{};
            for (uint32_t i = 0; i < 256; ++i)
                ramp[i] = simd_tyg::Vector4(1.0f, 1.0f, 1.0f, float(i) / 255.0f);
            return ramp;
        }
        constexpr std::array<simd_tyg::Vector4, 256> kAlphaRamp = makeAlphaRamp();
    }

    // Constant-initialised: ready before any dynamic initialiser could run a fill.
    constinit const simd_tyg::Vector4 amvAlphaRamp[256] = {
#define TYG_RAMP4(i) kAlphaRamp[i], kAlphaRamp[i + 1], kAlphaRamp[i + 2], kAlphaRamp[i + 3]
#define TYG_RAMP16(i) TYG_RAMP4(i), TYG_RAMP4(i + 4), TYG_RAMP4(i + 8), TYG_RAMP4(i + 12)
#define TYG_RAMP64(i) TYG_RAMP16(i), TYG_RAMP16(i + 16), TYG_RAMP16(i + 32), TYG_RAMP16(i + 48)
        TYG_RAMP64(0), TYG_RAMP64(64), TYG_RAMP64(128), TYG_RAMP64(192)
#undef TYG_RAMP64
#undef TYG_RAMP16
#undef TYG_RAMP4
    };

    AnimMeshVertex::~AnimMeshVertex()
    {
        clear();
    }

    void AnimMeshVertex::clear()
    {
        m_animFrames.clear();
        m_uvQuadIds.clear();
        m_animAABBs.clear();
        m_uvVariants.clear();
        m_uvs.clear();
        m_patches.clear();
        m_animIndexByName.clear();
    }

    uint32_t AnimMeshVertex::getAnimIndex(const StringID& name) const
    {
        const int32_t position = m_animIndexByName.find(uint64_t(name.GetValue()));
        return position < 0 ? 0xFFFFFFFFu : m_animIndexByName.getAt(static_cast<uint32_t>(position));
    }

    uint32_t AnimMeshVertex::getAnimMeshVertexCount(const SingleAnimDataRuntime& runtime) const
    {
        const uint32_t anim = runtime.getAnim();
        if (anim >= getNbAnims())
            return 0;
        const FrameList& frames = m_animFrames[anim];
        // An animation without frames shows nothing rather than dividing by zero.
        if (frames.size() == 0)
            return 0;
        return 4 * frames[runtime.getFrame() % static_cast<uint32_t>(frames.size())].patchCount;
    }

    bool AnimMeshVertex::fillVertexPCT(VertexPCT* out, const SingleAnimDataRuntime& runtime,
                                       const Transform3d& transform, const simd_tyg::Vector4& color) const
    {
        if (runtime.getUVRedirectPtr() != nullptr)
            return fillVertexPCT_Tpl<true>(out, runtime, transform, color);
        return fillVertexPCT_Tpl<false>(out, runtime, transform, color);
    }

    template <bool useRedirect>
    bool AnimMeshVertex::fillVertexPCT_Tpl(VertexPCT* out, const SingleAnimDataRuntime& runtime,
                                           const Transform3d& transform, const simd_tyg::Vector4& color) const
    {
        const SingleAnimDataRuntime::UVRedirect* redirect = runtime.getUVRedirectPtr();
        if constexpr (useRedirect)
        {
            if (redirect == nullptr)
                return fillVertexPCT_Tpl<false>(out, runtime, transform, color);
        }
        const uint32_t anim = runtime.getAnim();
        if (anim >= getNbAnims())
            return true;
        const FrameList& frames = m_animFrames[anim];
        if (frames.size() == 0)
            return true;
        const FrameMeshInfo& info = frames[runtime.getFrame() % static_cast<uint32_t>(frames.size())];
        const Transform3d m = transform * runtime.getTransform3d();
        const simd_tyg::Vector4 tint = color * runtime.getColor().toFloat4();
        // The ramp's red, green and blue are exactly 1, so only alpha differs from the tint: the
        // other three channels are packed once for the instance, alpha once per corner pair.
        const uint32_t rgb = VertexPCT::packChannel(tint.x) | VertexPCT::packChannel(tint.y) << 8 |
                             VertexPCT::packChannel(tint.z) << 16;
        const Vec2d* uvs = m_uvs.data();
        const PatchData* patch = m_patches.data() + info.firstPatch;
        const PatchData* end = patch + info.patchCount;
        for (; patch != end; ++patch, out += 4)
        {
            uint32_t uvBase = patch->uvIndex;
            if constexpr (useRedirect)
            {
                // A table too short, or an entry past the UV table, is the data's fault: the patch
                // keeps its own coordinates so that the vertex count still holds.
                if (uvBase < redirect->size())
                {
                    const uint32_t redirected = (*redirect)[uvBase];
                    if (uint64_t(redirected) + 3 < m_uvs.size())
                        uvBase = redirected;
                }
            }
            const uint32_t colorA = rgb | VertexPCT::packChannel(amvAlphaRamp[patch->alphaA].w * tint.w) << 24;
            const uint32_t colorB = rgb | VertexPCT::packChannel(amvAlphaRamp[patch->alphaB].w * tint.w) << 24;
            FillPDataLoop<4u>::computePacked(m, colorA, colorB, patch->points, uvs + uvBase, out);
        }
        return true;
    }

    template bool AnimMeshVertex::fillVertexPCT_Tpl<true>(VertexPCT*, const SingleAnimDataRuntime&, const Transform3d&,
                                                          const simd_tyg::Vector4&) const;
    template bool AnimMeshVertex::fillVertexPCT_Tpl<false>(VertexPCT*, const SingleAnimDataRuntime&,
                                                           const Transform3d&, const simd_tyg::Vector4&) const;

    bool AnimMeshVertex::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            write(archive);
            return true;
        }
        if (read(archive) && isConsistent())
            return true;
        clear();
        archive.setError();
        return false;
    }

    void AnimMeshVertex::write(ArchiveMemory& archive)
    {
        ArchiveMemory::serializeAndCheck(archive, Versioning::animMeshVertexVer());
        m_animIndexByName.serialize(archive);
        writeCount(archive, m_animFrames.size());
        for (const FrameList& frames : m_animFrames)
        {
            writeCount(archive, frames.size());
            for (FrameMeshInfo info : frames)
            {
                archive.serialize(info.firstPatch);
                archive.serialize(info.patchCount);
            }
        }
        writeU32List(archive, m_uvQuadIds);
        writeCount(archive, m_uvVariants.size());
        for (const VectorAnim<uint32_t>& variants : m_uvVariants)
            writeU32List(archive, variants);
        writeCount(archive, m_animAABBs.size());
        for (AABB box : m_animAABBs)
            box.serialize(archive);
        writeCount(archive, m_uvs.size());
        for (Vec2d uv : m_uvs)
            uv.serialize(archive);
        writeCount(archive, m_patches.size());
        for (PatchData patch : m_patches)
            serializePatch(archive, patch);
    }

    bool AnimMeshVertex::read(ArchiveMemory& archive)
    {
        clear();
        // Another version is read with this layout all the same.
        ArchiveMemory::serializeAndCheck(archive, Versioning::animMeshVertexVer());

        uint32_t keyCount = 0;
        VectorAnim<uint64_t> keys;
        if (!readCount(archive, keyCount, kKeyBytes) || !keys.resize(keyCount))
            return false;
        for (uint32_t i = 0; i < keyCount; ++i)
            archive.serialize(keys[i]);
        VectorAnim<uint32_t> values;
        if (!readU32List(archive, values) || values.size() != keys.size())
            return false;
        m_animIndexByName.reserve(keyCount);
        for (uint32_t i = 0; i < keyCount; ++i)
        {
            if (m_animIndexByName.setNewValue(keys[i], values[i]) == nullptr)
                return false;
        }

        uint32_t count = 0;
        if (!readCount(archive, count, kU32Bytes) || !m_animFrames.resize(count))
            return false;
        for (FrameList& frames : m_animFrames)
        {
            uint32_t frameCount = 0;
            if (!readCount(archive, frameCount, kFrameBytes) || !frames.resize(frameCount))
                return false;
            for (FrameMeshInfo& info : frames)
            {
                archive.serialize(info.firstPatch);
                archive.serialize(info.patchCount);
            }
        }

        if (!readU32List(archive, m_uvQuadIds))
            return false;

        if (!readCount(archive, count, kU32Bytes) || !m_uvVariants.resize(count))
            return false;
        for (VectorAnim<uint32_t>& variants : m_uvVariants)
        {
            if (!readU32List(archive, variants))
                return false;
        }

        if (!readCount(archive, count, kAABBBytes) || !m_animAABBs.resize(count))
            return false;
        for (AABB& box : m_animAABBs)
            box.serialize(archive);

        if (!readCount(archive, count, kUVBytes) || !m_uvs.resize(count))
            return false;
        for (Vec2d& uv : m_uvs)
            uv.serialize(archive);

        if (!readCount(archive, count, kPatchBytes) || !m_patches.resize(count))
            return false;
        for (PatchData& patch : m_patches)
            serializePatch(archive, patch);
        return !archive.hasError();
    }

    // The fill and the components trust these once the data is loaded.
    bool AnimMeshVertex::isConsistent() const
    {
        const uint32_t animCount = getNbAnims();
        for (uint32_t i = 0; i < m_animIndexByName.size(); ++i)
        {
            if (m_animIndexByName.getAt(i) >= animCount)
                return false;
        }
        if (m_animAABBs.size() != animCount)
            return false;
        for (const FrameList& frames : m_animFrames)
        {
            for (const FrameMeshInfo& info : frames)
            {
                if (uint64_t(info.firstPatch) + info.patchCount > m_patches.size())
                    return false;
            }
        }
        const uint64_t uvCount = m_uvs.size();
        for (const PatchData& patch : m_patches)
        {
            if (uint64_t(patch.uvIndex) + 3 >= uvCount)
                return false;
        }
        for (const VectorAnim<uint32_t>& variants : m_uvVariants)
        {
            for (uint32_t index : variants)
            {
                if (uint64_t(index) + 3 >= uvCount)
                    return false;
            }
        }
        return true;
    }
}
