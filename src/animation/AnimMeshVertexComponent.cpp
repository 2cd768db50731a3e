#include "animation/AnimMeshVertexComponent.h"

#include "animation/AnimManager.h"
#include "animation/AnimMeshVertexResource.h"
#include "application/Singletons.h"
#include "core/math/Scalar.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventTrigger.h"
#include "files/resource/ResourceContainer.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/Pickable.h"

#include <bit>
#include <utility>

namespace TYG
{
    const float AnimMeshVertexComponent::kMaxPartitionThreshold = std::bit_cast<float>(0x411FFFF6u);

    namespace
    {
        using Runtime = SingleAnimDataRuntime;

        constexpr uint32_t kInsertionThreshold = 16;
        // Component data bits: a pass with either of them does not carry localAABB.
        constexpr uint32_t kNoLocalAABBFlags = 0x800u | 0x1000u;

        uint32_t frameCounter()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getFrameCounter() : 0u;
        }

        /// Truncated; 2^32 itself (a counter at its wrap) does not fit a u32 and is held below.
        uint32_t wholeFrames(float frames)
        {
            if (!(frames > 0.0f))
                return 0;
            return frames < 4294967040.0f ? static_cast<uint32_t>(frames) : 0xFFFFFF00u;
        }

        float depthOf(const Runtime& r) { return r.getTransform3d().getZ(); }

        void siftDown(Runtime* base, uint32_t hole, uint32_t size)
        {
            for (;;)
            {
                uint32_t largest = hole;
                const uint32_t left = 2 * hole + 1;
                const uint32_t right = left + 1;
                if (left < size && depthOf(base[largest]) < depthOf(base[left]))
                    largest = left;
                if (right < size && depthOf(base[largest]) < depthOf(base[right]))
                    largest = right;
                if (largest == hole)
                    return;
                std::swap(base[hole], base[largest]);
                hole = largest;
            }
        }

        void heapSort(Runtime* first, Runtime* last)
        {
            const uint32_t size = static_cast<uint32_t>(last - first);
            for (uint32_t i = size / 2; i-- > 0;)
                siftDown(first, i, size);
            for (uint32_t end = size; end > 1; --end)
            {
                std::swap(first[0], first[end - 1]);
                siftDown(first, 0, end - 1);
            }
        }

        const Runtime& medianOfThree(const Runtime& a, const Runtime& b, const Runtime& c)
        {
            const float za = depthOf(a), zb = depthOf(b), zc = depthOf(c);
            if (za < zb)
                return zb < zc ? b : (za < zc ? c : a);
            return za < zc ? a : (zb < zc ? c : b);
        }

        void introLoop(Runtime* first, Runtime* last, uint32_t budget)
        {
            while (last - first > static_cast<ptrdiff_t>(kInsertionThreshold))
            {
                if (budget == 0)
                {
                    heapSort(first, last);
                    return;
                }
                --budget;
                const Runtime pivot = medianOfThree(*first, first[(last - first) / 2], *(last - 1));
                const float pivotZ = depthOf(pivot);
                // The pivot's value lies in the range, so both scans stop inside it.
                Runtime* left = first;
                Runtime* right = last;
                for (;;)
                {
                    while (depthOf(*left) < pivotZ)
                        ++left;
                    --right;
                    while (pivotZ < depthOf(*right))
                        --right;
                    if (!(left < right))
                        break;
                    std::swap(*left, *right);
                    ++left;
                }
                introLoop(left, last, budget);
                last = left;
            }
        }

        void insertionSort(Runtime* first, Runtime* last)
        {
            for (Runtime* i = first + 1; i < last; ++i)
            {
                Runtime moving = *i;
                Runtime* hole = i;
                while (hole > first && depthOf(moving) < depthOf(*(hole - 1)))
                {
                    *hole = *(hole - 1);
                    --hole;
                }
                *hole = moving;
            }
        }

        uint32_t floorLog2(uint32_t n)
        {
            uint32_t result = 0;
            while (n > 1)
            {
                n >>= 1;
                ++result;
            }
            return result;
        }

        /// Sets the frame to (base + offset) wrapped at the animation's frame count, when the
        /// data knows the animation; a count of 0 keeps the sum.
        void wrapFrame(Runtime& runtime, const AnimMeshVertex& data, uint32_t base, uint32_t offset)
        {
            if (runtime.getAnim() >= data.getNbAnims())
                return;
            const uint32_t frames = data.getNbFrameForAnim(runtime.getAnim());
            const uint32_t sum = base + offset;
            runtime.setFrame(frames != 0 ? sum % frames : sum);
        }

