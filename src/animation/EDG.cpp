#include "animation/EDG.h"

namespace TYG
{
    EDG* EDG::getSingleton()
    {
        // A function-local object: made on first use, released at exit, never leaked.
        static EDG s_runtime;
        return &s_runtime;
    }
}
