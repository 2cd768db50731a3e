#pragma once

#include "render/GFX_Zlist.h"
#include "render/ZListTypes.h"

#include <cstdint>

namespace TYG
{
    /// One view's lists for the current frame: one list per kind, and 32 layer lists for 2D.
    class ZListViewNode
    {
    public:
        static constexpr uint32_t k2DLayerCount = 32;

        /// The list of a kind; ZLIST_2D has layers instead (get2DList).
        template <ZLIST_TYPE Type>
        GFX_Zlist<typename ZListTypeInfo<Type>::PrimType>& getList()
        {
            static_assert(Type != ZLIST_2D, "the 2D list has layers: use get2DList");
            if constexpr (Type == ZLIST_REGULAR)
                return m_regular;
            else if constexpr (Type == ZLIST_3D)
                return m_3d;
            else if constexpr (Type == ZLIST_AFX)
                return m_afx;
            else if constexpr (Type == ZLIST_SCREENSHOT)
                return m_screenshot;
            else if constexpr (Type == ZLIST_RENDER_PARAM)
                return m_renderParam;
            else if constexpr (Type == ZLIST_RENDER_IN_TEXTURE)
                return m_renderInTexture;
            else
            {
                static_assert(Type == ZLIST_MASK, "no list of that kind");
                return m_mask;
            }
        }
        /// layer 0..31.
        GFX_Zlist<GFXPrimitive>& get2DList(uint32_t layer) { return m_2d[layer]; }

        /// Empties every list; the in-use flag is left as it is.
        void reset();

        /// Handed to a view for the current frame.
        bool isInUse() const { return m_inUse; }
        void setInUse(bool inUse) { m_inUse = inUse; }

    private:
        bool m_inUse = false;
        GFX_Zlist<GFXPrimitive> m_regular;
        GFX_Zlist<GFXPrimitive> m_3d;
        GFX_Zlist<AFXPostProcess> m_afx;
        GFX_Zlist<GFXPrimitive> m_2d[k2DLayerCount];
        GFX_Zlist<GFXPrimitive> m_screenshot;
        GFX_Zlist<GFX_RenderParam> m_renderParam;
        GFX_Zlist<GFXPrimitive> m_renderInTexture;
        GFX_Zlist<GFXPrimitive> m_mask;
    };
}
