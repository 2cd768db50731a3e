#include "physics/PolyLineEdge.h"

#include "core/math/Vec3d.h"
#include "core/serialize/CSerializerObject.h"
#include "physics/GameMaterialManager.h"

namespace TYG
{
    namespace
    {
        constexpr float kZeroDirection = 1e-5f;
    }

    void PolyLineEdge::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeVec2d(nullptr, m_pos);
        serializer->serializeF32(nullptr, m_scale);
        serializer->serializeBool(nullptr, m_friezeFlag);
        int32_t mode = static_cast<int32_t>(m_friezeMode);
        serializer->serializeEnumBegin(nullptr, mode);
        if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
        {
            for (uint32_t value = eFriezeModeNone; value <= eFriezeModeHole; ++value)
                serializer->serializeEnumValue(value, "");
        }
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_friezeMode = static_cast<FriezeMode>(mode & eFriezeModeHole); // two bits, whatever the data says
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->serializeVec2d(nullptr, m_vector);
            serializer->serializeVec2d(nullptr, m_direction);
            serializer->serializeF32(nullptr, m_length);
            uint32_t material = m_gameMaterial.GetValue();
            serializer->serializeU32(nullptr, material);
            if (serializer->isReading())
                setGameMaterial(StringID(material));
            serializer->closeFlagBlock();
        }
        serializer->CloseObjectGroup<PolyLineEdge>();
    }

    bool PolyLineEdge::getNormal(Vec3d& out) const
    {
        if (f32_Abs(m_direction.x()) <= kZeroDirection && f32_Abs(m_direction.y()) <= kZeroDirection)
            return false;
        out = Vec3d(-m_direction.y(), m_direction.x(), 0.0f);
        return true;
    }

    const GameMaterial_Template* PolyLineEdge::getGameMaterialTemplate() const
    {
        if (m_gameMaterialTemplate == nullptr)
        {
            if (const GameMaterialManager* manager = GameMaterialManager::getptr())
                m_gameMaterialTemplate = manager->getGameMaterial(m_gameMaterial);
        }
        return m_gameMaterialTemplate;
    }
}
