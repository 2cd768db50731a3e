#pragma once

#include "core/localisation/LocalisationId.h"
#include "core/object/Fwd.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// A label in data: a literal text, or a localised one by id.
    class SmartLocId
    {
    public:
        SmartLocId() = default;
        SmartLocId(const SmartLocId&) = default;
        SmartLocId(SmartLocId&&) = default;
        SmartLocId& operator=(const SmartLocId&) = default;
        /// Copies, leaving the source as it was.
        SmartLocId& operator=(SmartLocId&& other) { return *this = static_cast<const SmartLocId&>(other); }

        /// The literal text when useText is set or the id is invalid; else the id's text in
        /// the current language (a placeholder when there is no localisation manager).
        String8 getText(BaseObject* object = nullptr) const;

        /// One unnamed object group: text, locId, useText.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        String8 text;
        LocalisationId locId;
        bool useText = false;
    };

    template <class T>
    struct name;

    /// A label has no type name in a describing pass.
    template <>
    struct name<SmartLocId>
    {
        static const char* getName() { return nullptr; }
    };

    /// A label field: a describing pass describes the body before declaring the field; other
    /// passes put the body in a group under the field name. The flags are not used.
    template <>
    void CSerializerObject::SerializeObject<SmartLocId>(const char* fieldName, SmartLocId& label, uint32_t flags);
}
