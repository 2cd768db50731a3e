#pragma once

#include "core/containers/BaseSacVector.h"
#include "files/resource/Resource.h"

namespace TYG
{
    class GFXMaterialSerializable;
    class Mesh3D;
    class Platform;
    class TYG_IndexBuffer;
    class TYG_Mesh;
    class TYG_VertexBuffer;

    /// A cooked 3D mesh (".m3d") with its GPU buffers. Loaded and unloaded on the resource
    /// thread, where the buffers are only queued for the graphics thread; bound and read on the
    /// main thread once the resource manager marks it loaded.
    class Mesh3DResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Mesh3DResource, Resource)

        /// Index buffers, vertex buffer and mesh stay empty until the load.
        explicit Mesh3DResource(const Path& path);
        /// Unloads first.
        ~Mesh3DResource() override;

        uint32_t getType() const override { return ResourceType_Mesh3D; }
        /// Reads the mesh and builds its buffers and box. Always true: a missing or malformed
        /// file leaves an empty mesh (no index buffer, a vertex buffer of 0 vertices).
        bool tryLoadFile() override;
        /// Hands the buffers to the adapter for release 3 frames later and frees the mesh; safe twice.
        void flushPhysicalData() override;

        /// The two steps of a load: a new mesh read from the path's cooked file for the platform
        /// (false when the read failed; the mesh is then empty), then the buffers and the box.
        bool readMesh(const Path& path, const Platform& platform);
        void finishMesh();
        /// One 16-bit index buffer per element and one vertex buffer, in the plain 32-byte format
        /// or, for a skinned mesh, the 40-byte one with blend indices and weights. Nothing without
        /// an adapter.
        void createBuffers();

        /// Null when not loaded.
        Mesh3D* getMesh3D() const { return m_mesh; }
        TYG_VertexBuffer* getVertexBuffer() const { return m_vertexBuffer; }
        /// Null past the element count.
        TYG_IndexBuffer* getIndexBuffer(uint32_t n) const
        {
            return n < m_indexBuffers.size() ? m_indexBuffers[n] : nullptr;
        }
        uint32_t getIndexBufferCount() const { return static_cast<uint32_t>(m_indexBuffers.size()); }

        /// After binding: each element takes the component's material of its index, or the
        /// template's when the component has none with a valid resource there; a target left
        /// without any material gets one default material.
        void applyMaterials(TYG_Mesh* target, const BaseSacVector<GFXMaterialSerializable>& componentMaterials,
                            const BaseSacVector<GFXMaterialSerializable>& templateMaterials) const;
        /// Every element on one default material.
        static void applyDefaultMaterial(TYG_Mesh* target);

        /// Frames a released buffer stays alive, so that no frame in flight loses it.
        static constexpr int32_t kReleaseDelayFrames = 3;

    private:
        BaseSacVector<TYG_IndexBuffer*> m_indexBuffers; // owned, one per mesh element
        TYG_VertexBuffer* m_vertexBuffer = nullptr;     // owned; null until built
        Mesh3D* m_mesh = nullptr;                       // owned (memory id 24); null until loading
    };
}
