#pragma once

#include <cstdint>

namespace TYG
{
    // Values the device adapter interprets; only the defaults are fixed here.
    using GFX_BLENDMODE = uint32_t;
    using GFX_ALPHAMASK = uint32_t;
    using GFX_CULLMODE = uint32_t;
    using GFX_FILLMODE = uint32_t;
    /// OpenGL comparison values: 512 never .. 519 always; any other value acts as always.
    using GFX_CMPFUNC = uint32_t;
    /// 1 keep, 2 zero, 3 replace, 4 increment, 5 decrement, 6 invert, 7 increment with wrap,
    /// 8 decrement with wrap; any other value acts as keep.
    using GFX_STENCILFUNC = uint32_t;

    /// The fixed-function state of a pass or a draw call. Every setter records its state group
    /// in the change mask, so that the device adapter sends only the groups that changed.
    class DrawCallStateCache
    {
    public:
        /// State groups: the bits of the change mask.
        enum : uint32_t
        {
            kGroupColorWrite = 0x01,
            kGroupBlend = 0x02,
            kGroupSeparateAlphaBlend = 0x04,
            kGroupAlphaTest = 0x08,
            kGroupDepth = 0x10,
            kGroupStencil = 0x20,
            kGroupCull = 0x40,
            kGroupFill = 0x80,
        };
        static constexpr uint8_t kColorBits = 0x7; // red, green, blue
        static constexpr uint8_t kAlphaBit = 0x8;

        /// Colour writes; depth test on, depth write off.
        DrawCallStateCache() = default;

        /// Red, green and blue together.
        DrawCallStateCache& setColorWrite(bool write)
        {
            m_colorMask = write ? static_cast<uint8_t>(m_colorMask | kColorBits) : static_cast<uint8_t>(m_colorMask & ~kColorBits);
            m_stateChange |= kGroupColorWrite;
            return *this;
        }
        DrawCallStateCache& setAlphaWrite(bool write)
        {
            m_colorMask = write ? static_cast<uint8_t>(m_colorMask | kAlphaBit) : static_cast<uint8_t>(m_colorMask & ~kAlphaBit);
            m_stateChange |= kGroupColorWrite;
            return *this;
        }
        DrawCallStateCache& setAlphaBlend(GFX_BLENDMODE mode) { return set(m_alphaBlend, mode, kGroupBlend); }
        DrawCallStateCache& setSeparateAlphaBlend(GFX_ALPHAMASK mode) { return set(m_separateAlphaBlend, mode, kGroupSeparateAlphaBlend); }
        DrawCallStateCache& setAlphaTest(bool test) { return set(m_alphaTest, test, kGroupAlphaTest); }
        DrawCallStateCache& setAlphaRef(uint8_t ref) { return set(m_alphaRef, ref, kGroupAlphaTest); }
        DrawCallStateCache& setDepthTest(bool test) { return set(m_depthTest, test, kGroupDepth); }
        DrawCallStateCache& setDepthWrite(bool write) { return set(m_depthWrite, write, kGroupDepth); }
        DrawCallStateCache& setDepthFunc(GFX_CMPFUNC func) { return set(m_depthFunc, func, kGroupDepth); }
        DrawCallStateCache& setDepthBias(float bias) { return set(m_depthBias, bias, kGroupDepth); }
        DrawCallStateCache& setStencilTest(bool test) { return set(m_stencilTest, test, kGroupStencil); }
        DrawCallStateCache& setStencilFunc(GFX_CMPFUNC func) { return set(m_stencilFunc, func, kGroupStencil); }
        DrawCallStateCache& setStencilZPass(GFX_STENCILFUNC op) { return set(m_stencilZPass, op, kGroupStencil); }
        DrawCallStateCache& setStencilZFail(GFX_STENCILFUNC op) { return set(m_stencilZFail, op, kGroupStencil); }
        DrawCallStateCache& setStencilFail(GFX_STENCILFUNC op) { return set(m_stencilFail, op, kGroupStencil); }
        DrawCallStateCache& setStencilRef(uint8_t ref) { return set(m_stencilRef, ref, kGroupStencil); }
        DrawCallStateCache& setStencilPreMask(uint8_t mask) { return set(m_stencilPreMask, mask, kGroupStencil); }
        DrawCallStateCache& setStencilWriteMask(uint8_t mask) { return set(m_stencilWriteMask, mask, kGroupStencil); }
        DrawCallStateCache& setCullMode(GFX_CULLMODE mode) { return set(m_cullMode, mode, kGroupCull); }
        DrawCallStateCache& setFillMode(GFX_FILLMODE mode) { return set(m_fillMode, mode, kGroupFill); }

