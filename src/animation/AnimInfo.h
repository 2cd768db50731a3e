#pragma once

#include "animation/AnimFrameCache.h"
#include "animation/AnimFrameData.h"
#include "animation/AnimFrameInfo.h"
#include "animation/AnimGlobalData.h"
#include "animation/AnimPatchPointDyn.h"
#include "core/containers/KeyArray.h"
#include "core/containers/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"

#include <cstdint>

namespace TYG
{
    class AnimSkeleton;
    class AnimTemplate;
    class AnimTrack;
    class SubAnimSet;

    /// A range of an animation info's patch-point buffer.
    struct IndexSize
    {
        uint32_t index = 0;
        uint32_t size = 0;
    };

    /// The per-instance working state of one playing 2D animation: the frame infos to sample,
    /// the double-buffered pose with its template and polyline lists, the previous pose a change
    /// of animation blends from, and the patch and polyline point buffers. The owner fills the
    /// inputs every frame; nothing here locks.
    class AnimInfo
    {
    public:
        using BoneList = SafeArray<AnimBoneDyn>;
        using PointBuffer = SafeArray<Vec2d, 8, MemoryId::ID_SAFE_ARRAY>;

        AnimInfo();
        AnimInfo(const AnimInfo&) = delete;
        AnimInfo& operator=(const AnimInfo&) = delete;
        ~AnimInfo();

        // ---- Inputs, set by the owner every frame ----
        SubAnimSet* getSubAnimSet() const { return m_subAnimSet; }
        void setSubAnimSet(SubAnimSet* set) { m_subAnimSet = set; }
        /// The set's skeleton; null without a set.
        AnimSkeleton* getSkeleton() const;
        /// Never null: without the owner's list, a static list of one default frame info.
        const AnimFrameInfoList& getVecAnimFrameInfo() const;
        /// Not owned; null restores the default list.
        void setVecAnimFrameInfo(const AnimFrameInfoList* infos) { m_frameInfos = infos; }
        /// The track of the sub-animation frame info i names; null when there is none.
        const AnimTrack* getFrameTrack(uint32_t i) const;
        float getFrame(uint32_t i) const;

        // ---- Buffers ----
        AnimFrameData& getCurrentFrameData() { return m_frameData[m_currentFrameData]; }
        const AnimFrameData& getCurrentFrameData() const { return m_frameData[m_currentFrameData]; }
        AnimFrameData& getWorkingFrameData() { return m_frameData[workingIndex()]; }
        const AnimFrameData& getWorkingFrameData() const { return m_frameData[workingIndex()]; }
        AnimFrameData& getPreviousFrameData() { return m_frameData[2]; }
        const AnimFrameData& getPreviousFrameData() const { return m_frameData[2]; }
        BoneList& getCurrentBoneList() { return getCurrentFrameData().bones; }
        BoneList& getWorkingBoneList() { return getWorkingFrameData().bones; }
        const BoneList& getWorkingBoneList() const { return getWorkingFrameData().bones; }
        const vector<StringID, MemoryId::ID_VECTOR>& getCurrentPolyList() const { return getCurrentFrameData().polylines; }
        const vector<StringID, MemoryId::ID_VECTOR>& getWorkingPolyList() const { return getWorkingFrameData().polylines; }
        uint32_t getCurrentFrameDataIndex() const { return m_currentFrameData; }

        // ---- Operations ----
        /// Samples every frame info into the working buffer, blends from the previous pose and
        /// finishes the pose in draw space. The buffer is left as it was without frame infos, a
        /// skeleton with bones, a track per info or tracks that fit the skeleton.
        void computeFrame();
        /// The working buffer's sub-animation indices, template switches and polylines.
        void fillFrameLists();
        /// The working bones to draw space with the root at the origin; false without a root.
        bool anchorRoot(bool resetRoot);
        /// The points of every working polyline the skeleton has.
        void computePolylines();
        /// The current buffer's when current or when not double buffered, else the working one's.
        PointBuffer& getPolylinePointBuffer(bool current);
        Vec2d* getPolylinePointBufferBegin() { return getPolylinePointBuffer(true).data(); }
        uint32_t getPolylinePointBufferSize() { return getPolylinePointBuffer(true).size(); }
        /// The first point of that polyline, registered on first use; null without a skeleton,
        /// such a polyline or points.
        Vec2d* getPolylinePoints(StringID name, bool current);

