#include "render/RenderPassContext.h"

#include "render/GFX_Zlist.h"

namespace TYG
{
    RenderPassContext::RenderPassContext(GFX_Zlist<GFXPrimitive>* zlist)
        : m_zlist(zlist), m_endZListIdx(zlist != nullptr ? zlist->getNumberEntry() : 0)
    {
    }

    uint32_t RenderPassContext::needRenderPass(GFX_ZLIST_PASS_TYPE pass) const
    {
        if (m_zlist == nullptr)
            return 0;
        return m_zlist->getPassFlag() & buildPassFilterFlag(pass);
    }

    const ZList_Node<GFXPrimitive>& RenderPassContext::getNode(uint32_t index) const
    {
        return m_zlist->getNodeAt(index);
    }
}
