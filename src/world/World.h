#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// One loaded map: its scenes and the transform that places them. Least form: the scene
    /// list, the transform and the flags the placed objects read.
    class World
    {
    public:
        World() = default;
        World(const World&) = delete;
        World& operator=(const World&) = delete;
        ~World() = default;

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        float getAngle() const { return m_angle; }
        void setAngle(float radians) { m_angle = radians; }
        const Vec2d& getScale() const { return m_scale; }
        void setScale(const Vec2d& scale) { m_scale = scale; }
        bool getIsFlipped() const { return m_isFlipped; }
        void setIsFlipped(bool flipped) { m_isFlipped = flipped; }
        bool getAllowUpdate() const { return m_allowUpdate; }
        void setAllowUpdate(bool allow) { m_allowUpdate = allow; }
        /// Whether the world's scenes are running; the flag only until activation comes.
        bool isActive() const { return m_isActive; }
        void setActive(bool active) { m_isActive = active; }
        bool isAlwaysActiveContents() const { return m_alwaysActiveContents; }
        /// Every object of every scene follows the new value in the world update.
        void setAlwaysActiveContents(bool alwaysActive);

        /// Appends the scene (once) and makes this its world. Scenes are not owned here yet.
        void addScene(Scene* scene);
        /// Keeps the order of the others: scene 0 stays the root scene.
        void removeScene(Scene* scene);
        uint32_t getSceneCount() const { return m_scenes.size(); }
        Scene* getSceneAt(uint32_t index) const { return index < m_scenes.size() ? m_scenes[index] : nullptr; }
        /// The root scene; null when the world has none.
        Scene* getFirstScene() const { return getSceneAt(0); }

    private:
        Vec3d m_pos;
        float m_angle = 0.0f; // radians
        Vec2d m_scale = Vec2d(1.0f, 1.0f);
        bool m_isFlipped = false;
        bool m_allowUpdate = true;
        bool m_isActive = false;
        bool m_alwaysActiveContents = false;
        SafeArray<Scene*, 8, MemoryId::ID_SAFE_ARRAY> m_scenes;
    };
}
