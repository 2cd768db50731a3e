#pragma once

#include "core/localisation/LocalisationId.h"
#include "core/object/Fwd.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// A label in data: a literal text, or a localised one by id.
    class SmartLocId
    {
    public:
        SmartLocId() = default;

        /// The literal text when useText is set or the id is invalid; else the id's text in
        /// the current language (a placeholder when there is no localisation manager).
        String8 getText(BaseObject* object = nullptr) const;

        /// One unnamed object group: text, locId, useText.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        String8 text;
        LocalisationId locId;
        bool useText = false;
    };
}
