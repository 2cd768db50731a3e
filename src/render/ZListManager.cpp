#include "render/ZListManager.h"

#include "core/memory/Memory.h"
#include "render/AFXPostProcess.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_RenderParam.h"
#include "render/View.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kZPrepassOrRegular = PassFilterFlag<GFX_ZLIST_PASS_ZPREPASS> | PassFilterFlag<GFX_ZLIST_PASS_REGULAR>;

        // Truncated towards zero, then clamped; NaN goes to layer 0.
        uint32_t layerOf2DDepth(float depth)
        {
            if (!(depth >= 1.0f))
                return 0;
            if (depth >= static_cast<float>(ZListViewNode::k2DLayerCount - 1))
                return ZListViewNode::k2DLayerCount - 1;
            return static_cast<uint32_t>(depth);
        }

        // A regular filing may go to the mask list, the regular list or both.
        void fileRegular(ZListViewNode& node, GFXPrimitive* primitive, float depth, const ObjectRef& owner)
        {
            const uint32_t maskInfo = primitive->getCommonParam().m_maskInfo;
            const uint32_t flags = primitive->getPassFilterFlag();
            bool toMask = false;
            bool toRegular = true;
            if (maskInfo != GFXPrimitiveParam::MASK_NONE)
            {
                toMask = true;
                toRegular = (flags & kZPrepassOrRegular) != 0 && maskInfo != GFXPrimitiveParam::MASK_ONLY;
            }
            else if ((flags & PassFilterFlag<GFX_ZLIST_PASS_MASK>) != 0)
            {
                toMask = true;
                toRegular = (flags & kZPrepassOrRegular) != 0;
            }
            if (toMask)
                node.getList<ZLIST_MASK>().addNode(primitive, depth, owner);
            if (toRegular)
                node.getList<ZLIST_REGULAR>().addNode(primitive, depth, owner);
        }
    }

    GFX_ZlistManager::~GFX_ZlistManager()
    {
        destroyAllZlists();
    }

    template <ZLIST_TYPE Type>
    void GFX_ZlistManager::AddPrimitiveInZList(const vector<View*>& views, typename ZListTypeInfo<Type>::PrimType* object,
                                               float depth, const ObjectRef& owner)
    {
        for (const View* view : views)
            AddPrimitiveInZList<Type>(*view, object, depth, owner);
    }

    template <ZLIST_TYPE Type>
    void GFX_ZlistManager::AddPrimitiveInZList(const View& view, typename ZListTypeInfo<Type>::PrimType* object,
                                               float depth, const ObjectRef& owner)
    {
        if (!view.isObjectVisibleInViewport(object->getViewportVisibility()))
            return;
        const uint32_t id = view.getZlistID();
        if (id >= m_nodes.size() || m_nodes[id] == nullptr)
            return;
        ZListViewNode& node = *m_nodes[id];
        if constexpr (Type == ZLIST_2D)
            node.get2DList(layerOf2DDepth(depth)).addNode(object, 0.0f, owner);
        else if constexpr (Type == ZLIST_REGULAR)
            fileRegular(node, object, depth, owner);
        else
            node.getList<Type>().addNode(object, depth, owner);
    }

    // The kinds that components file; ZLIST_MASK is reached only through ZLIST_REGULAR.
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_REGULAR>(const vector<View*>&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_3D>(const vector<View*>&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_AFX>(const vector<View*>&, AFXPostProcess*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_2D>(const vector<View*>&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_SCREENSHOT>(const vector<View*>&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_RENDER_PARAM>(const vector<View*>&, GFX_RenderParam*, float,
                                                                            const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_REGULAR>(const View&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_3D>(const View&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_AFX>(const View&, AFXPostProcess*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_2D>(const View&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_SCREENSHOT>(const View&, GFXPrimitive*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_RENDER_PARAM>(const View&, GFX_RenderParam*, float, const ObjectRef&);
    template void GFX_ZlistManager::AddPrimitiveInZList<ZLIST_RENDER_IN_TEXTURE>(const View&, GFXPrimitive*, float,
                                                                                 const ObjectRef&);

    uint32_t GFX_ZlistManager::acquireZlistID()
    {
        const uint32_t slotCount = getSlotCount();
        for (uint32_t i = 0; i < slotCount; ++i)
        {
            if (m_nodes[i] != nullptr && !m_nodes[i]->isInUse())
            {
                m_nodes[i]->setInUse(true);
                return i;
            }
        }
        ZListViewNode* node = new (MemoryId::ID_GFX) ZListViewNode();
        if (node == nullptr)
            return kInvalidId;
        node->setInUse(true);
        for (uint32_t i = 0; i < slotCount; ++i)
        {
            if (m_nodes[i] == nullptr)
            {
                m_nodes[i] = node;
                return i;
            }
        }
        if (!m_nodes.push_back(node))
        {
            delete node;
            return kInvalidId;
        }
        return slotCount;
    }

    void GFX_ZlistManager::releaseZlistID(uint32_t id)
    {
        if (id == kInvalidId || id >= m_nodes.size() || m_nodes[id] == nullptr)
            return;
        m_nodes[id]->reset();
        m_nodes[id]->setInUse(false);
    }

    void GFX_ZlistManager::resetAllZlists()
    {
        for (ZListViewNode* node : m_nodes)
        {
            if (node == nullptr)
                continue;
            node->reset();
            node->setInUse(false);
        }
    }

    void GFX_ZlistManager::destroyAllZlists()
    {
        for (ZListViewNode*& node : m_nodes)
        {
            delete node;
            node = nullptr;
        }
        m_nodes.clear();
    }
}
