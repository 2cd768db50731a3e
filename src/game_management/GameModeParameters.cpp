#include "game_management/GameModeParameters.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void DefaultCSharpClass_GameModeParameters::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(GameModeParameters::GetClassNameStatic());
        GameModeParameters::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(GameModeParameters::GetClassNameStatic());
    }
}
