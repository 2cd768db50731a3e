#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec3d.h"
#include "render/GFXPrimitive.h"
#include "render/TYG_Mesh.h"

namespace TYG
{
    /// A placed 3D mesh, skinned when it carries bone matrices.
    class Mesh3DPrim : public GFXPrimitive
    {
    public:
        Mesh3DPrim() : GFXPrimitive(0) {}
        Mesh3DPrim(const Mesh3DPrim& other) = default;
        Mesh3DPrim& operator=(const Mesh3DPrim& other) = default;
        ~Mesh3DPrim() override = default;

        /// Hands the bones to the adapter, then draws the mesh with the mesh's own colours.
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        TYG_Mesh& getMesh() { return m_mesh; }
        const TYG_Mesh& getMesh() const { return m_mesh; }
        /// One matrix per skin element; empty for a rigid mesh.
        BaseSacVector<simd_tyg::Matrix44, MemoryId::ID_VECTOR>& getBoneMatrices() { return m_boneMatrices; }
        const BaseSacVector<simd_tyg::Matrix44, MemoryId::ID_VECTOR>& getBoneMatrices() const { return m_boneMatrices; }

        // The mesh box's corners placed at the actor; the owner writes them, the draw does not read them.
        Vec3d m_boundsMin;
        Vec3d m_boundsMax;

    private:
        TYG_Mesh m_mesh;
        BaseSacVector<simd_tyg::Matrix44, MemoryId::ID_VECTOR> m_boneMatrices;
    };
}
