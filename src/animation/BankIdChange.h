#pragma once

#include "animation/IdRedirect.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// A named list of bank id redirects: swaps patch banks at run time.
    class BankIdChange
    {
    public:
        using RedirectList = vector<IdRedirect, MemoryId::ID_VECTOR>;

        const StringID& getName() const { return m_name; }
        void setName(const StringID& name) { m_name = name; }
        RedirectList& getRedirects() { return m_redirects; }
        const RedirectList& getRedirects() const { return m_redirects; }
        /// The first redirect; one whose two ids are invalid when there is none.
        const IdRedirect& getFirstIdRedirect() const;

        /// from -> to for every redirect in order; a repeated from keeps the last to.
        void buildRedirectMap();
        /// Releases the map's storage.
        void freeRedirectMap();
        /// Replaces id by its redirect; false, id unchanged, when the map does not know it.
        bool redirect(StringID& id) const;

        /// name, redirects.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        StringID m_name;
        RedirectList m_redirects;
        KeyArray<uint32_t> m_redirectMap; // run time only
    };
}
