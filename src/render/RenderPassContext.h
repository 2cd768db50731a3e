#pragma once

#include "core/math/Color.h"
#include "core/math/GFX_Vector4.h"
#include "render/DrawCallStateCache.h"
#include "render/ZListTypes.h"

#include <cstdint>

namespace TYG
{
    template <class T>
    class GFX_Zlist;
    template <class T>
    struct ZList_Node;

    /// One walk over one Z-list with one pass type: the range walked, the pass and its filter,
    /// the clear and resolve requests, and the state the pass starts from. A plain value: copies
    /// are member-wise and allocate nothing.
    class RenderPassContext
    {
    public:
        /// Walks nothing.
        RenderPassContext() = default;
        /// Walks the list's entries as they are now (null walks nothing); the regular pass.
        explicit RenderPassContext(GFX_Zlist<GFXPrimitive>* zlist);

        /// Width, height, 0, 0.
        RenderPassContext& setRenderTargetSize(const GFX_Vector4& size)
        {
            m_renderTargetSize = size;
            return *this;
        }
        const GFX_Vector4& getRenderTargetSize() const { return m_renderTargetSize; }
        RenderPassContext& setClearColor(const Color& color)
        {
            m_clearColor = color;
            return *this;
        }
        const Color& getClearColor() const { return m_clearColor; }

        GFX_Zlist<GFXPrimitive>* getZList() const { return m_zlist; }
        GFX_ZLIST_PASS_TYPE getPass() const { return m_pass; }
        /// Also sets the pass filter flag to the pass's own.
        RenderPassContext& setPassType(GFX_ZLIST_PASS_TYPE pass)
        {
            m_pass = pass;
            m_passFilterFlag = buildPassFilterFlag(pass);
            return *this;
        }
        /// The entries drawn are those sharing a bit with it.
        RenderPassContext& setPassFilterFlag(uint32_t flags)
        {
            m_passFilterFlag = flags;
            return *this;
        }
        uint32_t getPassFilterFlag() const { return m_passFilterFlag; }

        uint32_t getBeginZListIdx() const { return m_beginZListIdx; }
        uint32_t getCurrentZListIdx() const { return m_currentZListIdx; }
        RenderPassContext& setCurrentZListIdx(uint32_t index)
        {
            m_currentZListIdx = index;
            return *this;
        }
        /// One past the last entry walked; fixed when the context was built.
        uint32_t getEndZListIdx() const { return m_endZListIdx; }

        RenderPassContext& setClear(bool clear)
        {
            m_clear = clear;
            return *this;
        }
        bool getClear() const { return m_clear; }
        RenderPassContext& setClearZStencil(bool clear)
        {
            m_clearZStencil = clear;
            return *this;
        }
        bool getClearZStencil() const { return m_clearZStencil; }
        /// Walk from the nearest entry to the farthest.
        RenderPassContext& setReverseOrder(bool reverse)
        {
            m_reverseOrder = reverse;
            return *this;
        }
        bool getReverseOrder() const { return m_reverseOrder; }
        RenderPassContext& setResolveTarget(bool resolve)
        {
            m_resolveTarget = resolve;
            return *this;
        }
        bool getResolveTarget() const { return m_resolveTarget; }
        /// Entries at or beyond this depth are not drawn.
        RenderPassContext& setFarPlaneDist(float dist)
        {
            m_farPlaneDist = dist;
            return *this;
        }
        float getFarPlaneDist() const { return m_farPlaneDist; }

        DrawCallStateCache& getStateCache() { return m_stateCache; }
        const DrawCallStateCache& getStateCache() const { return m_stateCache; }

        /// Non-zero when the list holds an entry flagged for the pass; 0 without a list.
        uint32_t needRenderPass(GFX_ZLIST_PASS_TYPE pass) const;
        /// The list's entry at the index; the context must have a list.
        const ZList_Node<GFXPrimitive>& getNode(uint32_t index) const;

    private:
        GFX_Vector4 m_renderTargetSize;
        Color m_clearColor = Color(0.0f, 0.0f, 0.0f, 1.0f); // alpha 0, blue 1
        GFX_Zlist<GFXPrimitive>* m_zlist = nullptr; // not owned
        GFX_ZLIST_PASS_TYPE m_pass = GFX_ZLIST_PASS_REGULAR;
        uint32_t m_passFilterFlag = PassFilterFlag<GFX_ZLIST_PASS_REGULAR>;
        uint32_t m_beginZListIdx = 0;
        uint32_t m_currentZListIdx = 0;
        uint32_t m_endZListIdx = 0;
        bool m_clear = false;
        bool m_clearZStencil = false;
        bool m_reverseOrder = false;
        bool m_resolveTarget = false;
        float m_farPlaneDist = -10000.0f;
        DrawCallStateCache m_stateCache;
    };
}
