#pragma once

#include "core/object/IRTTIObject.h"

namespace TYG
{
    /// Base of the parameters a game screen is created with; the game's screens define the
    /// concrete classes. Never created from data.
    class GSInitializationParameters : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(GSInitializationParameters, IRTTIObject)

    public:
        GSInitializationParameters() = default;
        ~GSInitializationParameters() override = default;

        /// A new heap copy of the concrete parameters (the game allocates it with memory id 18);
        /// the screen it is handed to owns it.
        virtual GSInitializationParameters* clone() const = 0;
    };
}
