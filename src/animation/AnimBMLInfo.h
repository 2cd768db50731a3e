#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"

#include <cstdint>
#include <cstring>

namespace TYG
{
    struct AnimTrackBML;

    /// The template switch in force for one sub-animation of a frame.
    struct AnimBMLInfo
    {
        const AnimTrackBML* bml = nullptr;
        /// One byte per template reference of bml, nonzero = used; empty = all are used.
        SafeArray<uint8_t, 8, MemoryId::ID_SAFE_ARRAY> usedTemplates;

        bool operator==(const AnimBMLInfo& other) const
        {
            if (bml != other.bml || usedTemplates.size() != other.usedTemplates.size())
                return false;
            return usedTemplates.empty() ||
                   std::memcmp(usedTemplates.data(), other.usedTemplates.data(), usedTemplates.size()) == 0;
        }
        bool operator!=(const AnimBMLInfo& other) const { return !(*this == other); }
    };

    using AnimBMLInfoList = vector<AnimBMLInfo, MemoryId::ID_VECTOR>;

    /// Same length and equal entry by entry.
    inline bool equalBMLInfoLists(const AnimBMLInfoList& a, const AnimBMLInfoList& b)
    {
        if (a.size() != b.size())
            return false;
        for (uint32_t i = 0; i < a.size(); ++i)
        {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
}
