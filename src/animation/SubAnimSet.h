#pragma once

#include "animation/SubAnimSet_Template.h"

namespace TYG
{
    /// The sub-animations one animation component plays. Least form: its template and the
    /// bank changes asked of it.
    class SubAnimSet
    {
    public:
        /// May be null; not owned.
        const SubAnimSet_Template* getTemplate() const { return m_template; }
        void setTemplate(const SubAnimSet_Template* subAnimTemplate) { m_template = subAnimTemplate; }

        /// Empties the pending changes; the bank-changed flag stays as it is.
        void clearBankIdChange() { m_pendingBankChanges.clear(); }
        /// Queues the template's bank change of that id; ignored when the template has none.
        void addBankIdChange(const StringID& id)
        {
            const int32_t index = m_template != nullptr ? m_template->findBankChange(id)
                                                        : SubAnimSet_Template::kNoBankChange;
            if (index == SubAnimSet_Template::kNoBankChange)
                return;
            m_pendingBankChanges.push_back(static_cast<uint32_t>(index));
            m_bankChanged = true;
        }
        bool bankChanged() const { return m_bankChanged; }
        /// Indices into the template's bank changes, in request order.
        const vector<uint32_t, MemoryId::ID_VECTOR>& getPendingBankChanges() const { return m_pendingBankChanges; }

    private:
        const SubAnimSet_Template* m_template = nullptr;
        vector<uint32_t, MemoryId::ID_VECTOR> m_pendingBankChanges;
        bool m_bankChanged = false;
    };
}
