#include "frieze/fluid/EdgeFluidLevel.h"

#include "core/debug/Assert.h"
#include "core/serialize/CSerializerObject.h"
#include "frieze/config/FluidFriseLayer.h"
#include "frieze/fluid/EdgeFluid.h"

namespace TYG
{
    EdgeFluidLevel::EdgeFluidLevel() { m_transform.setIdentity(); }

    EdgeFluidLevel::EdgeFluidLevel(const EdgeFluidLevel& other) = default;
    EdgeFluidLevel& EdgeFluidLevel::operator=(const EdgeFluidLevel& other) = default;
    EdgeFluidLevel::~EdgeFluidLevel()
    {
        // Layers placed in a load-in-place block are not destroyed by their vector; their
        // paths hold references of their own.
        m_layers.clear();
    }

    void EdgeFluidLevel::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeU32(nullptr, m_edgeFluidIndex);
        serializer->SerializeObject(nullptr, m_levelData, flags);
        serializer->SerializeObject(nullptr, m_transform, flags);
        serializer->serializeF32(nullptr, m_scaleY);
        serializer->Serialize(nullptr, m_layers, flags);
        serializer->CloseObjectGroup();
    }

    float EdgeFluidLevel::getDepth() const
    {
        TYG_ASSERT(m_edgeFluid != nullptr, "fluid level without its edge fluid");
        const float depth = m_edgeFluid != nullptr ? m_edgeFluid->m_depth : 0.0f;
        if (m_levelData.m_side != 0)
            return depth + m_levelData.m_offset;
        const float shiftZ = m_edgeFluid != nullptr ? m_edgeFluid->getShift(m_levelData.m_offset).z() : 0.0f;
        return depth + shiftZ;
    }

    float EdgeFluidLevel::getTrueDepth() const
    {
        if (m_levelData.m_side == 0)
            return getDepth();
        TYG_ASSERT(m_edgeFluid != nullptr, "fluid level without its edge fluid");
        const float depth = m_edgeFluid != nullptr ? m_edgeFluid->m_depth : 0.0f;
        const float thickness = m_edgeFluid != nullptr ? m_edgeFluid->m_thickness : 0.0f;
        return depth + m_levelData.m_depthOffset + m_levelData.m_offset * m_levelData.m_sideWidth * thickness;
    }
}
