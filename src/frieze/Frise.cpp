#include "frieze/Frise.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "world/ActorsManager.h"

#include <type_traits>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kCheckpointWriteFlags = 0x08;
        // Flags of passes that leave the point list out (block 5).
        constexpr uint32_t kSkipPointsListFlags = 0x800u | 0x1000u;
    }

    Frise::Frise()
    {
        setObjectType(eFrise);
        m_cookedTransform.setIdentity();
        m_visualPolyline.setOwnerFrise(this);
    }

    Frise::~Frise()
    {
        releaseTemplate();
        deleteBuildState();
        deleteCollisionData();
        releaseRecord(m_meshBuildData, kBuildInBlock);
        // The meshes' graphics buffers go back through the adapter, late enough for frames in flight.
        releaseAnimMesh();
        releaseStaticMesh();
        releaseRecord(m_meshFluidData, kFluidInBlock);
        releaseOverlayMesh();
    }

    const FriseConfig* Frise::getConfig() const
    {
        TemplatePickable* config = getTemplate();
        return config != nullptr ? config->DynamicCast<FriseConfig>(FriseConfig::GetClassCRCStatic()) : nullptr;
    }

    TemplatePickable* Frise::requestTemplate(const Path& path)
    {
        Singletons* singletons = Singletons::get();
        TemplateDatabase* database = singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        if (database == nullptr)
            return nullptr;
        // Shared and read-only; the frieze keeps a plain pointer until releaseTemplate.
        return const_cast<FriseConfig*>(database->requestTemplate<FriseConfig>(path, getRef()));
    }

    void Frise::acquireTemplate() { setTemplate(requestTemplate(getTemplatePath())); }

    void* Frise::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, MemoryId::ID_FRIEZE);
    }

    void Frise::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Frise::operator delete(void* block) noexcept { Memory::free(block); }

    template <class T>
    void Frise::releaseRecord(T*& record, uint8_t inBlockBit)
    {
        if (record != nullptr)
        {
            // A record placed in a load-in-place block goes with the block.
            if (m_recordsInBlock & inBlockBit)
                record->~T();
            else
                delete record;
        }
        record = nullptr;
        m_recordsInBlock &= static_cast<uint8_t>(~inBlockBit);
    }

    void Frise::releaseCollisionData() { releaseRecord(m_collisionData, kCollisionInBlock); }

    void Frise::setMeshBuildData(MeshBuildData* data)
    {
        if (data == m_meshBuildData)
            return;
        releaseRecord(m_meshBuildData, kBuildInBlock);
        m_meshBuildData = data;
    }

    void Frise::setMeshStaticData(MeshStaticData* data)
    {
        if (data == m_meshStaticData)
            return;
        releaseRecord(m_meshStaticData, kStaticInBlock);
        m_meshStaticData = data;
    }

    void Frise::setMeshAnimData(MeshAnimData* data)
    {
        if (data == m_meshAnimData)
            return;
        releaseRecord(m_meshAnimData, kAnimInBlock);
        m_meshAnimData = data;
    }

    void Frise::setMeshOverlayData(MeshOverlayData* data)
    {
        if (data == m_meshOverlayData)
            return;
        releaseRecord(m_meshOverlayData, kOverlayInBlock);
        m_meshOverlayData = data;
    }

    void Frise::setMeshFluidData(MeshFluidData* data)
    {
        if (data == m_meshFluidData)
            return;
        releaseRecord(m_meshFluidData, kFluidInBlock);
        m_meshFluidData = data;
    }

    void Frise::setCollisionData(CollisionData* data)
    {
        if (data == m_collisionData)
            return;
        deleteCollisionData();
        m_collisionData = data;
    }

    vector<PolyLine*, MemoryId::ID_VECTOR>* Frise::getCollisionData_WorldSpace() const
    {
        return m_collisionData != nullptr ? &m_collisionData->m_worldPolylines : nullptr;
    }

    void Frise::dropCookedData()
    {
        deleteCollisionData();
        releaseStaticMesh();
        releaseAnimMesh();
        releaseOverlayMesh();
        releaseRecord(m_meshBuildData, kBuildInBlock);
        releaseRecord(m_meshFluidData, kFluidInBlock);
        m_visualPolyline.clear();
        m_visualPolyPointListLocal.clear();
        m_zExtentMin = 0.0f;
        m_zExtentMax = 0.0f;
        m_hasCookedBuild = false;
    }

    bool Frise::isCookedDataValid() const
    {
        if (m_meshBuildData != nullptr && !m_meshBuildData->hasValidIndices())
            return false;
        if (m_collisionData != nullptr)
        {
            // The frieze places world polyline i from local list i.
            const vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = m_collisionData->m_worldPolylines;
            if (polylines.size() != m_collisionData->m_localCollisionLists.size())
                return false;
            for (uint64_t i = 0; i < polylines.size(); ++i)
            {
                if (polylines[i] == nullptr)
                    return false;
            }
        }
        return true;
    }

    // One optional record: a "read" bool ahead of it when the serializer stores class ids,
    // else the group's presence. Reading an absent record deletes the one held.
    template <class T>
    void Frise::serializeCookedRecord(CSerializerObject* serializer, T*& record, uint8_t inBlockBit, uint32_t flags)
    {
        const bool hasReadFlag = (serializer->getProperties() & CSerializerObject::kPropClassIds) != 0;
        if (serializer->isDescribing())
        {
            T description;
            serializer->SerializeDescriptor(description, flags);
            return;
        }
        if (!serializer->isReading())
        {
            bool present = record != nullptr;
            if (hasReadFlag)
                serializer->serializeBool("read", present);
            if (present && serializer->openGroup(nullptr))
            {
                serializer->getMemCounter().incrMemory(static_cast<uint32_t>(sizeof(T)),
                                                       static_cast<uint32_t>(alignof(T)));
                record->Serialize(serializer, flags);
                serializer->closeGroup();
            }
            return;
        }
        bool present = true;
        if (hasReadFlag)
            serializer->serializeBool("read", present);
        if (!present || serializer->hasError() || !serializer->openGroup(nullptr))
        {
            if constexpr (std::is_same_v<T, CollisionData>)
                deleteCollisionData(); // its polylines first: the record does not own them
            else
                releaseRecord(record, inBlockBit);
            return;
        }
        if (record == nullptr)
        {
            SerializerAlocator& allocator = serializer->getAllocator();
            record = allocator.template allocObj<T>();
            if (record == nullptr)
            {
                serializer->setError();
                serializer->closeGroup();
                return;
            }
            if (allocator.isInBlock(record))
                m_recordsInBlock |= inBlockBit;
        }
        record->Serialize(serializer, flags);
        serializer->closeGroup();
    }

    void Frise::serializeEdgeZoneMode(CSerializerObject* serializer)
    {
        serializer->serializeEnumBegin(nullptr, m_edgeZoneMode);
        if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
        {
            // The automatic choice first, as tools list it.
            static constexpr uint32_t kModes[] = {4, 0, 1, 2, 3, 5};
            for (uint32_t mode : kModes)
                serializer->serializeEnumValue(mode, nullptr);
        }
        serializer->serializeEnumEnd();
    }

    void Frise::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(Pickable::GetClassNameStatic());
        Pickable::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(Pickable::GetClassNameStatic());

        if (serializer->isFlagged(flags, 0x0Cu))
        {
            serializer->serializeColor(nullptr, m_fadeTargetColor);
            serializer->serializeBool(nullptr, m_collisionDisabled);
        }
        serializer->closeFlagBlock();

        const bool cookedVisited = serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly);
        if (cookedVisited)
        {
            serializeCookedRecord(serializer, m_collisionData, kCollisionInBlock, flags);
            serializeCookedRecord(serializer, m_meshStaticData, kStaticInBlock, flags);
            serializeCookedRecord(serializer, m_meshAnimData, kAnimInBlock, flags);
            serializeCookedRecord(serializer, m_meshOverlayData, kOverlayInBlock, flags);
            m_visualPolyline.Serialize(serializer, flags);
            serializer->SerializeField(nullptr, m_visualPolyPointListLocal, flags);
            serializeCookedRecord(serializer, m_meshBuildData, kBuildInBlock, flags);
            serializeCookedRecord(serializer, m_meshFluidData, kFluidInBlock, flags);
            serializer->serializeF32(nullptr, m_zExtentMin);
            serializer->serializeF32(nullptr, m_zExtentMax);
        }
        serializer->closeFlagBlock();

        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            serializer->Serialize(nullptr, m_pointsList.getMutableEdgeData(), flags);
            bool looping = m_pointsList.isLooping();
            serializer->serializeBool(nullptr, looping);
            if (serializer->isReading())
                m_pointsList.setLooping(looping);
        }
        serializer->closeFlagBlock();

        if (serializer->isFlagged(flags, 0xF0u) && (flags & kSkipPointsListFlags) == 0)
            serializer->SerializeField(nullptr, m_pointsList, flags);
        serializer->closeFlagBlock();

        if (serializer->isFlagged(flags, 0xC0u))
        {
            Path templatePath = getTemplatePath();
            serializer->serializePath(nullptr, templatePath);
            if (serializer->isReading())
                setTemplatePath(templatePath);
            serializer->serializeU32(nullptr, m_capMode);
            serializer->serializeBool(nullptr, m_startCapAlternate);
            serializer->serializeBool(nullptr, m_endCapAlternate);
            serializer->serializeVec2d(nullptr, m_fillUvOrigin);
            serializer->serializeBool(nullptr, m_hasCookedBuild);
            serializer->SerializeField(nullptr, m_cookedTransform, flags);
            serializer->serializeF32(nullptr, m_cookedDepth);
        }
        serializer->closeFlagBlock();

        if (serializer->isFlagged(flags, 0xC3u))
        {
            if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
            {
                // Editing tools read these two colours and flags flat, ahead of the record.
                serializer->serializeColor(nullptr, m_gfxPrimitiveParamSerialized.m_colorFactor);
                serializer->serializeColor(nullptr, m_gfxPrimitiveParamSerialized.m_fogColor);
                serializer->serializeBool(nullptr, m_gfxPrimitiveParamSerialized.m_noFog);
                serializer->serializeBool(nullptr, m_gfxPrimitiveParamSerialized.m_useRenderInReflection);
            }
            serializer->closeFlagBlock();
        }
        serializer->closeFlagBlock();

        if (serializer->isFlagged(flags, 0xC3u))
        {
            serializer->SerializeField(nullptr, m_gfxPrimitiveParamSerialized, flags);
            serializer->serializeF32(nullptr, m_drawDepthOffset);
            serializer->serializeF32(nullptr, m_uvXOffset);
            serializer->serializeF32(nullptr, m_uvYOffset);
            serializer->serializeBool(nullptr, m_uvXFlip);
            serializer->serializeBool(nullptr, m_uvYFlip);
            serializer->serializeF32(nullptr, m_uvYScale);
            serializer->serializeVec2d(nullptr, m_fillUvOffset);
            serializer->serializeF32(nullptr, m_animGlobalSync);
            serializer->serializeU32(nullptr, m_uvAtlasIndex);
            serializer->serializeU32(nullptr, m_uvDataIndex);
            serializer->serializeF32(nullptr, m_buildSizeFactor);
            serializer->serializeBool(nullptr, m_movingCollision);
            serializer->serializeBool(nullptr, m_useDefaultPrimitiveParam);
            serializeEdgeZoneMode(serializer);
            serializer->serializePath(nullptr, m_materialShaderPath);
        }
        serializer->closeFlagBlock();

        // Every pass, a checkpoint included.
        serializer->serializeU32(nullptr, m_seed);
        serializer->Serialize(nullptr, m_meshElementChoices, flags);
        serializer->serializeF32(nullptr, m_animSpeedFactor);
        serializer->serializeF32(nullptr, m_animShaderParam);

        // Cooked data comes from outside: a frieze whose records fail is built from its points.
        if (serializer->isReading() && cookedVisited && (serializer->hasError() || !isCookedDataValid()))
            dropCookedData();
    }

    void Frise::storeSnapshot()
    {
        ActorsManager* manager = Singletons::get() != nullptr ? Singletons::get()->getActorsManager() : nullptr;
        ActorsManager::FriseDataContainer* container = manager != nullptr ? manager->getFriseDataContainer(this) : nullptr;
        if (container == nullptr || container->m_archive == nullptr)
            return;
        container->m_archive->rewindForWriting();
        CSerializerObjectBinary serializer;
        serializer.Init(container->m_archive, false);
        Serialize(&serializer, kCheckpointWriteFlags);
    }
}