        uint64_t viewMaskOf(const ViewVector& views)
        {
            uint64_t mask = 0;
            for (const View* view : views)
                mask |= View::getViewMaskBit(view);
            return mask;
        }
    }

    void sortAMVByDepth(SingleAnimDataRuntime* first, SingleAnimDataRuntime* last)
    {
        const uint32_t size = static_cast<uint32_t>(last - first);
        if (size < 2)
            return;
        introLoop(first, last, 2 * floorLog2(size));
        insertionSort(first, last);
    }

    Transform3d getWorld2DTransform(const Pickable* pickable, bool useFlip, bool useScale)
    {
        if (pickable == nullptr)
            return Transform3d::Identity();
        Vec2d scale = useScale ? pickable->getScale() : Vec2d::One;
        scale = Vec2d(scale.x(), -scale.y());
        return Transform3d(pickable->getPos(), scale, useFlip && pickable->getIsFlipped(), pickable->getAngle());
    }

    // ---------------------------------------------------------------- component

    void AnimMeshVertexComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->Serialize(nullptr, m_animList, flags);
        serializer->SerializeField(nullptr, m_partitionDepthThreshold, flags);
        if ((flags & kNoLocalAABBFlags) == 0)
            serializer->SerializeObject(nullptr, m_localAABB, flags);
    }

    const AnimMeshVertexComponent_Template* AnimMeshVertexComponent::getTemplate() const
    {
        return getTemplateAs<AnimMeshVertexComponent_Template>();
    }

    bool AnimMeshVertexComponent::needsDraw() const
    {
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        return tpl != nullptr && !tpl->getDraw2d();
    }

    bool AnimMeshVertexComponent::needsDraw2D() const
    {
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        return tpl != nullptr && tpl->getDraw2d();
    }

    AnimMeshVertex* AnimMeshVertexComponent::getAnimMeshVertex() const
    {
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        if (tpl == nullptr)
            return nullptr;
        const auto* resource = static_cast<const AnimMeshVertexResource*>(tpl->getAMVResource().getResource());
        return resource != nullptr ? resource->getOwnerData() : nullptr;
    }

    const Vec3d& AnimMeshVertexComponent::getOriginalAMVPos(uint32_t i) const
    {
        return m_animList[i].getPosition();
    }

    void AnimMeshVertexComponent::setAMVAnimByName(uint32_t i, const StringID& name)
    {
        const StringID& used = name.isValid() ? name : m_animList[i].getAnimName();
        m_amvList[i].setAnimByName(getAnimMeshVertex(), used);
    }

    void AnimMeshVertexComponent::setAMVTransformFrom(uint32_t i, const Vec3d& pos, float angle, const Vec2d& scale,
                                                      bool flip)
    {
        m_amvList[i].setTransform3dFrom(pos, angle, scale, flip);
    }

    void AnimMeshVertexComponent::setAMVTransformFrom(uint32_t i, const Vec3d& pos, const Vec2d& direction,
                                                      const Vec2d& scale, bool flip)
    {
        m_amvList[i].setTransform3dFrom(pos, direction, scale, flip);
    }

    void AnimMeshVertexComponent::setAMVUVRedirectPtr(uint32_t i, const SingleAnimDataRuntime::UVRedirect* table)
    {
        m_amvList[i].setUVRedirectPtr(table);
    }

    void AnimMeshVertexComponent::resizeAMVList(uint32_t n, bool fromCode)
    {
        m_amvList.resize(n);
        computePartitions(fromCode);
    }

    void AnimMeshVertexComponent::addToAMVList(const SingleAnimDataRuntime& runtime)
    {
        m_amvList.push_back(runtime);
        computePartitions(true);
    }

    void AnimMeshVertexComponent::swapAMVList(AMVList& list, bool fromCode)
    {
        m_amvList.swap(list);
        computePartitions(fromCode);
    }

    bool AnimMeshVertexComponent::useEditor() const
    {
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        return m_useEditorFlag && tpl != nullptr && tpl->useEditor();
    }

    void AnimMeshVertexComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        if (tpl != nullptr && tpl->useDefaultUpdate())
        {
            updateStopRamp(dt);
            const float d = (static_cast<float>(frameCounter()) - m_frameReference) * m_speedFactor;
            if (d >= 1.0f)
            {
                advanceFrames(wholeFrames(d));
                m_frameReference += d;
            }
        }
        if (useEditor() || m_autoComputeAABB)
            updateAABB(false);
    }

    void AnimMeshVertexComponent::updateStopRamp(float dt)
    {
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        const float duration = tpl != nullptr ? tpl->getStopDuration() : 0.0f;
        if (!(duration > 0.0f))
            return;
        m_stopTimer = Clamp(m_stopping ? m_stopTimer - dt : m_stopTimer + dt, 0.0f, duration);
        m_speedFactor = m_stopTimer / duration;
    }

    void AnimMeshVertexComponent::advanceFrames(uint32_t n)
    {
        const AnimMeshVertex* data = getAnimMeshVertex();
        if (data == nullptr)
            return;
        for (Runtime& runtime : m_amvList)
            wrapFrame(runtime, *data, runtime.getFrame(), n);
    }

    void AnimMeshVertexComponent::initAMVList()
    {
        AnimMeshVertex* data = getAnimMeshVertex();
        if (m_animList.empty() || data == nullptr || !m_amvList.empty())
            return;
        m_amvList.resize(m_animList.size());
        m_frameReference = static_cast<float>(frameCounter()) * m_speedFactor;
        const uint32_t base = wholeFrames(m_frameReference);
        for (uint32_t i = 0; i < m_animList.size(); ++i)
        {
            const SingleAnimData& entry = m_animList[i];
            Runtime& runtime = m_amvList[i];
            runtime.setAnimByName(data, entry.getAnimName());
            runtime.setColor(entry.getColor());
            runtime.setTransform3dFrom(entry.getPosition(), entry.getAngle().ToRadians(), entry.getScale(),
                                       entry.getFlip());
            wrapFrame(runtime, *data, base, entry.getStartFrame());
        }
        sortAMVByDepth(m_amvList.begin(), m_amvList.end());
        computePartitions(false);
    }

    void AnimMeshVertexComponent::computePartitions(bool fromCode)
    {
        if (fromCode)
            m_useEditorFlag = false;
        m_partitions.clear();
        if (!useEditor() || m_partitionDepthThreshold > kMaxPartitionThreshold)
            return;
        for (uint32_t i = 0; i < m_amvList.size(); ++i)
        {
            const float z = depthOf(m_amvList[i]);
            if (m_partitions.empty() || z - m_partitions.back().z > m_partitionDepthThreshold)
            {
                AMVPartition band;
                band.first = i;
                band.count = 1;
                band.z = z;
                m_partitions.push_back(band);
                continue;
            }
            ++m_partitions.back().count;
        }
    }

    AABB AnimMeshVertexComponent::worldBoxFromLocal() const
    {
        AABB box = m_localAABB;
        const Actor* actor = GetActor();
        if (actor == nullptr)
            return box;
        box.Scale(actor->getScale());
        if (actor->getIsFlipped())
            box = AABB(Vec2d(-box.getMax().x(), box.getMin().y()), Vec2d(-box.getMin().x(), box.getMax().y()));
        box.Rotate(actor->getAngle());
        box.Translate(actor->get2DPos());
        return box;
    }

    void AnimMeshVertexComponent::updateAABB(bool local)
    {
        Actor* actor = GetActor();
        if (!local && m_localAABB.isValid())
        {
            if (actor != nullptr)
                actor->growAABB(worldBoxFromLocal());
            return;
        }
        if (m_amvList.empty())
            return;
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        const Transform3d transform = m_useActorTransform && !local && actor != nullptr
                                          ? getWorldTransform(actor, true, tpl == nullptr || tpl->getUseActorScale())
                                          : Transform3d::Identity();
        const AnimMeshVertex* data = getAnimMeshVertex();
        AABB result(Vec2d(0.0f, 0.0f), Vec2d(0.0f, 0.0f));
        bool first = true;
        if (data != nullptr)
        {
            for (const Runtime& runtime : m_amvList)
            {
                if (runtime.getAnim() >= data->getNbAnims())
                    continue;
                const AABB& animBox = data->getAnimAABB(runtime.getAnim());
                if (!animBox.isValid())
                    continue;
                const Transform3d m = transform * runtime.getTransform3d();
                const Vec2d corners[4] = {Vec2d(animBox.getMin().x(), animBox.getMax().y()),
                                          Vec2d(animBox.getMax().x(), animBox.getMin().y()), animBox.getMin(),
                                          animBox.getMax()};
                for (const Vec2d& corner : corners)
                {
                    const Vec2d p = m.transformPos(corner).truncateTo2D();
                    if (first)
                        result = AABB(p, p);
                    else
                        result.grow(p);
                    first = false;
                }
            }
        }
        if (local)
            m_localAABB = result;
        else if (actor != nullptr)
            actor->growAABB(result);
    }

    void AnimMeshVertexComponent::fillRenderData(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        const float z = (actor != nullptr ? actor->getDepth() : 0.0f) + getDepthOffset();
        m_renderData = AMVRenderData(static_cast<uint32_t>(m_materialId), z, viewMaskOf(views), getGfxPrimitiveParam(),
                                     true);
        m_renderData.setAlpha(m_renderData.getAlpha() * getAlpha());
        if (actor != nullptr)
            m_renderData.growAABB(actor->getAABB());
    }

    Transform3d AnimMeshVertexComponent::drawTransform(bool is2D) const
    {
        const Actor* actor = GetActor();
        if (!m_useActorTransform || actor == nullptr)
            return Transform3d::Identity();
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        const bool useScale = tpl == nullptr || tpl->getUseActorScale();
        if (!is2D)
            return getWorldTransform(actor, true, useScale);
        Transform3d transform = getWorld2DTransform(actor, true, useScale);
        transform.setZ(0.0f);
        return transform;
    }

    void AnimMeshVertexComponent::batchPrimitives(const ViewVector& views)
    {
        if (!m_drawEnabled)
            return;
        fillRenderData(views);
        AnimManager* manager = AnimManager::getptr();
        AnimMeshVertex* data = getAnimMeshVertex();
        // Instances put in by code before the data arrived cannot be filled: the manager's fill
        // reads the data for every one of them.
        if (manager == nullptr || data == nullptr || m_amvList.empty())
            return;
        const Transform3d transform = drawTransform(false);
        if (m_partitions.empty())
        {
            manager->addAMV(data, m_amvList, m_renderData, transform, false);
            return;
        }
        const float z0 = m_renderData.getZ();
        for (const AMVPartition& band : m_partitions)
        {
            m_renderData.setZ(z0 + band.z);
            manager->addAMV(data, m_amvList.begin() + band.first, m_amvList.begin() + band.first + band.count,
                            m_renderData, transform, false);
        }
    }

    void AnimMeshVertexComponent::batchPrimitives2D(const ViewVector& views)
    {
        if (!m_drawEnabled)
            return;
        fillRenderData(views);
        AnimManager* manager = AnimManager::getptr();
        AnimMeshVertex* data = getAnimMeshVertex();
        if (manager == nullptr || data == nullptr || m_amvList.empty())
            return;
        manager->addAMV(data, m_amvList, m_renderData, drawTransform(true), true);
    }

    void AnimMeshVertexComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
        if (m_localAABB.isValid())
            actor->growAABB(worldBoxFromLocal());
    }

    void AnimMeshVertexComponent::onEvent(Event* event)
    {
        SuperClass::onEvent(event);
        const EventTrigger* trigger =
            event != nullptr ? event->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic()) : nullptr;
        if (trigger == nullptr)
            return;
        if (trigger->getActivated())
        {
            m_stopping = false;
            m_stopTimer = 0.0f;
            m_frameReference = static_cast<float>(frameCounter());
        }
        else
        {
            const AnimMeshVertexComponent_Template* tpl = getTemplate();
            m_stopping = true;
            m_stopTimer = tpl != nullptr ? tpl->getStopDuration() : 0.0f;
        }
    }

    void AnimMeshVertexComponent::onResourceLoaded()
    {
        const AnimMeshVertexComponent_Template* tpl = getTemplate();
        AnimManager* manager = AnimManager::getptr();
        if (tpl != nullptr && manager != nullptr)
        {
            // A second notification without an unload in between must not hold two references.
            if (m_materialId != -1)
                manager->releaseMaterial(static_cast<uint32_t>(m_materialId));
            m_materialId = static_cast<int32_t>(manager->registerMaterial(tpl->getMaterial()));
        }
        m_frameReference = static_cast<float>(frameCounter()) * m_speedFactor;
        initAMVList();
        fillRenderData(ViewVector());
        if (useEditor())
            updateAABB(true);
        else
            m_localAABB.invalidate();
    }

    void AnimMeshVertexComponent::onResourceUnloaded()
    {
        AnimManager* manager = AnimManager::getptr();
        if (manager != nullptr && m_materialId != -1)
            manager->releaseMaterial(static_cast<uint32_t>(m_materialId));
        m_materialId = -1;
    }

    // ---------------------------------------------------------------- template

    void AnimMeshVertexComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_useDefaultUpdate, flags);
        serializer->SerializeField(nullptr, m_draw2d, flags);
        serializer->SerializeField(nullptr, m_amvPath, flags);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
            m_material.serializeFirstTexturePath(serializer);
        serializer->SerializeObject(nullptr, m_material, flags);
        serializer->SerializeField(nullptr, m_useEditor, flags);
        serializer->SerializeField(nullptr, m_spareFlag, flags);
        serializer->SerializeField(nullptr, m_useActorScale, flags);
        serializer->SerializeField(nullptr, m_stopDuration, flags);
    }

    ActorComponent* AnimMeshVertexComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AnimMeshVertexComponent;
    }

    bool AnimMeshVertexComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool result = SuperClass::onTemplateLoaded(hotReload);
        ResourceContainer* container = getActorTemplateResourceContainer();
        if (container != nullptr)
            m_amvResource = container->addResource(ResourceType_AnimMeshVertex, m_amvPath);
        m_material.loadResources(container);
        return result;
    }

    void AnimMeshVertexComponent_Template::onTemplateDelete(bool hotReload)
    {
        m_material.unloadResources(getActorTemplateResourceContainer());
        SuperClass::onTemplateDelete(hotReload);
    }
}