        /// A new range of the template's point count, even when the template has one already.
        AnimPatchPointDyn* addTemplatePatchPoints(const AnimTemplate* patchTemplate);
        /// The first range registered for the template; null when none is.
        AnimPatchPointDyn* getTemplatePatchPoints(const AnimTemplate* patchTemplate);
        /// Forgets the ranges; the buffer keeps its size and storage.
        void clearTemplatePatchPoints();
        uint32_t getPatchPointCount() const { return m_patchPointCount; }
        uint32_t getPatchPointCapacity() const { return m_patchPointCapacity; }
        uint32_t getPolylinePointCapacity() const { return m_polylinePointCapacity; }

        /// Makes the working buffer current; nothing while the working bones are empty.
        void swapFrameData();
        /// Snapshots the current pose as the blend source, when there is one, with weight b.
        void startBlend(float b);
        void stopBlend();
        /// Mirrors the previous pose, for a new animation that faces the other way.
        void mirrorPreviousFrameData();

        // ---- Plain fields the owner and the draw read and write ----
        float m_depth = 0.0f;
        AABB m_scissorBox; // invalidated by the constructor
        bool m_scissorBoxInViewportUnits = false;
        AABB m_boundingBox;
        int32_t m_zSplitIndex = -1; // first patch of the front range; -1: no split
        uint32_t m_renderPass = 0;
        bool m_doubleBuffered = false;
        bool m_useRootRotation = true; // false: the root's local angle is forced to 0
        bool m_facingFlag = false;     // stored for the owner; nothing here reads it
        bool m_canonizeTransitions = true; // blend local angles along the shortest turn
        float m_zOrderExtract = 0.0f;
        AnimGlobalData m_globalData;
        Color m_selfIllumColor = Color::zero();
        uint32_t m_hDiv = 2;
        uint32_t m_vDiv = 2;
        uint32_t m_vertexFormat = 0x4005;
        float m_blend = 0.0f;         // weight of the previous pose; -1 after stopBlend
        bool m_polylineBonesOnly = false; // only the bones polylines hang on

        const vector<AnimFrameCache>& getFrameCaches() const { return m_frameCaches; }

    private:
        uint32_t workingIndex() const { return m_doubleBuffered ? 1u - m_currentFrameData : m_currentFrameData; }
        /// On a change of skeleton the previous pose, made for the other one, is dropped.
        void adoptSkeleton(const AnimSkeleton& skeleton);

        SubAnimSet* m_subAnimSet = nullptr;         // not owned
        const AnimFrameInfoList* m_frameInfos = nullptr; // not owned
        vector<AnimFrameCache> m_frameCaches;       // one per frame info
        uint32_t m_currentFrameData = 0;            // 0 or 1
        AnimFrameData m_frameData[3];               // 0, 1: the double buffer; 2: the previous pose
        const AnimSkeleton* m_lastSkeleton = nullptr; // the skeleton the working bones were sized for
        uint32_t m_patchPointCapacity = 16;
        SafeArray<AnimPatchPointDyn, 8, MemoryId::ID_SAFE_ARRAY> m_patchPointDynList;
        uint32_t m_patchPointCount = 0;
        KeyArray<IndexSize> m_templatePatchPointIndex; // key: the template's address
        uint32_t m_polylinePointCapacity = 2;
        KeyArray<uint32_t> m_polylinePointIndex;       // key: a polyline's id; never cleared
    };
}
