#pragma once

#include "core/math/Vec2d.h"
#include "world/Actor.h"
#include "world/ActorComponent.h"

#include <cstdint>

namespace TYG
{
    /// Makes its actor a checkpoint of its world: its index orders the world's checkpoints and,
    /// when it spawns players, it places them. Least form: the index, the spawn flag and flip,
    /// and every player placed at the actor's position.
    class CheckpointComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(CheckpointComponent, ActorComponent)

    public:
        CheckpointComponent() = default;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        int32_t getIndex() const { return m_index; }
        void setIndex(int32_t index) { m_index = index; }
        /// True without a template.
        bool getSpawnPlayers() const { return m_spawnPlayers; }
        void setSpawnPlayers(bool spawn) { m_spawnPlayers = spawn; }
        /// Where player playerIndex goes once placedCount players were placed.
        Vec2d getPlayerSpawnPos(uint32_t /*playerIndex*/, uint32_t /*placedCount*/) const
        {
            return GetActor() != nullptr ? GetActor()->get2DPos() : Vec2d();
        }
        bool getPlayerSpawnFlip() const { return m_spawnFlip; }
        void setPlayerSpawnFlip(bool flip) { m_spawnFlip = flip; }

    private:
        int32_t m_index = 0;
        bool m_spawnPlayers = true;
        bool m_spawnFlip = false;
    };
}
