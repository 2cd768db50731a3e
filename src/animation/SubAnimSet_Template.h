#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// The data a sub-animation set is built from. Least form: the ids of its bank changes.
    class SubAnimSet_Template
    {
    public:
        static constexpr int32_t kNoBankChange = -1;

        void addBankChange(const StringID& id) { m_bankChanges.push_back(id); }
        /// Index of the bank change with that id; kNoBankChange when none.
        int32_t findBankChange(const StringID& id) const
        {
            for (uint32_t i = 0; i < m_bankChanges.size(); ++i)
            {
                if (m_bankChanges[i] == id)
                    return static_cast<int32_t>(i);
            }
            return kNoBankChange;
        }

    private:
        vector<StringID, MemoryId::ID_VECTOR> m_bankChanges; // data order
    };
}
