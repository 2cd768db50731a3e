#pragma once

#include <cstdint>

#include "core/math/Color.h"

namespace TYG
{
    /// One packed colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31,
    /// the layout Color::getAsU32 produces.
    class ColorInteger
    {
    public:
        constexpr ColorInteger() = default;
        constexpr explicit ColorInteger(uint32_t packed) : m_value(packed) {}
        explicit ColorInteger(const Color& c) : m_value(c.getAsU32()) {}

        uint32_t getAsU32() const { return m_value; }
        void setFromU32(uint32_t packed) { m_value = packed; }
        float getRed() const { return Color::getRedFromU32(m_value); }
        float getGreen() const { return Color::getGreenFromU32(m_value); }
        float getBlue() const { return Color::getBlueFromU32(m_value); }
        float getAlpha() const { return Color::getAlphaFromU32(m_value); }
        /// The top byte of the packed colour.
        uint8_t getU8Alpha() const { return static_cast<uint8_t>(m_value >> 24); }
        Color toColor() const { return Color(m_value); }
        bool operator==(const ColorInteger& c) const { return m_value == c.m_value; }

    private:
        uint32_t m_value = 0;
    };
}
