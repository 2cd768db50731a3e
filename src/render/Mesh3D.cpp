#include "render/Mesh3D.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/Versioning.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"
#include "render/Mesh3DResource.h"
#include "render/TYG_Mesh.h"
#include "world/AABB3d.h"

#include <cfloat>

namespace TYG
{
    namespace
    {
        // Bytes of the smallest record of each kind in the file: a count above what the bytes
        // left could hold is refused before anything is allocated for it.
        constexpr uint64_t kElementHeaderBytes = 8;     // material index, triangle count
        constexpr uint64_t kTriangleBytes = 12;
        constexpr uint64_t kVertexBytes = 32;
        constexpr uint64_t kSkinElementHeaderBytes = 76; // bone index, name, matrix, weight count
        constexpr uint64_t kWeightBytes = 8;

        bool fits(const ArchiveMemory& archive, uint32_t count, uint64_t recordBytes)
        {
            return uint64_t(count) * recordBytes <= archive.getRemaining();
        }
    }

    // ---- File ----

    bool Mesh3D::readFile(const Path& path, bool skipExistenceCheck)
    {
        FileManager* files = FileManager::getptr();
        if (files == nullptr || (!skipExistenceCheck && !files->fileExistsAnywhere(path)))
            return false;
        ArchiveMemory archive(true);
        if (!readWholeFile(path, archive))
            return false;
        ArchiveMemory::createLinker(archive);
        return serialize(archive);
    }

    // ---- Cooked form ----

