#include "frieze/fluid/DataFluid.h"

#include "core/serialize/CSerializerObject.h"
#include "frieze/Frise.h"
#include "frieze/config/FluidFriseLayer.h"
#include "frieze/fluid/EdgeFluid.h"
#include "frieze/fluid/EdgeFluidLevel.h"
#include "frieze/fluid/FluidShaper.h"
#include "frieze/fluid/FullFluidToDraw.h"
#include "world/Actor.h"

namespace TYG
{
    DataFluid::DataFluid() = default;

    void DataFluid::setFrise(const Frise* frise)
    {
        if (frise != nullptr)
            m_frise = frise->getRef();
    }

    Frise* DataFluid::getFrise() const
    {
        BaseObject* object = m_frise.getObject();
        return object != nullptr ? object->DynamicCast<Frise>(Frise::GetClassCRCStatic()) : nullptr;
    }

    DataFluid::~DataFluid()
    {
        // A vector placed in a load-in-place block never destroys its elements, yet an edge
        // fluid grows height tables of its own and registers its material: clear() destroys them.
        clearContent();
    }

    void DataFluid::clearContent()
    {
        m_edgeFluidLevels.clear();
        m_edgeFluids.clear();
        m_layers.clear();
        m_isCushion = false;
        m_weightMultiplier = 1.0f;
    }

    void DataFluid::setLayers(const vector<FluidFriseLayer, MemoryId::ID_VECTOR>& layers) { m_layers = layers; }

    Pickable* DataFluid::getFxActor() const { return m_fxActor; }

    bool DataFluid::linkLevels()
    {
        for (EdgeFluidLevel& level : m_edgeFluidLevels)
        {
            if (level.m_edgeFluidIndex >= m_edgeFluids.size())
            {
                for (EdgeFluidLevel& unlinked : m_edgeFluidLevels)
                    unlinked.m_edgeFluid = nullptr;
                return false;
            }
            level.m_edgeFluid = &m_edgeFluids[level.m_edgeFluidIndex];
        }
        return true;
    }

    void DataFluid::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->Serialize(nullptr, m_edgeFluids, flags);
            serializer->Serialize(nullptr, m_edgeFluidLevels, flags);
            serializer->serializeBool(nullptr, m_isCushion);
            serializer->serializeF32(nullptr, m_weightMultiplier);
            serializer->Serialize(nullptr, m_layers, flags);
            if (serializer->isReading())
            {
                // Cooked data from outside: a refused read leaves no level pointing anywhere.
                if (serializer->hasError() || !linkLevels())
                {
                    serializer->setError();
                    clearContent();
                }
            }
        }
        serializer->closeFlagBlock();
        serializer->CloseObjectGroup();
    }
}
