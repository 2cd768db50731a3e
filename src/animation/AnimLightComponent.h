#pragma once

#include "animation/AnimMarkerEvent.h"
#include "animation/SubAnimSet.h"
#include "render/GraphicComponent.h"

#include <memory>
#include <vector>

namespace TYG
{
    class AnimMeshScene;
    class JobUpdateVisual;

    /// Plays an actor's 2D animations. Least form: whether the playing animation has
    /// ended, its sub-animation set, its anim mesh scene, the marker events collected for the
    /// frame and the job that updates its visual.
    class AnimLightComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimLightComponent, GraphicComponent)

    public:
        AnimLightComponent();
        ~AnimLightComponent() override;

        /// True when an entry of the playing animation has reached its end.
        bool isAnimFinished() const { return m_animFinished; }
        /// Least form: stands for the player reaching (or leaving) the end.
        void setAnimFinished(bool finished) { m_animFinished = finished; }

        SubAnimSet* getSubAnimSet() { return &m_subAnimSet; }

        // ---------------------------------------------------------------- visual update
        /// Makes the visual update job (memory id 7), kept and marked managed.
        void onActorLoaded(uint32_t hotReload) override;
        /// Deletes the visual update job.
        void onActorClearComponents() override;
        /// Null outside onActorLoaded .. onActorClearComponents.
        JobUpdateVisual* getUpdateVisualJob() const { return m_updateVisualJob; }
        /// Writes the context into the job and posts it, which runs it at once. False when
        /// there is no job or no anim mesh scene.
        bool postVisualUpdate(bool updateAnim, bool updateDraw);

        /// Null when the component has none.
        AnimMeshScene* getAnimMeshScene() const { return m_animMeshScene.get(); }
        /// Least form: stands for the scene made when the resources are loaded.
        AnimMeshScene* createAnimMeshScene();
        /// Least form: stands for the player collecting a marker passed this frame.
        void addAnimMarkerEvent(const AnimMarkerEvent& event) { m_markerEvents.push_back(event); }
        /// Sends the collected marker events, in order, to the actor with its reference as
        /// sender, then forgets them. Kept when there is no actor.
        void sendAnimMarkerEvents();
        /// Runs after the pose and the marker events of a frame; the result is not used.
        virtual bool postAnimUpdate() { return true; }
        /// Rebuilds the anim mesh scene's draw data from its working frame.
        virtual void updateDrawData();

    private:
        SubAnimSet m_subAnimSet;
        bool m_animFinished = false;
        std::unique_ptr<AnimMeshScene> m_animMeshScene;
        std::vector<AnimMarkerEvent> m_markerEvents;
        JobUpdateVisual* m_updateVisualJob = nullptr; // owned; managed, so the scheduler keeps it
    };
}
