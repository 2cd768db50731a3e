#include "render/GFXMaterialTexturePathSet.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void GFXMaterialTexturePathSet::Serialize(CSerializerObject* serializer, uint32_t)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        for (Path& path : m_paths)
            serializer->serializePath(nullptr, path);
        serializer->CloseObjectGroup<GFXMaterialTexturePathSet>();
    }
}
