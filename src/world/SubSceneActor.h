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

        /// The sub-scene moves as one piece.
        bool isSinglePiece() const { return m_isSinglePiece; }
        void setIsSinglePiece(bool singlePiece) { m_isSinglePiece = singlePiece; }
        /// True when the holder of this actor's scene, or of any scene around it, is single piece.
        bool isInsideSinglePiece() const;

        /// 0 to 5; selects the view mask given to the sub-scene's objects.
        uint32_t getViewMode() const { return m_viewMode; }
        void setViewMode(uint32_t mode) { m_viewMode = mode; }
        /// The view mask of the view mode; 0xFFFFFFFF (no mask of its own) for a mode out of range.
        uint32_t getViewMask() const;
        /// Gives the object this holder's view mask unless it is a sub-scene actor or, without
        /// force, already has a mask of its own.
        void applyViewMask(Pickable* object, bool force = false);

    private:
        Scene* m_subScene = nullptr;
        uint32_t m_viewMode = 2;
        bool m_isSinglePiece = false;
    };
}
