#pragma once

#include "animation/AnimMeshVertex.h"
#include "animation/SingleAnimData.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Transform3d.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "render/AMVRenderData.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GraphicComponent.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshVertexComponent_Template;
    class Pickable;

    /// One depth band of a component's sorted instance list.
    struct AMVPartition
    {
        uint32_t first = 0; // index into the instance list
        uint32_t count = 0;
        float z = 0.0f; // z of the band's first instance
    };

    /// The pickable's world transform with the scale's y negated (2D space has y down).
    Transform3d getWorld2DTransform(const Pickable* pickable, bool useFlip, bool useScale);

    /// Sorts instances by ascending transform z with the engine's introsort: median-of-three
    /// quicksort on ranges above 16 instances, heap sort once the depth budget is spent, one
    /// insertion pass to finish. Not stable; up to 16 instances equal depths keep their order.
    void sortAMVByDepth(SingleAnimDataRuntime* first, SingleAnimDataRuntime* last);

    /// Plays and draws many instances of one baked vertex animation. Every frame it hands its
    /// instance list (or its depth bands) to the animation manager's batches.
    class AnimMeshVertexComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimMeshVertexComponent, GraphicComponent)

    public:
        using AnimList = vector<SingleAnimData, MemoryId::ID_ANIM_DATA>;
        using AMVList = VectorAnim<SingleAnimDataRuntime>;
        using PartitionList = vector<AMVPartition, MemoryId::ID_VECTOR>;

        /// Partitions are built only for thresholds up to this f32 (0x411FFFF6).
        static const float kMaxPartitionThreshold;

        AnimMeshVertexComponent() = default;
        ~AnimMeshVertexComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsDraw() const override;
        bool needsDraw2D() const override;
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void batchPrimitives2D(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onEvent(Event* event) override;
        void onResourceLoaded() override;
        void onResourceUnloaded() override;

        /// Null when the component has no template or another class's.
        const AnimMeshVertexComponent_Template* getTemplate() const;
        /// The data of the template's resource; null while it is not loaded.
        AnimMeshVertex* getAnimMeshVertex() const;

        AMVList& getAMVList() { return m_amvList; }
        const AMVList& getAMVList() const { return m_amvList; }
        uint32_t getAMVListSize() const { return static_cast<uint32_t>(m_amvList.size()); }
        // Index arguments are positions in the instance list; callers pass valid ones.
        SingleAnimDataRuntime& getAMV(uint32_t i) { return m_amvList[i]; }
        uint32_t getAnimListSize() const { return static_cast<uint32_t>(m_animList.size()); }
        /// The serialized position of animList entry i.
        const Vec3d& getOriginalAMVPos(uint32_t i) const;
        uint32_t getAMVAnim(uint32_t i) const { return m_amvList[i].getAnim(); }
        const Transform3d& getAMVTransform(uint32_t i) const { return m_amvList[i].getTransform3d(); }
        /// Animation anim from frame 0.
        void setAMVAnim(uint32_t i, uint32_t anim) { m_amvList[i].setAnim(anim); }
        /// An invalid name takes animList entry i's name again; a name the data lacks gives
        /// animation 0. Frame 0 either way.
        void setAMVAnimByName(uint32_t i, const StringID& name);
        void setAMVFrame(uint32_t i, uint32_t frame) { m_amvList[i].setFrame(frame); }
        void setAMVColor(uint32_t i, const Color& color) { m_amvList[i].setColor(color); }
        void setAMVTransform(uint32_t i, const Transform3d& transform) { m_amvList[i].setTransform3d(transform); }
        void setAMVTransformFrom(uint32_t i, const Vec3d& pos, float angle, const Vec2d& scale, bool flip);
        /// direction is the rotated x axis.
        void setAMVTransformFrom(uint32_t i, const Vec3d& pos, const Vec2d& direction, const Vec2d& scale, bool flip);
        /// Not owned: the caller keeps the table alive while the instance uses it.
        void setAMVUVRedirectPtr(uint32_t i, const SingleAnimDataRuntime::UVRedirect* table);

        // List edits. fromCode true ends the editor behaviours (partitions, per-frame box) for good.
        void resizeAMVList(uint32_t n, bool fromCode);
        void addToAMVList(const SingleAnimDataRuntime& runtime);
        void swapAMVList(AMVList& list, bool fromCode);

        void setAutoComputeAABB(bool on) { m_autoComputeAABB = on; }
        bool getAutoComputeAABB() const { return m_autoComputeAABB; }
        void setUseActorTransform(bool on) { m_useActorTransform = on; }
        void enableDraw(bool on) { m_drawEnabled = on; }
        /// The component's flag and the template's useEditor together.
        bool useEditor() const;

        /// Builds the instance list from animList, only while it is empty, and sorts it by depth.
        void initAMVList();
        void computePartitions(bool fromCode);
        /// local true: recomputes localAABB from the instances; false: grows the actor's box.
        void updateAABB(bool local);
        void updateStopRamp(float dt);
        /// Steps every instance with a known animation n frames on, wrapping at its frame count.
        void advanceFrames(uint32_t n);
        void fillRenderData(const ViewVector& views);

        AnimList& getAnimList() { return m_animList; }
        const AnimList& getAnimList() const { return m_animList; }
        const PartitionList& getPartitions() const { return m_partitions; }
        float getPartitionDepthThreshold() const { return m_partitionDepthThreshold; }
        void setPartitionDepthThreshold(float threshold) { m_partitionDepthThreshold = threshold; }
        const AABB& getLocalAABB() const { return m_localAABB; }
        void setLocalAABB(const AABB& box) { m_localAABB = box; }
        const AMVRenderData& getRenderData() const { return m_renderData; }
        int32_t getMaterialId() const { return m_materialId; }
        float getFrameReference() const { return m_frameReference; }
        void setFrameReference(float reference) { m_frameReference = reference; }
        float getSpeedFactor() const { return m_speedFactor; }
        void setSpeedFactor(float factor) { m_speedFactor = factor; }
        float getStopTimer() const { return m_stopTimer; }
        bool isStopping() const { return m_stopping; }

    private:
        AABB worldBoxFromLocal() const;
        /// The actor's world transform (2D form when is2D) or the identity.
        Transform3d drawTransform(bool is2D) const;

        AnimList m_animList;
        float m_frameReference = 0.0f; // global frame up to which the frames were advanced
        bool m_autoComputeAABB = false;
        bool m_useEditorFlag = true;
        AMVRenderData m_renderData; // rebuilt at every draw
        PartitionList m_partitions;
        bool m_useActorTransform = true;
        // The manager keeps iterators into it from the draw until the frame's batches are built:
        // nothing resizes it in between.
        AMVList m_amvList;
        AABB m_localAABB; // actor space; while valid it stands for the instances' boxes
        int32_t m_materialId = -1; // the manager's registry id; -1 while not registered
        float m_partitionDepthThreshold = 10.0f;
        bool m_drawEnabled = true;
        float m_speedFactor = 1.0f;
        float m_stopTimer = 0.0f; // seconds, 0..stopDuration
        bool m_stopping = false;
    };

    class AnimMeshVertexComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimMeshVertexComponent_Template, GraphicComponent_Template)

    public:
        AnimMeshVertexComponent_Template() = default;
        ~AnimMeshVertexComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return AnimMeshVertexComponent::GetClassCRCStatic(); }
        /// Adds the "asc" resource and the material's resources to the actor template's container.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        bool getUseActorScale() const { return m_useActorScale; }
        /// Seconds; 0 or less: trigger events start no speed ramp.
        float getStopDuration() const { return m_stopDuration; }
        bool useDefaultUpdate() const { return m_useDefaultUpdate; }
        const GFXMaterialSerializable& getMaterial() const { return m_material; }
        GFXMaterialSerializable& getMaterial() { return m_material; }
        bool getDraw2d() const { return m_draw2d; }
        bool useEditor() const { return m_useEditor; }
        const Path& getAMVPath() const { return m_amvPath; }
        const ResourceID& getAMVResource() const { return m_amvResource; }

        // Set by tools and tests; the data sets them through serialization.
        void setUseDefaultUpdate(bool on) { m_useDefaultUpdate = on; }
        void setDraw2d(bool on) { m_draw2d = on; }
        void setAMVPath(const Path& path) { m_amvPath = path; }
        void setUseEditor(bool on) { m_useEditor = on; }
        void setUseActorScale(bool on) { m_useActorScale = on; }
        void setStopDuration(float seconds) { m_stopDuration = seconds; }
        void setAMVResource(const ResourceID& id) { m_amvResource = id; }

    private:
        bool m_useEditor = true;
        bool m_useDefaultUpdate = false;
        bool m_spareFlag = true; // kept for the data; nothing reads it
        bool m_draw2d = false;
        Path m_amvPath;
        GFXMaterialSerializable m_material;
        bool m_useActorScale = true;
        ResourceID m_amvResource; // run time only
        float m_stopDuration = 0.0f;
    };
}
