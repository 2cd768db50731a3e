#pragma once

#include "core/containers/Fwd.h"

namespace TYG
{
    template <class First, class Second>
    struct pair
    {
        First first;
        Second second;

        pair() : first(), second() {}
        pair(const First& a, const Second& b) : first(a), second(b) {}
        template <class OtherFirst, class OtherSecond>
        pair(const pair<OtherFirst, OtherSecond>& other) : first(other.first), second(other.second)
        {
        }
    };

    template <class First, class Second>
    pair<First, Second> make_pair(const First& a, const Second& b)
    {
        return pair<First, Second>(a, b);
    }
}
