#pragma once

#include "animation/AnimLightFrameInfo.h"
#include "animation/AnimMarkerEvent.h"
#include "animation/SubAnimSet.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "files/path/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "render/GraphicComponent.h"

#include <memory>
#include <vector>

namespace TYG
{
    class AnimLightComponent_Template;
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

        using FrameInfoList = vector<AnimLightFrameInfo, MemoryId::ID_VECTOR>;

        /// The graphic section, then the authored block (mask 0xC3) and the persistent one (0x0C).
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// The request and the playing entries: all a checkpoint or a save keeps of playback.
        void SerializePersistent(CSerializerObject* serializer, uint32_t flags) override;
        /// The id as a plain 32-bit string id; the name is not data.
        virtual void serializeDefaultAnim(CSerializerObject* serializer, const char* name, StringID* anim, uint32_t flags);

        /// Null when the component has no template or not this kind.
        const AnimLightComponent_Template* getTemplate() const;
        /// A template exists and does not draw in the 2D lists.
        bool needsDraw() const override;
        /// A template exists and draws in the 2D lists.
        bool needsDraw2D() const override;

        // ---------------------------------------------------------------- template values
        /// The template's; false without one.
        bool isUseBase() const;
        /// The template's; true (its default) without one.
        bool getCanonizeTransitions() const;
        /// The template's default animation; invalid without one.
        StringID getDefaultAnimation() const;

        // ---------------------------------------------------------------- small state
        StringID getLastRequestedAnim() const { return m_lastRequestedAnim; }
        StringID getPendingAnim() const { return m_pendingAnim; }
        /// 0xFFFFFFFF: the template's default blend length.
        uint32_t getPendingBlendFrames() const { return m_pendingBlendFrames; }
        FrameInfoList& getFrameInfos() { return m_frameInfos; }
        const FrameInfoList& getFrameInfos() const { return m_frameInfos; }
        uint32_t getNumPlayingSubAnims() const { return m_frameInfos.size(); }
        float getSyncOffset() const { return m_syncOffset; }
        float getStartOffset() const { return m_startOffset; }
        const Path& getMaterialShaderPath() const { return m_materialShaderPath; }
        /// Tried before the template's sub-skeleton.
        StringID getSubSkeleton() const { return m_subSkeleton; }
        /// The instance's default animation, from the scene's data.
        StringID getInstanceDefaultAnim() const { return m_defaultAnim; }
        bool getUseZOffsetEnabled() const { return m_useZOffsetEnabled; }
        bool getUseGridFluid() const { return m_useGridFluid; }
        bool getUseGridFluidModifier() const { return m_useGridFluidModifier; }
        uint32_t getVertexFormat() const { return m_vertexFormat; }
        const Color& getColor() const { return m_currentColor; }
        void setColor(const Color& color) { m_currentColor = color; }
        /// Back to the template's default colour; white without a template.
        void resetColor();
        /// Multiplies dt.
        void setPlayRate(float rate) { m_playRate = rate; }
        float getPlayRate() const { return m_playRate; }
        /// An inactive component plays at rate 0; waking it plays at rate 1.
        void setInactive(bool inactive) { m_playRate = inactive ? 0.0f : 1.0f; }
        void enableDraw(bool enable) { setFlag(kFlagDrawEnabled, enable); }
        bool isDrawEnabled() const { return (m_flags & kFlagDrawEnabled) != 0; }
        void setUpdateAnimTime(bool update) { setFlag(kFlagUpdateAnimTime, update); }
        void setForceSynchro(bool force) { setFlag(kFlagForceSynchro, force); }
        void setDisableVisiblePrediction(bool disable) { setFlag(kFlagDisableVisiblePrediction, disable); }
        /// The component's own flag or the template's.
        bool getDisableVisiblePrediction() const;
        bool getUseRootRotation() const { return (m_flags & kFlagUseRootRotation) != 0; }
        bool getDefaultAnimFlip() const { return (m_flags & kFlagDefaultAnimFlip) != 0; }
        bool isLooped() const { return (m_flags & kFlagLooped) != 0; }
        /// Each call with true needs one with false to undo it; force sets the flag outright.
        void setForceDirectUpdate(bool count, bool force);
        int32_t getForceDirectUpdateCount() const { return m_forceDirectUpdateCount; }
        void setScaleMultiplier(const Vec2d& multiplier) { m_scaleMultiplier = multiplier; }
        const Vec2d& getScaleMultiplier() const { return m_scaleMultiplier; }
        void setInstancePositionOffset(const Vec2d& offset) { m_instancePositionOffset = offset; }
        const Vec2d& getInstancePositionOffset() const { return m_instancePositionOffset; }
        /// Added to the 2D depth.
        void setRank2D(uint32_t rank) { m_rank2D = rank; }
        uint32_t getRank2D() const { return m_rank2D; }
        void setBasicRender(bool basic) { m_basicRender = basic; }
        bool getBasicRender() const { return m_basicRender; }
        bool getInvisible() const { return m_invisible; }
        void clearSubSkeleton() { m_subSkeletonIndex = -1; }
        int32_t getSubSkeletonIndex() const { return m_subSkeletonIndex; }
        /// This skeleton's bone for a generic name; the name itself when the template maps none.
        StringID getBoneFromGeneric(const StringID& name) const;

