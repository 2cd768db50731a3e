#include "world/World.h"

#include "world/Scene.h"

namespace TYG
{
    void World::addScene(Scene* scene)
    {
        if (scene == nullptr || m_scenes.find(scene) >= 0)
            return;
        m_scenes.push_back(scene);
        scene->setWorld(this);
    }

    void World::removeScene(Scene* scene)
    {
        const int32_t index = m_scenes.find(scene);
        if (index < 0)
            return;
        m_scenes.eraseKeepOrder(static_cast<uint32_t>(index));
        if (scene->getWorld() == this)
            scene->setWorld(nullptr);
    }
}
