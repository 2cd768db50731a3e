#include "core/object/IRTTIObject.h"

#include <strings.h>

namespace TYG
{
    namespace RTTIDetail
    {
        // Out of line so that the class header does not pull in the C string headers.
        bool classNameEqualsNoCase(const char* className, const char* text)
        {
            return text != nullptr && ::strcasecmp(className, text) == 0;
        }
    }
}
