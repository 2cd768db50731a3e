#pragma once

#include "animation/AnimationSerialize.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/FastArray.h"
#include "core/containers/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class AnimBone;
    class AnimBoneDyn;
    class AnimInfo;
    class SubAnimSet;
    struct AnimPatchZTexture;
    class AnimMarkerEvent;
    class AnimSkeleton;
    class ArchiveMemory;
    struct AnimTrackBonePASCut;
    using AnimTrackBonePASCutArray = SafeArray<AnimTrackBonePASCut, 8, MemoryId::ID_ANIM_BONES>;

    /// Where one bone's keys lie in the track's key arrays. Both counts 0: the track leaves the bone alone.
    struct AnimTrackBonesList
    {
        uint16_t pasStart = 0;
        uint16_t pasCount = 0;
        uint16_t zalStart = 0;
        uint16_t zalCount = 0;

        void serialize(ArchiveMemory& archive);
    };

    /// A quantized position/angle/scale key: raw values times the track's range times 2^-15.
    struct AnimTrackBonePAS
    {
        uint16_t frame = 0;
        int16_t angle = 0;
        int16_t posX = 0;
        int16_t posY = 0;
        int16_t scaleX = 1;
        int16_t scaleY = 1;

        void getPos(Vec2d& out, float range) const;
        /// Radians.
        float getAngle(float range) const;
        void getScale(Vec2d& out, float range) const;
        void serialize(ArchiveMemory& archive);
    };

    /// A z/alpha key; alpha in units of 1/255.
    struct AnimTrackBoneZAL
    {
        uint16_t frame = 0;
        int16_t alpha = 0;
        float z = 0.0f;

        /// frame, z, alpha: the stream's order, not the members'.
        void serialize(ArchiveMemory& archive);
    };

    /// A patch template of a patch bank.
    struct TemplateRef
    {
        StringID bankId;
        StringID templateId;

        void serialize(ArchiveMemory& archive);
    };

    /// The patch templates in force from a frame on.
    struct AnimTrackBML
    {
        using ByteArray = SafeArray<uint8_t, 8, MemoryId::ID_SAFE_ARRAY>;
        using PatchList = SafeArray<AnimPatchZTexture, 8, MemoryId::ID_SAFE_ARRAY>;

        /// Poses the points of every template the info's set resolves, bound and with points,
        /// into the info's patch-point buffer. A template whose bones lie outside the working
        /// bones (its bank rebound to another skeleton) is skipped.
        void computePatchPoints(AnimInfo& info) const;
        /// Marks, per reference, whether a bone of its template is set in boneMask (one byte per
        /// skeleton bone). Without a skeleton or with an empty mask, out is left as it was.
        void computeUsedTemplates(SubAnimSet& set, const ByteArray& boneMask, ByteArray& out) const;
        /// Appends the patches of every resolved template that wanted admits (empty: all), each
        /// with its material and z 0; answers out's new length.
        uint32_t collectPatchTextures(SubAnimSet& set, const ByteArray& wanted, PatchList& out) const;

        float frame = 0.0f;
        vector<TemplateRef, MemoryId::ID_ANIM_DATA> templates;
    };

    /// The skeleton polylines in force from a frame on, by name.
    struct AnimTrackPolyline
    {
        float frame = 0.0f;
        vector<StringID, MemoryId::ID_ANIM_DATA> polylines;
    };

    /// The marker events that fire on a frame; owned by the track.
    struct AnimTrackFrameEvents
    {
        float frame = 0.0f;
        SafeArray<AnimMarkerEvent*, 8, MemoryId::ID_SAFE_ARRAY> events;
    };

    /// Carried through the cooked form only; nothing evaluates it.
    struct AnimTrackFrameSoundEvents
    {
        StringID id;
        float value = 0.0f;
        uint32_t flags = 0;

        void serialize(ArchiveMemory& archive);
    };

    /// One bone's sample at a frame: offsets onto the pose. The defaults are what the bone
    /// contributes for the parts its keys do not cover.
    struct AnimTrackBone
    {
        Vec2d pos;
        float angle = 0.0f;
        Vec2d scale = Vec2d(1.0f, 1.0f);
        float z = 0.0f;
        float alpha = 0.0f;
    };

    /// One cooked animation of a skeleton ("anm"): per-bone quantized keys, template and polyline
    /// switches, marker events and root positions, at 60 frames per second. Read-only once loaded;
    /// the fields are read directly by the animation code.
    class AnimTrack : public AnimationSerialize
    {
    public:
        /// The frame step: 1/60 s as the 32-bit float 0.016666668.
        static constexpr float kFrameStep = 1.0f / 60.0f;

        AnimTrack();
        AnimTrack(const AnimTrack&) = delete;
        AnimTrack& operator=(const AnimTrack&) = delete;
        ~AnimTrack() override;

        /// Reading checks every count against the bytes left and every index against its array,
        /// and registers the source and dependency paths with the animation manager only once the
        /// whole track has proved sound. False (the track emptied) on any fault.
        bool serialize(ArchiveMemory& archive) override;
        /// Deletes the marker events and empties the event list; the other lists go with the track.
        void clear() override;
        /// Whether the source file's stamp now differs from the one it was cooked from.
        bool isOutdated() const override;

        /// (lastFrame + 1) / 60 seconds.
        float getDuration() const { return (m_lastFrame + 1.0f) * kFrameStep; }

        // ---- Sampling ----
        /// Adds every bone's sample at frame, times weight, onto pose. cuts holds three per
        /// skeleton bone and belongs to the caller; mask (one byte per bone, nonzero = sampled)
        /// may be null. The caller checks that bonesLists has one entry per skeleton bone; bones
        /// beyond the pose, the lists or the cuts are left alone. Allocates nothing.
        void computeBones(const AnimSkeleton& skeleton, SafeArray<AnimBoneDyn>& pose, AnimTrackBonePASCutArray& cuts,
                          bool usePatches, const uint8_t* mask, bool polylineOnly, float frame, float weight) const;
        /// The bone's sample at frame through its three cuts; false when it has no key at all.
        bool sampleBone(AnimTrackBone& sample, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& list,
                        float frame) const;
        static void CacheInterpolate(AnimTrackBone& sample, const AnimTrackBonePASCut& a,
                                     const AnimTrackBonePASCut& b, float t);
        /// Adds sample times weight onto record; true when the record's z changed. bone is not used.
        static bool UpdateBoneWithoutLock(const AnimBone* bone, AnimBoneDyn& record, const AnimTrackBone& sample,
                                          float weight, bool usePatches);

        /// The template switch in force at frame, or null.
        const AnimTrackBML* getBMLAtFrame(float frame) const;
        /// The polyline switch in force at frame, or null.
        const AnimTrackPolyline* getPolylinesAtFrame(float frame) const;
        /// Appends the events of the entries with from <= frame < to (animation markers only when
        /// asked) to out, which is not emptied; answers how many were appended. The track keeps them.
        uint32_t getEvents(SafeArray<AnimMarkerEvent*>& out, bool includeAnimationEvents, float from,
                           float to) const;
        /// The frame of the first event of that class and name, or -1.
        float getEventFrame(uint32_t classCRC, StringID name) const;

        float m_lastFrame = 0.0f;
        AABB m_bounds;  // invalid by default
        AABB m_scissor; // invalid when the track uses none
        /// Bit 0: animates alpha; bit 1: default facing.
        uint32_t m_flags = 0;
        StringID m_sourceId; // registered with the animation manager with its path
        uint64_t m_sourceTime = 0;
        SafeArray<StringID, 8, MemoryId::ID_SAFE_ARRAY> m_dependencyIds;
        vector<AnimTrackBonesList, MemoryId::ID_ANIM_DATA> m_bonesLists; // one per skeleton bone
        FastArray<AnimTrackBonePAS> m_boneKeys;                          // bone after bone, frames rising
        vector<AnimTrackBoneZAL, MemoryId::ID_ANIM_DATA> m_zalKeys;      // grouped like m_boneKeys
        float m_angleRange = 0.0f;
        float m_posRange = 0.0f;
        float m_scaleRange = 0.0f;
        vector<Vec2d, MemoryId::ID_ANIM_DATA> m_rootPositions; // one per frame number
        vector<AnimTrackBML, MemoryId::ID_ANIM_DATA> m_bmls;   // frames rising
        vector<AnimTrackPolyline, MemoryId::ID_ANIM_DATA> m_polylines;
        vector<AnimTrackFrameEvents, MemoryId::ID_ANIM_DATA> m_frameEvents;
        vector<AnimTrackFrameSoundEvents, MemoryId::ID_ANIM_DATA> m_soundEvents;

    private:
        bool read(ArchiveMemory& archive);
        void write(ArchiveMemory& archive);
        /// Every bone list within the key arrays.
        bool hasListsInRange() const;
    };
}
