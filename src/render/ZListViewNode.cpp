#include "render/ZListViewNode.h"

namespace TYG
{
    void ZListViewNode::reset()
    {
        m_regular.reset();
        m_3d.reset();
        m_afx.reset();
        for (GFX_Zlist<GFXPrimitive>& layer : m_2d)
            layer.reset();
        m_screenshot.reset();
        m_renderParam.reset();
        m_renderInTexture.reset();
        m_mask.reset();
    }
}
