#include "world/Scene.h"

#include "core/memory/Memory.h"
#include "world/Pickable.h"
#include "world/SubSceneActor.h"

namespace TYG
{
    Scene::Scene()
    {
        setObjectType(eScene);
    }

    // The registered objects are not owned here and may be gone already.
    Scene::~Scene() = default;

    void* Scene::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, MemoryId::ID_WORLD);
    }

    void Scene::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Scene::operator delete(void* block) noexcept { Memory::free(block); }

    void Scene::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        BaseObject::SerializeImpl(serializer, flags);
    }

    void Scene::registerPickable(Pickable* object)
    {
        if (object == nullptr)
            return;
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i] == object)
                return;
        }
        m_pickables.push_back(object);
        if (SubSceneActor* subSceneActor = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()))
            m_subSceneActors.push_back(subSceneActor);
        object->setScene(this);
    }

    void Scene::unregisterPickable(Pickable* object)
    {
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i] != object)
                continue;
            m_pickables.erase(m_pickables.begin() + i);
            break;
        }
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            if (static_cast<Pickable*>(m_subSceneActors[i]) != object)
                continue;
            m_subSceneActors.erase(m_subSceneActors.begin() + i);
            break;
        }
        if (object != nullptr && object->getScene() == this)
            object->setScene(nullptr);
    }

    Pickable* Scene::getObjectByUserFriendly(const String8& name) const
    {
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i]->getUserFriendly() == name)
                return m_pickables[i];
        }
        return nullptr;
    }
}