        /// Bits 0-2 red, green, blue; bit 3 alpha.
        uint8_t getColorMask() const { return m_colorMask; }
        bool getAlphaWrite() const { return (m_colorMask & kAlphaBit) != 0; }
        GFX_BLENDMODE getAlphaBlend() const { return m_alphaBlend; }
        GFX_ALPHAMASK getSeparateAlphaBlend() const { return m_separateAlphaBlend; }
        bool getAlphaTest() const { return m_alphaTest; }
        uint8_t getAlphaRef() const { return m_alphaRef; }
        bool getDepthTest() const { return m_depthTest; }
        bool getDepthWrite() const { return m_depthWrite; }
        GFX_CMPFUNC getDepthFunc() const { return m_depthFunc; }
        float getDepthBias() const { return m_depthBias; }
        bool getStencilTest() const { return m_stencilTest; }
        GFX_CMPFUNC getStencilFunc() const { return m_stencilFunc; }
        GFX_STENCILFUNC getStencilZPass() const { return m_stencilZPass; }
        GFX_STENCILFUNC getStencilZFail() const { return m_stencilZFail; }
        GFX_STENCILFUNC getStencilFail() const { return m_stencilFail; }
        uint8_t getStencilRef() const { return m_stencilRef; }
        uint8_t getStencilPreMask() const { return m_stencilPreMask; }
        uint8_t getStencilWriteMask() const { return m_stencilWriteMask; }
        GFX_CULLMODE getCullMode() const { return m_cullMode; }
        GFX_FILLMODE getFillMode() const { return m_fillMode; }

        /// The groups set since the last clearStateChange.
        uint32_t getStateChange() const { return m_stateChange; }
        /// The groups the device adapter has to put back after a draw call; it owns the meaning.
        uint32_t getRestoreMask() const { return m_restoreMask; }
        void setRestoreMask(uint32_t mask) { m_restoreMask = mask; }
        /// Both masks to 0; the values stay.
        void clearStateChange()
        {
            m_stateChange = 0;
            m_restoreMask = 0;
        }

    private:
        template <class T, class V>
        DrawCallStateCache& set(T& field, V value, uint32_t group)
        {
            field = static_cast<T>(value);
            m_stateChange |= group;
            return *this;
        }

        uint8_t m_colorMask = kColorBits;
        GFX_BLENDMODE m_alphaBlend = 2;
        GFX_ALPHAMASK m_separateAlphaBlend = 0;
        bool m_alphaTest = false;
        uint8_t m_alphaRef = 1;
        bool m_depthTest = true;
        bool m_depthWrite = false;
        GFX_CMPFUNC m_depthFunc = 515; // less or equal
        float m_depthBias = 0.0f;
        bool m_stencilTest = false;
        GFX_CMPFUNC m_stencilFunc = 512; // never
        GFX_STENCILFUNC m_stencilZPass = 1; // keep
        GFX_STENCILFUNC m_stencilZFail = 1;
        GFX_STENCILFUNC m_stencilFail = 1;
        uint8_t m_stencilRef = 0;
        uint8_t m_stencilPreMask = 0;
        uint8_t m_stencilWriteMask = 0;
        GFX_CULLMODE m_cullMode = 0;
        GFX_FILLMODE m_fillMode = 0;
        uint32_t m_stateChange = 0;
        uint32_t m_restoreMask = 0;
    };
}
