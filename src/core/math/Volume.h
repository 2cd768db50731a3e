#pragma once

namespace TYG
{
    /// A sound volume as data gives it: one number, kept and stored unchanged.
    class Volume
    {
    public:
        constexpr Volume() : m_value(0.0f) {}
        constexpr explicit Volume(float value) : m_value(value) {}

        constexpr float getValue() const { return m_value; }
        constexpr void setValue(float value) { m_value = value; }

        constexpr bool operator==(const Volume& other) const { return m_value == other.m_value; }
        constexpr bool operator!=(const Volume& other) const { return m_value != other.m_value; }

    private:
        float m_value;
    };
}