    bool Mesh3D::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            write(archive);
            return true;
        }
        if (!read(archive))
        {
            clear();
            return false;
        }
        return true;
    }

    void Mesh3D::write(ArchiveMemory& archive)
    {
        uint32_t version = Versioning::mesh3DVer();
        archive.serialize(version);
        ArchiveMemory::registerLinkTarget(archive, this);
        uint32_t elementCount = static_cast<uint32_t>(m_elements.size());
        archive.serialize(elementCount);
        for (Element& element : m_elements)
        {
            archive.serialize(element.m_materialIndex);
            uint32_t triangleCount = static_cast<uint32_t>(element.m_triangles.size());
            archive.serialize(triangleCount);
            for (Triangle& triangle : element.m_triangles)
            {
                archive.serialize(triangle.a);
                archive.serialize(triangle.b);
                archive.serialize(triangle.c);
            }
        }
        uint32_t vertexCount = static_cast<uint32_t>(m_vertices.size());
        archive.serialize(vertexCount);
        for (UniqueVertex& vertex : m_vertices)
        {
            archive.serialize(vertex.m_position.x());
            archive.serialize(vertex.m_position.y());
            archive.serialize(vertex.m_position.z());
            archive.serialize(vertex.m_normal[0]);
            archive.serialize(vertex.m_normal[1]);
            archive.serialize(vertex.m_uv.x());
            archive.serialize(vertex.m_uv.y());
            archive.serialize(vertex.m_extra);
        }
        uint32_t skinCount = static_cast<uint32_t>(m_skinElements.size());
        archive.serialize(skinCount);
        for (SkinElement& skin : m_skinElements)
        {
            // The file puts the bone index before the name, and a weight's index before its value.
            archive.serialize(skin.m_boneIndex);
            skin.m_name.serialize(archive);
            skin.m_bindMatrix.serialize(archive);
            uint32_t weightCount = static_cast<uint32_t>(skin.m_weights.size());
            archive.serialize(weightCount);
            for (IndexWeight& weight : skin.m_weights)
            {
                archive.serialize(weight.m_index);
                archive.serialize(weight.m_weight);
            }
        }
    }

    bool Mesh3D::read(ArchiveMemory& archive)
    {
        clear();
        // Any version goes on with this layout.
        uint32_t version = 0;
        archive.serialize(version);
        ArchiveMemory::registerLinkTarget(archive, this);

        uint32_t elementCount = 0;
        archive.serialize(elementCount);
        if (archive.hasError() || !fits(archive, elementCount, kElementHeaderBytes) || !m_elements.resize(elementCount))
            return false;
        for (Element& element : m_elements)
        {
            archive.serialize(element.m_materialIndex);
            uint32_t triangleCount = 0;
            archive.serialize(triangleCount);
            if (archive.hasError() || !fits(archive, triangleCount, kTriangleBytes) ||
                !element.m_triangles.resize(triangleCount))
                return false;
            for (Triangle& triangle : element.m_triangles)
            {
                archive.serialize(triangle.a);
                archive.serialize(triangle.b);
                archive.serialize(triangle.c);
            }
        }

        uint32_t vertexCount = 0;
        archive.serialize(vertexCount);
        if (archive.hasError() || vertexCount > kMaxVertexCount || !fits(archive, vertexCount, kVertexBytes) ||
            !m_vertices.resize(vertexCount))
            return false;
        for (UniqueVertex& vertex : m_vertices)
        {
            archive.serialize(vertex.m_position.x());
            archive.serialize(vertex.m_position.y());
            archive.serialize(vertex.m_position.z());
            archive.serialize(vertex.m_normal[0]);
            archive.serialize(vertex.m_normal[1]);
            archive.serialize(vertex.m_uv.x());
            archive.serialize(vertex.m_uv.y());
            archive.serialize(vertex.m_extra);
        }

        uint32_t skinCount = 0;
        archive.serialize(skinCount);
        if (archive.hasError() || skinCount > kMaxSkinElementCount ||
            !fits(archive, skinCount, kSkinElementHeaderBytes) || !m_skinElements.resize(skinCount))
            return false;
        for (SkinElement& skin : m_skinElements)
        {
            archive.serialize(skin.m_boneIndex);
            skin.m_name.serialize(archive);
            skin.m_bindMatrix.serialize(archive);
            simd_tyg::Matrix44::inverse(skin.m_inverseBindMatrix, skin.m_bindMatrix);
            uint32_t weightCount = 0;
            archive.serialize(weightCount);
            if (archive.hasError() || skin.m_boneIndex > kMaxBoneIndex || !fits(archive, weightCount, kWeightBytes) ||
                !skin.m_weights.resize(weightCount))
                return false;
            for (IndexWeight& weight : skin.m_weights)
            {
                archive.serialize(weight.m_index);
                archive.serialize(weight.m_weight);
            }
        }
        if (archive.hasError() || !hasIndicesInRange())
            return false;
        if (!m_skinElements.empty() && !m_vertices.empty())
            return buildSkinning();
        return true;
    }

    bool Mesh3D::hasIndicesInRange() const
    {
        const uint64_t vertexCount = m_vertices.size();
        for (const Element& element : m_elements)
            for (const Triangle& triangle : element.m_triangles)
                if (triangle.a >= vertexCount || triangle.b >= vertexCount || triangle.c >= vertexCount)
                    return false;
        for (const SkinElement& skin : m_skinElements)
            for (const IndexWeight& weight : skin.m_weights)
                if (weight.m_index >= vertexCount)
                    return false;
        return true;
    }

    void Mesh3D::clear()
    {
        m_elements.clear();
        m_vertices.clear();
        m_skinElements.clear();
        m_fourMatrixVertices.clear();
        m_oneMatrixVertices.clear();
        m_skinElementBones.clear();
        m_boneCount = 0;
        m_spareVertices.clear();
        m_currentVertices = nullptr;
        m_aabbComputed = false;
    }

    // ---- Skinning ----

    bool Mesh3D::buildSkinning()
    {
        m_boneCount = 0;
        for (const SkinElement& skin : m_skinElements)
            if (skin.m_boneIndex + 1 > m_boneCount)
                m_boneCount = skin.m_boneIndex + 1;
        SkinVertexList skinVertices;
        const bool built = m_skinElementBones.resize(m_skinElements.size()) && gatherSkinVertices(skinVertices);
        if (built)
        {
            for (uint64_t i = 0; i < m_skinElements.size(); ++i)
                m_skinElementBones[i] = m_skinElements[i].m_boneIndex;
            limitSkinWeights(skinVertices);
            removeSmallSkinWeights(skinVertices, kSmallSkinWeight);
            normalizeSkinWeights(skinVertices);
            if (buildSkinVertexLists(skinVertices))
                return true;
        }
        m_skinElementBones.clear();
        m_oneMatrixVertices.clear();
        m_fourMatrixVertices.clear();
        return false;
    }

    bool Mesh3D::gatherSkinVertices(SkinVertexList& skinVertices) const
    {
        if (!skinVertices.resize(m_vertices.size()))
            return false;
        for (uint64_t v = 0; v < skinVertices.size(); ++v)
            skinVertices[v].m_vertexIndex = static_cast<uint32_t>(v);
        for (uint64_t s = 0; s < m_skinElements.size(); ++s)
            for (const IndexWeight& weight : m_skinElements[s].m_weights)
            {
                // A vertex index past the list would be a write out of bounds: the reader refuses it.
                if (weight.m_index >= skinVertices.size())
                    return false;
                IndexWeight entry;
                entry.m_weight = weight.m_weight;
                entry.m_index = static_cast<uint32_t>(s);
                if (!skinVertices[weight.m_index].m_weights.push_back(entry))
                    return false;
            }
        return true;
    }

    void Mesh3D::limitSkinWeights(SkinVertexList& skinVertices)
    {
        for (SkinVertex& vertex : skinVertices)
            while (vertex.m_weights.size() > 4)
            {
                // The first of equal smallest weights goes.
                uint64_t smallest = 0;
                for (uint64_t i = 1; i < vertex.m_weights.size(); ++i)
                    if (vertex.m_weights[i].m_weight < vertex.m_weights[smallest].m_weight)
                        smallest = i;
                vertex.m_weights.removeAtUnordered(smallest);
            }
    }

    void Mesh3D::removeSmallSkinWeights(SkinVertexList& skinVertices, float threshold)
    {
        for (SkinVertex& vertex : skinVertices)
        {
            uint64_t i = 0;
            while (i < vertex.m_weights.size())
            {
                // Written so that a NaN weight goes too.
                if (!(vertex.m_weights[i].m_weight > threshold))
                    vertex.m_weights.removeAtUnordered(i);
                else
                    ++i;
            }
        }
    }

    void Mesh3D::normalizeSkinWeights(SkinVertexList& skinVertices)
    {
        for (SkinVertex& vertex : skinVertices)
        {
            if (vertex.m_weights.empty())
                continue;
            float sum = 0.0f;
            for (const IndexWeight& weight : vertex.m_weights)
                sum += weight.m_weight;
            for (IndexWeight& weight : vertex.m_weights)
                weight.m_weight /= sum;
        }
    }

    bool Mesh3D::buildSkinVertexLists(const SkinVertexList& skinVertices)
    {
        m_oneMatrixVertices.clear();
        m_fourMatrixVertices.clear();
        for (const SkinVertex& vertex : skinVertices)
        {
            const uint64_t count = vertex.m_weights.size();
            if (count == 0)
                continue;
            if (count == 1)
            {
                SkinVertexOneMatrix entry;
                entry.m_vertexIndex = vertex.m_vertexIndex;
                entry.m_skinElement = vertex.m_weights[0].m_index;
                if (!m_oneMatrixVertices.push_back(entry))
                    return false;
                continue;
            }
            SkinVertexFourMatrices entry;
            entry.m_vertexIndex = vertex.m_vertexIndex;
            entry.m_count = count < 4 ? static_cast<uint32_t>(count) : 4u;
            for (uint32_t i = 0; i < entry.m_count; ++i)
                entry.m_weights[i] = vertex.m_weights[i];
            if (!m_fourMatrixVertices.push_back(entry))
                return false;
        }
        return true;
    }

    // ---- Bounds ----

    void Mesh3D::computeAABB()
    {
        if (m_aabbComputed)
            return;
        m_aabbComputed = true;
        m_aabbMin = Vec3d(FLT_MAX, FLT_MAX, FLT_MAX);
        m_aabbMax = -m_aabbMin;
        for (const UniqueVertex& vertex : m_vertices)
        {
            const Vec3d& p = vertex.m_position;
            if (p.x() < m_aabbMin.x())
                m_aabbMin.setX(p.x());
            if (p.x() > m_aabbMax.x())
                m_aabbMax.setX(p.x());
            if (p.y() < m_aabbMin.y())
                m_aabbMin.setY(p.y());
            if (p.y() > m_aabbMax.y())
                m_aabbMax.setY(p.y());
            if (p.z() < m_aabbMin.z())
                m_aabbMin.setZ(p.z());
            if (p.z() > m_aabbMax.z())
                m_aabbMax.setZ(p.z());
        }
    }

    void Mesh3D::getTransformedAABB(AABB3d& out, const simd_tyg::Matrix44& m) const
    {
        // The empty box, grown corner by corner (done here: the box's own grow lives with the world).
        Vec3d low(FLT_MAX, FLT_MAX, FLT_MAX);
        Vec3d high = -low;
        for (uint32_t corner = 0; corner < 8; ++corner)
        {
            const float x = (corner & 1u) != 0 ? m_aabbMax.x() : m_aabbMin.x();
            const float y = (corner & 2u) != 0 ? m_aabbMax.y() : m_aabbMin.y();
            const float z = (corner & 4u) != 0 ? m_aabbMax.z() : m_aabbMin.z();
            const simd_tyg::Vector4 p = m.getRow(3) + m.getRow(0) * x + m.getRow(1) * y + m.getRow(2) * z;
            low = Vec3d(p.x < low.x() ? p.x : low.x(), p.y < low.y() ? p.y : low.y(), p.z < low.z() ? p.z : low.z());
            high = Vec3d(p.x > high.x() ? p.x : high.x(), p.y > high.y() ? p.y : high.y(),
                         p.z > high.z() ? p.z : high.z());
        }
        out = AABB3d(low, high);
    }

    // ---- Binding ----

    void Mesh3D::clearMesh(TYG_Mesh* target)
    {
        if (target == nullptr)
            return;
        target->setVertexBuffer(nullptr);
        target->clearMeshElementList();
    }

    void Mesh3D::bindToMesh(Mesh3DResource* resource, TYG_Mesh* target)
    {
        clearMesh(target);
        if (resource == nullptr || target == nullptr || m_vertices.empty() || m_elements.empty())
            return;
        target->setMatrix(simd_tyg::Matrix44::Identity());
        while (target->getNbMeshElement() < m_elements.size())
            if (target->addMeshElement(0) == TYG_Mesh::kInvalidIndex)
                break;
        for (uint32_t i = 0; i < target->getNbMeshElement(); ++i)
        {
            TYG_MeshElement& element = target->getMeshElement(i);
            element.m_indexBuffer = resource->getIndexBuffer(i);
            // Without its index buffer (no adapter, or none could be made) an element draws nothing.
            element.m_count =
                element.m_indexBuffer != nullptr ? 3u * static_cast<uint32_t>(m_elements[i].m_triangles.size()) : 0u;
        }
        target->setVertexBuffer(resource->getVertexBuffer());
        m_currentVertices = &m_vertices;
    }
}
