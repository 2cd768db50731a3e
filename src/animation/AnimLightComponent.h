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
    /// frame, the job that updates its visual, its flag word and the bone lookup other
    /// components make; the player itself comes later.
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

        // ---------------------------------------------------------------- flag word
        static constexpr uint32_t kFlagDrawEnabled = 1u << 2;
        static constexpr uint32_t kFlagProcedural = 1u << 3;
        static constexpr uint32_t kFlagVisiblePrediction = 1u << 10;
        /// Set by whoever edits the bones; nothing here acts on it.
        static constexpr uint32_t kFlagBoneModification = 1u << 13;
        /// The bones were edited in local values; the simple-anim renderer rebuilds the pose.
        static constexpr uint32_t kFlagBoneModificationLocal = 1u << 14;
        /// Draw enabled, update animation time, visible prediction, use Z offset.
        static constexpr uint32_t kDefaultFlags = 0x10414u;

        uint32_t getFlags() const { return m_flags; }
        /// A procedural component is posed from outside: its owner posts the visual update.
        void setIsProcedural(bool procedural) { setFlag(kFlagProcedural, procedural); }
        bool isProcedural() const { return (m_flags & kFlagProcedural) != 0; }
        void setIsBoneModification(bool modified) { setFlag(kFlagBoneModification, modified); }
        void setIsBoneModificationLocal(bool modified) { setFlag(kFlagBoneModificationLocal, modified); }
        /// Predicted visible and drawing enabled.
        bool isVisiblePrediction() const
        {
            return (m_flags & (kFlagVisiblePrediction | kFlagDrawEnabled)) == (kFlagVisiblePrediction | kFlagDrawEnabled);
        }

        // ---------------------------------------------------------------- bone queries
        /// An actor and a mesh scene exist and the actor is physically ready.
        bool isAnimReady() const;
        /// The skeleton's index of the bone; -1 while not ready, without a skeleton or bone.
        int32_t getBoneIndex(const StringID& name) const;

        // ---------------------------------------------------------------- visual update
        /// Makes the visual update job (memory id 7), kept and marked managed.
        void onActorLoaded(uint32_t hotReload) override;
        /// Deletes the visual update job.
        void onActorClearComponents() override;
        /// Null outside onActorLoaded .. onActorClearComponents.
        JobUpdateVisual* getUpdateVisualJob() const { return m_updateVisualJob; }
        /// Writes the context into the job and posts it, which runs it at once; the draw data
        /// is only prepared while predicted visible. False, posting nothing, when the post
        /// would only draw and the component is not predicted visible, or when there is no job
        /// or no anim mesh scene.
        bool postUpdateJob(bool updateAnim, bool prepareDraw);
        /// The job's body: pose, marker events and post-animation hook (updateAnim), then the
        /// draw data (prepareDraw). Nothing without an anim mesh scene.
        void updateVisual(bool updateAnim, bool prepareDraw);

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

        // ---------------------------------------------------------------- requests (least form)
        // Added for the play-animation list. The acceptance rule and the pending test are the
        // player's own; starting and resetting only stand for what the player will do.
        /// Records the request when its priority is at least that of the last accepted one, or
        /// when nothing is pending and the playing animation has finished. It starts at the next
        /// update, never inside the call. blendFrames 0xFFFFFFFF: the template's default.
        virtual bool setAnim(const StringID& anim, uint32_t blendFrames, bool forceReset, uint32_t priority);
        StringID getLastRequestedAnim() const { return m_lastRequestedAnim; }
        /// The request not started yet; invalid when none.
        StringID getPendingAnim() const { return m_pendingAnim; }
        /// False while a request is pending.
        virtual bool isAnimFinishedNoPending() const { return !m_pendingAnim.isValid() && isAnimFinished(); }
        /// Least form: the pending request becomes the playing animation, which starts unfinished.
        virtual void startPendingAnim();
        /// Least form: every playing entry back at its start, so none has finished. The argument
        /// is not used.
        virtual void resetCurTime(bool unused);
        /// Moves an animation name as a plain 32-bit string id; the name is not used.
        virtual void serializeDefaultAnim(CSerializerObject* serializer, const char* name, StringID* anim,
                                          uint32_t flags);
        // ---------------------------------------------------------------- least form: patch changes
        // Added for the random bank change component; the player that hands the map to the set
        // at its next update comes later.
        /// Records that the patch is drawn as another one; the invalid id draws nothing.
        void setPatchChange(const StringID& from, const StringID& to)
        {
            m_patchChangeMap[from] = to;
            m_patchChangeDirty = true;
        }
        void clearPatchChanges()
        {
            m_patchChangeMap.clear();
            m_patchChangeDirty = true;
        }
        const SubAnimSet::PatchRedirectMap& getPatchChangeMap() const { return m_patchChangeMap; }
        /// The map changed since the set last took it.
        bool isPatchChangeDirty() const { return m_patchChangeDirty; }

    private:
        void setFlag(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

        SubAnimSet m_subAnimSet;
        uint32_t m_flags = kDefaultFlags;
        bool m_animFinished = false;
        std::unique_ptr<AnimMeshScene> m_animMeshScene;
        std::vector<AnimMarkerEvent> m_markerEvents;
        JobUpdateVisual* m_updateVisualJob = nullptr; // owned; managed, so the scheduler keeps it

        // ---------------------------------------------------------------- requests (least form)
        StringID m_pendingAnim;       // invalid: nothing pending
        StringID m_lastRequestedAnim; // last accepted request
        uint32_t m_pendingBlendFrames = 0xFFFFFFFFu;
        bool m_pendingForceReset = false;
        uint32_t m_requestPriority = 0; // of the last accepted request
        // Least form: patch changes (see above).
        SubAnimSet::PatchRedirectMap m_patchChangeMap; // patch name -> its replacement
        bool m_patchChangeDirty = false;
    };
}
