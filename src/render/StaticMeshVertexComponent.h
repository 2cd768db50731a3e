#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/object/ObjectRef.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GraphicComponent.h"
#include "render/TYG_Mesh.h"
#include "render/VertexFormats.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace TYG
{
    /// One authored element of a static mesh: indexed triangles in the actor's local space, a tint
    /// and a depth. Only pos.z moves it (in depth); the vertices are not offset by pos.
    struct StaticMeshElement
    {
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        Vec3d m_pos{0.0f, 0.0f, 0.0f};
        Color m_color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        bool m_fullVertexFormat = false; // the group keeps every vertex field instead of position, colour, uv
        ObjectPath m_objectPath;        // not read here
        vector<uint16_t, MemoryId::ID_VECTOR> m_indices; // into this element's own vertices
        vector<VertexPNC3T, MemoryId::ID_VECTOR> m_vertices;
    };

    /// One group of elements of close depth, drawn as one mesh.
    struct MeshZData
    {
        uint32_t m_firstElement = 0; // position in the draw order of the group's first element
        uint32_t m_elementCount = 0;
        bool m_fullVertexFormat = false;
        uint32_t m_indexCount = 0;
        uint32_t m_vertexCount = 0;
        float m_z = 0.0f; // pos.z of the group's first element
    };

    class StaticMeshVertexComponent;

    /// Orders element indices by ascending depth.
    struct SortStaticMeshElement
    {
        const StaticMeshVertexComponent* m_component;
        bool operator()(uint32_t a, uint32_t b) const;
    };

    /// Channel by channel (a x b) >> 8 of two packed colours, so 0xFF x 0xFF gives 0xFE.
    uint32_t PixelMul32_2(uint32_t a, uint32_t b);

    /// Draws static, pre-built geometry attached to its actor. At load the elements are sorted by
    /// depth, elements of close depth are baked (tints multiplied in) into one static mesh per
    /// group, and every frame each group is filed at the actor's depth plus its own.
    class StaticMeshVertexComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(StaticMeshVertexComponent, GraphicComponent)

    public:
        /// Indices are 16 bits: a group never holds more vertices than this.
        static constexpr uint32_t kMaxGroupVertices = 0x10000;

        StaticMeshVertexComponent() = default;
        ~StaticMeshVertexComponent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsDraw() const override { return true; }
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onActorClearComponents() override;

        void buildMeshes();
        void releaseMeshes();
        void sortElements();
        void computeLocalAABB();
        void updateWorldAABB();
        void updateMeshes();

        vector<StaticMeshElement, MemoryId::ID_VECTOR>& getStaticMeshElments() { return m_elements; }
        const vector<StaticMeshElement, MemoryId::ID_VECTOR>& getStaticMeshElments() const { return m_elements; }
        const vector<uint32_t, MemoryId::ID_VECTOR>& getOrder() const { return m_order; }
        const vector<TYG_Mesh, MemoryId::ID_VECTOR>& getMeshes() const { return m_meshes; }
        const vector<MeshZData, MemoryId::ID_VECTOR>& getZData() const { return m_zData; }
        GFXMaterialSerializable& getMaterial() { return m_material; }
        const AABB& getLocalAABB() const { return m_localAABB; }
        float getZMergeDistance() const { return m_zMergeDistance; }
        void setZMergeDistance(float distance) { m_zMergeDistance = distance; }
        bool getUpdateEveryFrame() const { return m_updateEveryFrame; }
        void setUpdateEveryFrame(bool every) { m_updateEveryFrame = every; }

    private:
        void fillGroup(TYG_Mesh& mesh, const MeshZData& group);

        vector<StaticMeshElement, MemoryId::ID_VECTOR> m_elements;
        vector<uint32_t, MemoryId::ID_VECTOR> m_order; // element indices in draw order
        GFXMaterialSerializable m_material;
        vector<TYG_Mesh, MemoryId::ID_VECTOR> m_meshes; // one per group; their buffers are ours
        vector<MeshZData, MemoryId::ID_VECTOR> m_zData; // one per mesh
        bool m_rebuilt = false; // set by a build, cleared by the next mesh update
        bool m_updateEveryFrame = false;
        AABB m_localAABB;
        float m_zMergeDistance = 0.1f; // largest depth difference inside one group
        ObjectRef m_objectRef;         // not read here
        ObjectPath m_objectPath;       // not read here
    };

    class StaticMeshVertexComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(StaticMeshVertexComponent_Template, GraphicComponent_Template)

    public:
        StaticMeshVertexComponent_Template() = default;
        ~StaticMeshVertexComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return StaticMeshVertexComponent::GetClassCRCStatic(); }
    };
}
