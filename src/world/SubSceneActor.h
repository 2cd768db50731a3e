#pragma once

#include "world/Actor.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// An actor that holds a nested scene. Least form: the link to its sub-scene; loading and
    /// placing the sub-scene come with the sub-scene actor's own work.
    class SubSceneActor : public Actor
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubSceneActor, Actor)

    public:
        SubSceneActor() = default;
        ~SubSceneActor() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        Scene* getSubScene() const { return m_subScene; }
        /// Links the scene both ways (its holder becomes this actor); null unlinks. Not owned here.
        void setSubScene(Scene* scene);

    private:
        Scene* m_subScene = nullptr;
    };
}
