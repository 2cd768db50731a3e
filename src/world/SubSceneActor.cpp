#include "world/SubSceneActor.h"

#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/WorldUpdateElement.h"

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

    bool SubSceneActor::isInsideSinglePiece() const
    {
        // Bounded walk: a holder chain that loops back on itself must not hang.
        constexpr uint32_t kMaxDepth = 50;
        const Scene* scene = getScene();
        for (uint32_t depth = 0; scene != nullptr && depth < kMaxDepth; ++depth)
        {
            const SubSceneActor* holder = scene->getSubSceneActorHolder();
            if (holder == nullptr)
                return false;
            if (holder->isSinglePiece())
                return true;
            scene = holder->getScene();
        }
        return false;
    }

    uint32_t SubSceneActor::getViewMask() const
    {
        static constexpr uint32_t kMasks[] = {3u, 5u, 0xFFFFFFFFu, 2u, 4u, 1u};
        return m_viewMode < sizeof(kMasks) / sizeof(kMasks[0]) ? kMasks[m_viewMode] : 0xFFFFFFFFu;
    }

    void SubSceneActor::applyViewMask(Pickable* object, bool force)
    {
        if (object == nullptr || object->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            return;
        WorldUpdateElement* element = object->getWorldUpdateElement();
        if (element == nullptr)
            return;
        // Without force, a mask that something else already narrowed is kept.
        if (!force && element->getViewMask() != 0xFFFFFFFFu)
            return;
        element->setViewMask(getViewMask());
    }

    void SubSceneActor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        Actor::SerializeImpl(serializer, flags);
    }
}
