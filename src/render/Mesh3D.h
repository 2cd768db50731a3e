#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/StringID.h"
#include "render/GFXMaterial.h"

#include <cstdint>

namespace TYG
{
    class AABB3d;
    class ArchiveMemory;
    class Mesh3DResource;
    class Path;
    class TYG_Mesh;

    /// A 3D mesh as its cooked ".m3d" file holds it: elements (submeshes) over one shared vertex
    /// list and, for a skinned mesh, skin elements binding bones to weighted vertices. Allocated
    /// with memory id 24 by its resource, which owns it.
    class Mesh3D
    {
    public:
        /// The 16-bit index buffers can address no more.
        static constexpr uint32_t kMaxVertexCount = 65536;
        /// Blend indices are one byte per slot, and they index the skin elements.
        static constexpr uint32_t kMaxSkinElementCount = 256;
        /// Bounds the palette a skeleton needs (largest bone index plus one).
        static constexpr uint32_t kMaxBoneIndex = 0xFFFF;
        /// Weights not above it are dropped before the weights are normalised.
        static constexpr float kSmallSkinWeight = 0.01f;

        struct Triangle
        {
            uint32_t a = 0; // vertex indices, in winding order
            uint32_t b = 0;
            uint32_t c = 0;
        };

        struct UniqueVertex
        {
            Vec3d m_position;
            uint32_t m_normal[2] = {0, 0}; // copied unchanged into the vertex buffers' normal attribute
            Vec2d m_uv;
            uint32_t m_extra = 0; // kept with the vertex; the renderer does not read it
        };

        /// In a skin element's list the index is a vertex index; in the per-vertex lists a skin
        /// element index.
        struct IndexWeight
        {
            float m_weight = 0.0f;
            uint32_t m_index = 0;
        };

        struct SkinElementNeighbor
        {
            uint32_t m_first = 0;
            uint32_t m_second = 0;
        };

        struct Element
        {
            int32_t m_materialIndex = 0; // into the material lists of the component that shows the mesh
            GFX_MATERIAL m_material;     // not in the file
            BaseSacVector<Triangle> m_triangles;
        };

        struct SkinElement
        {
            StringID m_name; // the bound bone's id
            uint32_t m_boneIndex = 0; // the bone's index in the skeleton
            simd_tyg::Matrix44 m_bindMatrix;
            simd_tyg::Matrix44 m_inverseBindMatrix; // computed from m_bindMatrix on every read
            BaseSacVector<IndexWeight> m_weights;   // the vertices this bone moves
            BaseSacVector<SkinElementNeighbor> m_neighbours;
        };

        /// A vertex that one skin element alone moves.
        struct SkinVertexOneMatrix
        {
            uint32_t m_vertexIndex = 0;
            uint32_t m_skinElement = 0;
        };

        /// A vertex that two to four skin elements move; only the first m_count pairs count.
        struct SkinVertexFourMatrices
        {
            uint32_t m_vertexIndex = 0;
            uint32_t m_count = 0;
            IndexWeight m_weights[4];
        };

        Mesh3D() = default;
        Mesh3D(const Mesh3D&) = delete;
        Mesh3D& operator=(const Mesh3D&) = delete;

        /// Reads a cooked mesh through the file manager. False, and an empty mesh, when the file
        /// is missing (unless the check is skipped), cannot be opened, is empty or does not hold a
        /// well-formed mesh.
        bool readFile(const Path& path, bool skipExistenceCheck);
        /// Reads or writes the cooked form, by the archive's direction. Reading checks every count
        /// against the bytes left and every index against its list; on any fault it answers false
        /// and leaves the mesh empty. A read skinned mesh gets its per-vertex skin lists.
        bool serialize(ArchiveMemory& archive);
        /// Empties every list and forgets the bounding box.
        void clear();

        bool needSkinning() const { return !m_skinElements.empty(); }
        /// Fills boneCount, the skin element bones and the one- and four-matrix vertex lists from
        /// the skin elements. False (skin lists empty) when memory runs out.
        bool buildSkinning();

        /// The local box, computed once; a mesh without vertices keeps the inverted largest box.
        void computeAABB();
        const Vec3d& getAABBMin() const { return m_aabbMin; }
        const Vec3d& getAABBMax() const { return m_aabbMax; }
        /// The box around the eight local corners transformed by m (row vectors, w = 1).
        void getTransformedAABB(AABB3d& out, const simd_tyg::Matrix44& m) const;

        /// Fills target from the resource's buffers (see clearMesh); main thread.
        void bindToMesh(Mesh3DResource* resource, TYG_Mesh* target);
        /// No vertex buffer and no element left in target.
        static void clearMesh(TYG_Mesh* target);

        BaseSacVector<Element>& getElements() { return m_elements; }
        const BaseSacVector<Element>& getElements() const { return m_elements; }
        BaseSacVector<UniqueVertex>& getVertices() { return m_vertices; }
        const BaseSacVector<UniqueVertex>& getVertices() const { return m_vertices; }
        BaseSacVector<SkinElement>& getSkinElements() { return m_skinElements; }
        const BaseSacVector<SkinElement>& getSkinElements() const { return m_skinElements; }
        const BaseSacVector<SkinVertexFourMatrices>& getFourMatrixVertices() const { return m_fourMatrixVertices; }
        const BaseSacVector<SkinVertexOneMatrix>& getOneMatrixVertices() const { return m_oneMatrixVertices; }
        /// Entry i: the bone index of skin element i.
        const vector<uint32_t>& getSkinElementBones() const { return m_skinElementBones; }
        uint32_t getBoneCount() const { return m_boneCount; }
        const BaseSacVector<UniqueVertex>& getSpareVertices() const { return m_spareVertices; }
        /// Null until the mesh is bound.
        const BaseSacVector<UniqueVertex>* getCurrentVertices() const { return m_currentVertices; }
        bool isAABBComputed() const { return m_aabbComputed; }

    private:
        struct SkinVertex
        {
            uint32_t m_vertexIndex = 0;
            BaseSacVector<IndexWeight> m_weights; // index: skin element
        };
        using SkinVertexList = BaseSacVector<SkinVertex>;

        bool read(ArchiveMemory& archive);
        void write(ArchiveMemory& archive);
        bool hasIndicesInRange() const;
        bool gatherSkinVertices(SkinVertexList& skinVertices) const;
        static void limitSkinWeights(SkinVertexList& skinVertices);
        static void removeSmallSkinWeights(SkinVertexList& skinVertices, float threshold);
        static void normalizeSkinWeights(SkinVertexList& skinVertices);
        bool buildSkinVertexLists(const SkinVertexList& skinVertices);

        BaseSacVector<Element> m_elements;
        BaseSacVector<UniqueVertex> m_vertices;
        BaseSacVector<SkinElement> m_skinElements;
        BaseSacVector<SkinVertexFourMatrices> m_fourMatrixVertices;
        BaseSacVector<SkinVertexOneMatrix> m_oneMatrixVertices;
        vector<uint32_t> m_skinElementBones;
        uint32_t m_boneCount = 0; // largest bone index plus one; 0 without skin elements
        BaseSacVector<UniqueVertex> m_spareVertices; // nothing fills it
        const BaseSacVector<UniqueVertex>* m_currentVertices = nullptr; // m_vertices once bound
        bool m_aabbComputed = false;
        Vec3d m_aabbMin;
        Vec3d m_aabbMax;
    };
}