        // ---------------------------------------------------------------- flag word
        static constexpr uint32_t kFlagDrawEnabled = 1u << 2;
        static constexpr uint32_t kFlagProcedural = 1u << 3;
        static constexpr uint32_t kFlagUpdateAnimTime = 1u << 4;
        static constexpr uint32_t kFlagLooped = 1u << 5;
        static constexpr uint32_t kFlagUseRootRotation = 1u << 6;
        static constexpr uint32_t kFlagDefaultAnimFlip = 1u << 7;
        static constexpr uint32_t kFlagTracksUseScissor = 1u << 8;
        static constexpr uint32_t kFlagForceDirectUpdate = 1u << 9;
        static constexpr uint32_t kFlagVisiblePrediction = 1u << 10;
        static constexpr uint32_t kFlagDisableVisiblePrediction = 1u << 11;
        static constexpr uint32_t kFlagForceSynchro = 1u << 12;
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
        /// Makes the visual update job (memory id 7), kept and marked managed, and takes the
        /// template's generic bone names.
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
        /// False while a request is pending.
        virtual bool isAnimFinishedNoPending() const { return !m_pendingAnim.isValid() && isAnimFinished(); }
        /// Least form: the pending request becomes the playing animation, which starts unfinished.
        virtual void startPendingAnim();
        /// Least form: every playing entry back at its start, so none has finished. The argument
        /// is not used.
        virtual void resetCurTime(bool unused);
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
        FrameInfoList m_frameInfos;
        Path m_materialShaderPath; // applied to the set's patch materials
        StringID m_pendingAnim;    // requested, not started yet
        StringID m_lastRequestedAnim;
        uint32_t m_pendingBlendFrames = 0xFFFFFFFFu;
        float m_syncOffset = 0.0f;
        float m_startOffset = 0.0f;
        bool m_useZOffsetEnabled = true; // lets the template's useZOffset apply
        StringID m_subSkeleton;
        StringID m_defaultAnim;
        bool m_useGridFluid = false;
        bool m_useGridFluidModifier = false;
        uint32_t m_vertexFormat = 0x4005;
        Color m_currentColor = Color::white();
        float m_playRate = 1.0f;
        int32_t m_forceDirectUpdateCount = 0;
        map<StringID, StringID> m_boneMap; // generic bone -> this skeleton's bone
        Vec2d m_scaleMultiplier = Vec2d(1.0f, 1.0f);
        Vec2d m_instancePositionOffset;
        uint32_t m_rank2D = 0;
        int32_t m_subSkeletonIndex = -1;
        bool m_basicRender = true;
        bool m_invisible = false;
        // ---------------------------------------------------------------- requests (least form)
        bool m_pendingForceReset = false;
        uint32_t m_requestPriority = 0; // of the last accepted request
        // ---------------------------------------------------------------- patch changes (least form)
        SubAnimSet::PatchRedirectMap m_patchChangeMap; // patch name -> its replacement
        bool m_patchChangeDirty = false;
    };
}
