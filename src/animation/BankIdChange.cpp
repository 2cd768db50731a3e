#include "animation/BankIdChange.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    const IdRedirect& BankIdChange::getFirstIdRedirect() const
    {
        static const IdRedirect s_none;
        return m_redirects.size() > 0 ? m_redirects[0] : s_none;
    }

    void BankIdChange::buildRedirectMap()
    {
        m_redirectMap.clear();
        for (const IdRedirect& r : m_redirects)
            m_redirectMap.set(r.from.GetValue(), r.to.GetValue());
    }

    void BankIdChange::freeRedirectMap() { m_redirectMap = KeyArray<uint32_t>(); }

    bool BankIdChange::redirect(StringID& id) const
    {
        const int32_t index = m_redirectMap.find(id.GetValue());
        if (index < 0)
            return false;
        id = StringID(m_redirectMap.getAt(static_cast<uint32_t>(index)));
        return true;
    }

    void BankIdChange::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, m_name);
        serializer->Serialize(nullptr, m_redirects, flags);
        serializer->CloseObjectGroup<BankIdChange>();
    }
}
