#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/object/ObjectRef.h"
#include "frieze/fluid/ActorInfo.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class CSerializerObject;
    class EdgeFluid;
    class EdgeFluidLevel;
    class Frise;
    struct FluidFriseLayer;
    class FluidShaper;
    class FullFluidToDraw;
    class Pickable;

    /// The built state of a fluid frieze: its surface quads, their drawn levels and the fluid
    /// layers, with the runtime state of the simulation and drawing.
    ///
    /// Not copyable: the levels point into this record's own edge fluids. The destructor
    /// releases everything, elements of vectors placed in a load-in-place block included, so
    /// its owner must run it even when the record itself lies in such a block.
    class DataFluid
    {
    public:
        DataFluid();
        ~DataFluid();
        DataFluid(const DataFluid&) = delete;
        DataFluid& operator=(const DataFluid&) = delete;

        /// Object group whose content (edge fluids, levels, cushion flag, weight multiplier,
        /// layers) moves only when the filter admits mask 0x400 for the flags. After a read the
        /// levels are linked to their edge fluids; a level whose index is out of range, or any
        /// error of the serializer, sets the error and leaves the content empty.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        vector<EdgeFluid, MemoryId::ID_VECTOR>& getEdgeFluid() { return m_edgeFluids; }
        const vector<EdgeFluid, MemoryId::ID_VECTOR>& getEdgeFluid() const { return m_edgeFluids; }
        vector<EdgeFluidLevel, MemoryId::ID_VECTOR>& getEdgeFluidLevels() { return m_edgeFluidLevels; }
        const vector<EdgeFluidLevel, MemoryId::ID_VECTOR>& getEdgeFluidLevels() const { return m_edgeFluidLevels; }

        bool isCushion() const { return m_isCushion; }
        void setIsCushion(bool isCushion) { m_isCushion = isCushion; }
        float getWeightMultiplier() const { return m_weightMultiplier; }
        void setWeightMultiplier(float weightMultiplier) { m_weightMultiplier = weightMultiplier; }
        const vector<FluidFriseLayer, MemoryId::ID_VECTOR>& getLayers() const { return m_layers; }
        /// Copies the layers.
        void setLayers(const vector<FluidFriseLayer, MemoryId::ID_VECTOR>& layers);

        /// Kept between frames, refilled by each draw set-up.
        vector<FullFluidToDraw, MemoryId::ID_VECTOR>& getDrawDataList() { return m_drawDataList; }
        /// The effect actor; null when none.
        Pickable* getFxActor() const;

        /// Records the owning frieze; a null frieze leaves the owner as it was.
        void setFrise(const Frise* frise);
        /// Null when there is none or it is gone.
        Frise* getFrise() const;

        /// Points every level at its edge fluid. False when a level's index is out of range;
        /// the levels are then left unlinked.
        bool linkLevels();

    private:
        using ShaperList = SafeArray<FluidShaper*, 8, MemoryId::ID_SAFE_ARRAY>;
        static constexpr uint32_t kShaperListCount = 3;

        /// Empties the serialized content; elements placed in a block are destroyed too.
        void clearContent();

        ObjectRef m_frise; // the owning frieze
        vector<EdgeFluid, MemoryId::ID_VECTOR> m_edgeFluids;
        vector<EdgeFluidLevel, MemoryId::ID_VECTOR> m_edgeFluidLevels;
        SafeArray<ActorInfo, 8, MemoryId::ID_SAFE_ARRAY> m_actorsInFluid;
        SafeArray<ObjectRef, 8, MemoryId::ID_SAFE_ARRAY> m_waveGenerators;
        bool m_isCushion = false;
        float m_weightMultiplier = 1.0f;
        vector<FluidFriseLayer, MemoryId::ID_VECTOR> m_layers;
        ShaperList m_shaperLists[kShaperListCount]; // of height levels 0, 1, 2; shapers not owned
        Actor* m_fxActor = nullptr;   // not owned
        bool m_fxActorAttached = true; // the frieze is under the effect actor, or nothing is to attach
        vector<FullFluidToDraw, MemoryId::ID_VECTOR> m_drawDataList;
    };
}
