#include "frieze/Frise.h"

#include "core/math/ColorInteger.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/config/FriseTextureConfig.h"
#include "frieze/fluid/DataFluid.h"
#include "frieze/fluid/EdgeFluid.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr float kChainTolerance = 1e-5f;

        bool isSamePoint(const Vec2d& a, const Vec2d& b)
        {
            return std::fabs(a.x() - b.x()) <= kChainTolerance && std::fabs(a.y() - b.y()) <= kChainTolerance;
        }
    }

    void Frise::setFluidEdgeColors(const FriseTextureConfig& texture, vector<EdgeFluid, MemoryId::ID_VECTOR>& fluids) const
    {
        const uint64_t count = fluids.size();
        if (count == 0)
            return;
        ColorInteger bodyUp;
        ColorInteger bodyDown;
        ColorInteger endUp;
        ColorInteger endDown;
        // Forced: an open chain fades at its ends even on a looping frieze.
        getCapColors(texture, true, bodyUp, bodyDown, endUp, endDown);

        const FriseConfig* config = getConfig();
        uint32_t layerCount = 0;
        if (config != nullptr)
        {
            layerCount = config->fluid.levelCount;
            if (layerCount > config->fluid.layers.size())
                layerCount = static_cast<uint32_t>(config->fluid.layers.size());
            if (layerCount > EdgeFluid::kColorCount / 4)
                layerCount = EdgeFluid::kColorCount / 4;
        }

        for (uint64_t i = 0; i < count; ++i)
        {
            EdgeFluid& fluid = fluids[i];
            EdgeFluid& previous = fluids[i == 0 ? count - 1 : i - 1];
            if (!fluid.hasValidShape() || !previous.hasValidShape())
                continue;
            const bool startsChain = !isSamePoint(fluid.m_points[0], previous.m_points[2]);
            fluid.m_colors[0] = startsChain ? endDown : bodyDown;
            fluid.m_colors[1] = startsChain ? endUp : bodyUp;
            for (uint32_t j = 1; j < layerCount; ++j)
            {
                const ColorInteger layerColor(config->fluid.layers[j].color);
                for (uint32_t corner = 0; corner < 4; ++corner)
                    fluid.m_colors[4 * j + corner] = layerColor;
            }
            // The previous quad's end matches this start: faded at a chain's start, plain inside.
            previous.m_colors[2] = fluid.m_colors[0];
            previous.m_colors[3] = fluid.m_colors[1];
        }
        // A quad followed by another chain's start stands alone: it fades at its start only.
        for (uint64_t i = 0; i < count; ++i)
        {
            EdgeFluid& fluid = fluids[i];
            if (!fluid.hasValidShape())
                continue;
            if (fluid.m_colors[0] == endDown && fluid.m_colors[2] == endDown)
            {
                fluid.m_colors[2] = bodyDown;
                fluid.m_colors[3] = bodyUp;
            }
        }
    }

    void Frise::initFluidMaterials()
    {
        if (m_meshFluidData == nullptr)
            return;
        DataFluid& data = m_meshFluidData->m_dataFluid;
        const FriseConfig* config = getConfig();
        const int32_t textureIndex = getDefaultTextureConfigIndex(config);
        // Without a drawable texture the fluids keep a default material rather than read past
        // the texture list.
        GFX_MATERIAL fallback;
        const GFX_MATERIAL& material =
            textureIndex >= 0 ? config->textureConfigs[static_cast<uint32_t>(textureIndex)].getGFXMaterial() : fallback;
        data.setFrise(this);
        vector<EdgeFluid, MemoryId::ID_VECTOR>& fluids = data.getEdgeFluid();
        for (uint64_t i = 0; i < fluids.size(); ++i)
        {
            fluids[i].m_material = material;
            if (m_materialShaderOverride != nullptr)
                fluids[i].m_material.setShaderTemplate(m_materialShaderOverride);
        }
        data.linkLevels();
    }

    bool Frise::isEdgeDrawable(const edgeFrieze& edge) const
    {
        return !edge.isCollapsed() && !isEdgeVisualHole(edge);
    }

    int32_t Frise::getFirstDrawableEdge(const EdgeList& edges) const
    {
        if (m_buildState == nullptr)
            return -1;
        uint64_t count = m_buildState->edgeCount;
        if (count > edges.size())
            count = edges.size();
        for (uint64_t i = 0; i < count; ++i)
        {
            if (isEdgeDrawable(edges[i]))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    bool Frise::isPreviousEdgeDrawable(const EdgeList& edges, uint32_t index) const
    {
        uint64_t previous = 0;
        if (index > 0)
            previous = index - 1;
        else
        {
            if (!m_pointsList.isLooping() || m_buildState == nullptr || m_buildState->edgeCount == 0)
                return false;
            previous = m_buildState->edgeCount - 1;
        }
        return previous < edges.size() && isEdgeDrawable(edges[previous]);
    }

    Vec2d Frise::alignFluidStart(Vec2d* points, const Vec2d& direction)
    {
        points[0] = points[0] + direction * (points[1] - points[0]).dot(direction);
        return points[0];
    }

    Vec2d Frise::alignFluidStop(Vec2d* points, const Vec2d& direction)
    {
        points[2] = points[2] + direction * (points[3] - points[2]).dot(direction);
        return points[2];
    }
}
