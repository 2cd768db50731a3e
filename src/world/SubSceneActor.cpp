#include "world/SubSceneActor.h"

#include "world/Scene.h"

namespace TYG
{
    SubSceneActor::~SubSceneActor()
    {
        setSubScene(nullptr);
    }

    void SubSceneActor::setSubScene(Scene* scene)
    {
        if (m_subScene != nullptr && m_subScene->getSubSceneActorHolder() == this)
            m_subScene->setSubSceneActorHolder(nullptr);
        m_subScene = scene;
        if (scene != nullptr)
            scene->setSubSceneActorHolder(this);
    }

    void SubSceneActor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        Actor::SerializeImpl(serializer, flags);
    }
}
