#include "world/World.h"

#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/WorldUpdate.h"

namespace TYG
{
    void World::addScene(Scene* scene)
    {
        if (scene == nullptr || m_scenes.find(scene) >= 0)
            return;
        m_scenes.push_back(scene);
        scene->setWorld(this);
    }

    void World::setAlwaysActiveContents(bool alwaysActive)
    {
        if (alwaysActive == m_alwaysActiveContents)
            return;
        m_alwaysActiveContents = alwaysActive;
        for (uint32_t i = 0; i < m_scenes.size(); ++i)
        {
            const vector<Pickable*>& objects = m_scenes[i]->getPickableList();
            for (uint32_t j = 0; j < objects.size(); ++j)
                WorldUpdate::setPickableAlwaysActive(objects[j], alwaysActive);
        }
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
