#pragma once

#include "animation/AnimationSerialize.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vector4.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class SingleAnimDataRuntime;
    class Transform3d;
    struct VertexPCT;

    /// The list type of anim mesh vertex data.
    template <class T>
    using VectorAnim = vector<T, MemoryId::ID_ANIM_DATA>;

    /// One frame of one animation: a run of consecutive patches.
    struct FrameMeshInfo
    {
        uint32_t firstPatch = 0;
        uint32_t patchCount = 0;
    };

    /// One textured quad of a frame, its corners baked in the animation's own space.
    struct PatchData
    {
        uint16_t uvIndex = 0; // corner k takes the texture coordinate at uvIndex + k
        uint8_t alphaA = 0;   // corners 0 and 2
        uint8_t alphaB = 0;   // corners 1 and 3
        Vec2d points[4];
    };

    /// Baked vertex animation ("asc"): named animations, each a list of frames, each frame a run
    /// of textured quads in one shared patch pool. Read-only once loaded; shown through
    /// SingleAnimDataRuntime records.
    class AnimMeshVertex : public AnimationSerialize
    {
    public:
        using FrameList = VectorAnim<FrameMeshInfo>;

        AnimMeshVertex() = default;
        ~AnimMeshVertex() override;

        /// Reads or writes the cooked layout. Reading checks every count against the bytes left
        /// and the data's invariants (name table, one box per animation, frame ranges inside the
        /// patches, UV indices + 3 inside the UV table); false otherwise.
        bool serialize(ArchiveMemory& archive) override;
        /// Empties every list.
        void clear() override;

        uint32_t getNbAnims() const { return static_cast<uint32_t>(m_animFrames.size()); }
        /// The index stored under the first equal key; 0xFFFFFFFF when absent.
        uint32_t getAnimIndex(const StringID& name) const;
        /// anim must be below getNbAnims().
        uint32_t getNbFrameForAnim(uint32_t anim) const { return static_cast<uint32_t>(m_animFrames[anim].size()); }
        /// anim must be below getNbAnims().
        const AABB& getAnimAABB(uint32_t anim) const { return m_animAABBs[anim]; }
        /// The vertices fillVertexPCT writes for the instance: 4 per patch of its frame (wrapped);
        /// 0 for an animation out of range or without frames.
        uint32_t getAnimMeshVertexCount(const SingleAnimDataRuntime& runtime) const;

        /// Writes getAnimMeshVertexCount(runtime) vertices at out: the instance placed by
        /// transform x its own transform, tinted by color (r, g, b, a) x its colour x the corner
        /// alphas. True in every case.
        bool fillVertexPCT(VertexPCT* out, const SingleAnimDataRuntime& runtime, const Transform3d& transform,
                           const simd_tyg::Vector4& color) const;
        /// fillVertexPCT with the redirect test taken out of the patch loop.
        template <bool useRedirect>
        bool fillVertexPCT_Tpl(VertexPCT* out, const SingleAnimDataRuntime& runtime, const Transform3d& transform,
                               const simd_tyg::Vector4& color) const;

        // The lists, for code that builds data (tools, tests). Loaded data is read-only.
        vector<FrameList, MemoryId::ID_ANIM_DATA>& getAnimFrames() { return m_animFrames; }
        const vector<FrameList, MemoryId::ID_ANIM_DATA>& getAnimFrames() const { return m_animFrames; }
        /// Only the count is used: a UV-redirect table has four entries per value.
        VectorAnim<uint32_t>& getUVQuadIds() { return m_uvQuadIds; }
        const VectorAnim<uint32_t>& getUVQuadIds() const { return m_uvQuadIds; }
        VectorAnim<AABB>& getAnimAABBs() { return m_animAABBs; }
        const VectorAnim<AABB>& getAnimAABBs() const { return m_animAABBs; }
        /// Indexed by uvIndex: the UV indices that may stand in for it.
        vector<VectorAnim<uint32_t>, MemoryId::ID_ANIM_DATA>& getUVVariants() { return m_uvVariants; }
        const vector<VectorAnim<uint32_t>, MemoryId::ID_ANIM_DATA>& getUVVariants() const { return m_uvVariants; }
        VectorAnim<Vec2d>& getUVs() { return m_uvs; }
        const VectorAnim<Vec2d>& getUVs() const { return m_uvs; }
        VectorAnim<PatchData>& getPatches() { return m_patches; }
        const VectorAnim<PatchData>& getPatches() const { return m_patches; }
        /// Animation name id (zero-extended) -> animation index.
        KeyArray<uint32_t>& getAnimIndexByName() { return m_animIndexByName; }
        const KeyArray<uint32_t>& getAnimIndexByName() const { return m_animIndexByName; }

    private:
        bool read(ArchiveMemory& archive);
        void write(ArchiveMemory& archive);
        bool isConsistent() const;

        vector<FrameList, MemoryId::ID_ANIM_DATA> m_animFrames;
        VectorAnim<uint32_t> m_uvQuadIds;
        VectorAnim<AABB> m_animAABBs;
        vector<VectorAnim<uint32_t>, MemoryId::ID_ANIM_DATA> m_uvVariants;
        VectorAnim<Vec2d> m_uvs;
        VectorAnim<PatchData> m_patches;
        KeyArray<uint32_t> m_animIndexByName;
    };
}
