#pragma once

#include "animation/AnimFrameInfo.h"
#include "animation/AnimLightFrameInfo.h"
#include "animation/IAnimCommonInterface.h"
#include "animation/SubAnimFrameInfo.h"
#include "animation/SubAnimSet.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "render/GraphicComponent.h"

#include <cstdint>

namespace TYG
{
    class AnimBoneDyn;
    class AnimLightComponent_Template;
    class AnimMeshScene;
    class AnimMeshScenePass;
    class AnimPolyline;
    class EventPlayAnim;
    class JobUpdateVisual;
    class SubAnim;

    /// Plays an actor's 2D skeletal animation: the playing entries of its sub-animation set and
    /// their blend, the pose computed by its visual update job and made current by the animation
    /// manager's swap, the anim mesh scene drawn through the Z-lists, bone and polyline queries
    /// for other components, and the animation's frame events sent to the actor.
    class AnimLightComponent : public GraphicComponent, public IAnimCommonInterface
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimLightComponent, GraphicComponent)

    public:
        using FrameInfoList = vector<AnimLightFrameInfo, MemoryId::ID_VECTOR>;
        using PolylineIdList = vector<StringID, MemoryId::ID_VECTOR>;
        using PassList = vector<AnimMeshScenePass*, MemoryId::ID_VECTOR>;
        using PointList = vector<Vec2d, MemoryId::ID_VECTOR>;

        AnimLightComponent();
        ~AnimLightComponent() override;

        // ---------------------------------------------------------------- data
        /// The graphic section, then the authored block (mask 0xC3) and the persistent one (0x0C).
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// The request and the playing entries: all a checkpoint or a save keeps of playback.
        void SerializePersistent(CSerializerObject* serializer, uint32_t flags) override;
        /// The id as a plain 32-bit string id; the name is not data.
        virtual void serializeDefaultAnim(CSerializerObject* serializer, const char* name, StringID* anim, uint32_t flags);

        /// Null when the component has no template or not this kind.
        const AnimLightComponent_Template* getTemplate() const;
        bool needsUpdate() const override { return true; }
        /// A template exists and does not draw in the 2D lists.
        bool needsDraw() const override;
        /// A template exists and draws in the 2D lists.
        bool needsDraw2D() const override;

        // ---------------------------------------------------------------- life cycle
        /// Job, set, listened events, default request, bone map and the set's global box.
        void onActorLoaded(uint32_t hotReload) override;
        /// Markers, patch banks, sub-skeleton, first entry, scene and first pose, default bone,
        /// visual box. Stops silently at the first missing piece: the component then draws nothing.
        void onResourceLoaded() override;
        /// Destroys the scene and its passes.
        void onResourceUnloaded() override;
        /// Releases the set, the scene and the job.
        void onActorClearComponents() override;
        /// Runs after the actor read its persistent state, saved or not.
        void onCheckpointLoaded() override;
        void onEvent(Event* event) override;

        // ---------------------------------------------------------------- the frame
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void batchPrimitives2D(const ViewVector& views) override;

        // ---------------------------------------------------------------- requests
        /// Accepted when its priority is at least that of the last accepted request, or when
        /// nothing is pending and the playing animation has finished. It starts at the next
        /// update, never inside the call. blendFrames 0xFFFFFFFF: the template's default.
        virtual bool setAnim(const StringID& anim, uint32_t blendFrames, bool forceReset, uint32_t priority);
        StringID getLastRequestedAnim() const { return m_lastRequestedAnim; }
        StringID getPendingAnim() const { return m_pendingAnim; }
        /// 0xFFFFFFFF: the template's default blend length.
        uint32_t getPendingBlendFrames() const { return m_pendingBlendFrames; }
        /// The instance's, else the template's, else the set's first sub-animation.
        virtual void playDefaultAnim();
        /// The pending request replaces the playing entries.
        virtual void startPendingAnim();
        /// Every entry back at its start (with the start offset).
        virtual void resetCurTime(bool unused);
        /// False while a request is pending.
        virtual bool isAnimFinishedNoPending() const { return !m_pendingAnim.isValid() && isAnimFinished(); }
        /// True when an entry has reached its end; false without entries.
        bool isAnimFinished() const;
        virtual void onPlayAnimEvent(EventPlayAnim* event);

        // ---------------------------------------------------------------- playback
        virtual void updateAnimTime(float dt);
        /// Lowers the blend weight; always true.
        virtual bool updateBlend(float dt);
        /// Runs after each pose computation; the answer is not used.
        virtual bool postUpdateVisual() { return true; }
        virtual bool isInTransition() const { return false; }
        /// The pose is computed and made current within the update rather than at the swap.
        virtual bool needsSynchronousUpdate() const;
        /// Appends an entry without removing the others; -1 when the set has no such sub-animation.
        int32_t addSubAnim(const StringID& name, bool useBoneOrder, float weight);
        /// Moves the entry to its start plus t, collecting the markers passed into events.
        void setEntryTime(uint32_t entry, SafeArray<AnimMarkerEvent*>* events, float t);
        float getEntryLocalTime(uint32_t entry) const;
        void setEntryLocalTime(uint32_t entry, float t);
        void setCursor(float cursor);
        void setLooped(bool looped);
        int32_t findPlayingSubAnim(const StringID& name) const;
        /// The job's body: pose, frame events and post hook (updateAnimation), then the draw
        /// data (prepareDraw). Nothing without a scene.
        void updateVisual(bool updateAnimation, bool prepareDraw);
        /// Hands the visual update to the scheduler, which runs it at once, and registers the
        /// pose for the animation manager's swap. False, posting nothing, when it would only draw
        /// an unseen component, or without a job or a scene.
        bool postUpdateJob(bool updateAnimation, bool prepareDraw);
        /// Refreshes the scene's patch depths and builds its draw data.
        virtual void prepareDraw();
        /// Sends the markers collected this frame to the actor.
        void sendFrameEvents();
        /// A new scene for the vertex format, then the first pose.
        void createMeshScene();
        void destroyMeshScene();

        // ---------------------------------------------------------------- placement and boxes
        float getAnimAngle() const;
        Vec2d getAnimScale() const;
        Vec2d getOffset() const override;
        Vec3d getAnimPosition() const;
        bool isFacingRight() const;
        bool isTrackFacingRight(bool ignoreRoot) const;
        void updateMeshMatrix();
        void transformLocalBox(AABB& box) const;
        AABB getVisualAABB() const;
        AABB computeVisualAABB() const override { return getVisualAABB(); }
        AABB getTracksBox() const;
        AABB computeVisualBox() const;
        void updateActorAABB();
        void updateScissorBox();
        const AABB& getLocalVisualAABB() const { return m_visualAABB; }

        // ---------------------------------------------------------------- bones
        /// An actor and a mesh scene exist and the actor is physically ready.
        bool isAnimReady() const;
        /// The skeleton's index of the bone; -1 while not ready, without a skeleton or bone.
        int32_t getBoneIndex(const StringID& name) const;
        int32_t getBoneCount() const;
        bool isBoneValid(int32_t index) const;
        bool getBonePos(int32_t index, Vec2d& out, bool boneEnd = false) const;
        bool getBonePos3d(int32_t index, Vec3d& out, bool boneEnd = false) const;
        bool getBoneOrientation(int32_t index, Vec2d& out) const;
        bool getBoneAngle(int32_t index, float& out, bool worldDirection = true) const;
        bool getBoneScale(int32_t index, Vec2d& out) const;
        bool getBoneAlpha(int32_t index, float& out) const;
        bool setBoneAlpha(int32_t index, const float& alpha);
        bool getBoneLength(int32_t index, float& out) const;
        /// Marks the pose as edited (locally when local); null when not ready or the pose is empty.
        AnimBoneDyn* getModifiableBone(int32_t index, bool local);
        int32_t getDefaultBoneIndex() const { return m_defaultBoneIndex; }

        // ---------------------------------------------------------------- root motion
        bool hasTrackPosKeys(uint32_t entry) const;
        Vec2d sampleRootMotion(uint32_t entry) const;
        Vec2d getRootMotionDelta(uint32_t entry, bool* valid) const;

        // ---------------------------------------------------------------- animation polylines
        AnimPolyline* findAnimPolyline(const StringID& id, bool working) const;
        /// Points to the first world point of the polyline; the buffer is reused by the next call.
        Vec2d* computePolylinePoints(const StringID& id);
        Vec2d* getAnimPolylinePoints(const StringID& id, uint32_t* count, uint32_t* flags);
        Vec2d* getPolylinePointByName(const StringID& pointName, AnimPolyline** polyline, uint32_t* index);
        const PolylineIdList& getActivePolylines() const { return m_activePolylines; }

        // ---------------------------------------------------------------- colour and patches
        const Color& getColor() const { return m_currentColor; }
        void setColor(const Color& color) { m_currentColor = color; }
        /// Back to the template's default colour; white without a template.
        void resetColor();
        void updateColorFade(float dt);
        /// Records that the patch is drawn as another one; the invalid id draws nothing.
        void setPatchChange(const StringID& from, const StringID& to);
        void removePatchChange(const StringID& from);
        void clearPatchChanges();
        /// Hands a changed map to the set; the scene recollects its patches at the next pose.
        void applyPatchChanges();
        const SubAnimSet::PatchRedirectMap& getPatchChangeMap() const { return m_patchChangeMap; }
        /// The map changed since the set last took it.
        bool isPatchChangeDirty() const { return m_patchChangeDirty; }

        // ---------------------------------------------------------------- the common player
        void IAnimCommon_play(const StringID& anim) override { setAnim(anim, 0xFFFFFFFFu, false, 0); }
        bool IAnimCommon_isFinished(const StringID&) override { return isAnimFinishedNoPending(); }
        bool IAnimCommon_isLooped() override { return isLooped(); }
        uint32_t IAnimCommon_getPlayingCount() override { return getNumPlayingSubAnims(); }
        void IAnimCommon_setParam(uint32_t, void*) override {}

        // ---------------------------------------------------------------- small state
        SubAnimSet* getSubAnimSet() { return &m_subAnimSet; }
        const SubAnimSet* getSubAnimSet() const { return &m_subAnimSet; }
        SubAnim* getSubAnim(int32_t index) const;
        SubAnim* getSubAnim(const StringID& name) const;
        uint32_t getSubAnimCount() const { return m_subAnimSet.getSubAnimCount(); }
        StringID getSubAnimName(uint32_t index) const;
        /// Null when its set or index is missing.
        SubAnim* getPlayingSubAnim(uint32_t entry) const;
        StringID getPlayingSubAnimName(uint32_t entry) const;
        FrameInfoList& getFrameInfos() { return m_frameInfos; }
        const FrameInfoList& getFrameInfos() const { return m_frameInfos; }
        uint32_t getNumPlayingSubAnims() const { return m_frameInfos.size(); }
        /// The entries as the pose computation takes them.
        const AnimFrameInfoList& getAnimFrameInfo() const { return m_animFrameInfos; }
        /// Markers passed this update; they belong to the tracks.
        const AnimMarkerEventList& getFrameEvents() const { return m_frameEvents; }
        AnimMarkerEventList& getFrameEvents() { return m_frameEvents; }
        /// Null when the component has none.
        AnimMeshScene* getAnimMeshScene() const { return m_animMeshScene; }
        const PassList& getScenePasses() const { return m_scenePasses; }
        /// Null outside onActorLoaded .. onActorClearComponents.
        JobUpdateVisual* getUpdateVisualJob() const { return m_updateVisualJob; }
        bool isPoseUpToDateFlag() const { return m_poseUpToDate; }
        float getBlendFrames() const { return m_blendFrames; }
        float getLastDt() const { return m_lastDt; }
        bool isUseBase() const;
        bool getCanonizeTransitions() const;
        /// The template's default animation; invalid without one.
        StringID getDefaultAnimation() const;
        /// needsSynchronousUpdate and the template's notifyAnimUpdate.
        bool isNotifyingAnimUpdate() const;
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
        /// Render in texture is read from the template but never honoured.
        bool allowRenderInTexture() const { return false; }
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
        static constexpr uint32_t kFlagPolylinesChanged = 1u << 15;
        static constexpr uint32_t kFlagUseZOffset = 1u << 16;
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
        void updateVisiblePrediction();

    protected:
        /// Fills the scene's anim info for a pose; false without a scene or entries.
        bool prepareAnimInfo();
        /// Whether last frame's pose still holds; when not, the next one is computed.
        bool isPoseUpToDate();
        void buildAnimFrameInfos();
        void setupBlend(uint32_t frames);

    private:
        void setFlag(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
        void startAnim();
        /// Clears bits 5 to 7, then takes them (and the shadow factor) from every entry.
        void applyEntryFlags();
        void clearEntryFlags();
        void applySubAnimFlags(const AnimLightFrameInfo& entry);
        /// The entry at its start plus startOffset of its duration (a drawn fraction when negative).
        void restartEntry(AnimLightFrameInfo& entry) const;
        void computeFirstPose();
        void updateShadowFromPose(float dt);
        /// The bone of the current pose the queries read; null when there is none to read.
        const AnimBoneDyn* queryBone(int32_t index) const;
        int32_t resolveQueryIndex(int32_t index) const;
        /// The scene's parameters with the component's colour and alpha.
        void applyPrimitiveParams();
        void batchPass(const ViewVector& views, uint32_t index, float depth);
        void batchPass2D(const ViewVector& views, uint32_t index, float depth);
        AnimMeshScenePass* getPass(uint32_t index);
        Vec2d transformPoint(const Vec2d& point) const;
        Vec2d transformVector(const Vec2d& vector) const;
        /// p scaled, turned and mirrored as root motion is.
        Vec2d orientRootMotion(Vec2d p) const;

        AnimMarkerEventList m_frameEvents;   // the tracks own the events
        FrameInfoList m_frameInfos;
        AnimFrameInfoList m_animFrameInfos;
        bool m_poseUpToDate = false;
        SubAnimSet m_subAnimSet;
        Path m_materialShaderPath; // applied to the set's patch materials
        uint32_t m_vertexFormat = 0x4005;
        AnimMeshScene* m_animMeshScene = nullptr; // owned
        PassList m_scenePasses;                   // owned, created on first use
        float m_lastDt = 0.0f;
        AABB m_visualAABB; // local; the zero box until the resources are loaded
        Vec2d m_instancePositionOffset;
        StringID m_pendingAnim; // requested, not started yet
        StringID m_lastRequestedAnim;
        uint32_t m_pendingBlendFrames = 0xFFFFFFFFu;
        bool m_pendingForceReset = false;
        uint32_t m_requestPriority = 0; // of the last accepted request
        bool m_flipState = false;
        int32_t m_defaultBoneIndex = -1;
        Color m_currentColor = Color::white();
        Color m_colorFadeFrom = Color::white();
        Color m_colorFadeTo = Color::white();
        float m_colorFadeDuration = 0.0f;
        float m_colorFadeTimeLeft = 0.0f;
        float m_blendFrames = 0.0f; // 0: no blend running
        float m_playRate = 1.0f;
        uint32_t m_flags = kDefaultFlags;
        float m_syncOffset = 0.0f;
        float m_startOffset = 0.0f;
        bool m_useZOffsetEnabled = true; // lets the template's useZOffset apply
        JobUpdateVisual* m_updateVisualJob = nullptr; // owned; managed, so the scheduler keeps it
        int32_t m_forceDirectUpdateCount = 0;
        map<StringID, StringID> m_boneMap; // generic bone -> this skeleton's bone
        Vec2d m_scaleMultiplier = Vec2d(1.0f, 1.0f);
        PointList m_polylinePoints;
        PolylineIdList m_activePolylines;
        PolylineIdList m_nextPolylines;
        uint32_t m_rank2D = 0;
        StringID m_subSkeleton;
        int32_t m_subSkeletonIndex = -1;
        StringID m_defaultAnim;
        bool m_patchChangeDirty = false;
        SubAnimSet::PatchRedirectMap m_patchChangeMap; // patch name -> its replacement
        bool m_useGridFluid = false;
        bool m_useGridFluidModifier = false;
        bool m_basicRender = true;
        bool m_invisible = false;
    };
}
