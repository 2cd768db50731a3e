#include "animation/AnimTrack.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimBone.h"
#include "animation/AnimBoneDyn.h"
#include "animation/AnimManager.h"
#include "animation/AnimMarkerEvent.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTrackBonePASCut.h"
#include "core/math/Angle.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/Versioning.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr float kQuantum = 1.0f / 32768.0f; // 2^-15
        constexpr float kAlphaUnit = 0.003921569f;  // 1/255

        // Bytes of the smallest record of each list in the stream: a count above what the bytes
        // left could hold is refused before anything is allocated for it.
        constexpr uint64_t kBMLBytes = 8;          // frame, template count
        constexpr uint64_t kTemplateRefBytes = 8;
        constexpr uint64_t kPASBytes = 12;
        constexpr uint64_t kZALBytes = 8;
        constexpr uint64_t kPolylineBytes = 8;     // frame, name count
        constexpr uint64_t kStringIDBytes = 4;
        constexpr uint64_t kBonesListBytes = 8;
        constexpr uint64_t kFrameEventsBytes = 8;  // frame, event count
        constexpr uint64_t kEventBytes = 20;       // type code, name, position, bone
        constexpr uint64_t kSoundEventBytes = 12;
        constexpr uint64_t kVec2dBytes = 8;
        constexpr uint64_t kDependencyBytes = 20;  // id, then a path record of four words at least

        bool fits(ArchiveMemory& archive, uint32_t count, uint64_t recordBytes)
        {
            if (archive.hasError() || uint64_t(count) * recordBytes > archive.getRemaining())
            {
                archive.setError();
                return false;
            }
            return true;
        }

        /// The count of a list, refused (error set) when its records could not fit in the bytes left.
        bool readCount(ArchiveMemory& archive, uint32_t& count, uint64_t recordBytes)
        {
            count = 0;
            archive.serialize(count);
            return fits(archive, count, recordBytes);
        }

        void writeCount(ArchiveMemory& archive, uint64_t size)
        {
            uint32_t count = static_cast<uint32_t>(size);
            archive.serialize(count);
        }

        /// The frame number keys are compared with: the frame truncated, as a 16-bit number.
        /// Frames are not negative by contract; out-of-range values are kept defined anyway.
        uint16_t frameNumber(float frame)
        {
            if (!(frame >= 0.0f))
                return 0;
            if (frame >= 2147483520.0f)
                return 0xFFFFu;
            return static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(frame)));
        }

        /// NormalizeAnglePI with the in-range case kept inline: sampling normalizes three angles
        /// per bone and layer, and nearly all of them are already in range. NaN stays NaN either way.
        inline void normalizePI(float& angle)
        {
            if (angle < -kPi || angle > kPi)
                NormalizeAnglePI(angle);
        }

        void takeCut(AnimTrackBone& sample, const AnimTrackBonePASCut& cut)
        {
            sample.pos = cut.pos;
            sample.angle = cut.angle;
            sample.scale = cut.scale;
        }

        /// The halving search of a bone's keys: lo and hi end adjacent (or equal) around fi.
        template <class Key>
        void searchKeys(const Key* keys, int64_t& lo, int64_t& hi, uint16_t fi)
        {
            while (hi - lo > 1)
            {
                const int64_t mid = (lo + hi) / 2;
                if (keys[mid].frame >= fi)
                    hi = mid;
                else
                    lo = mid;
            }
        }

        /// Entry in force at frame among entries in rising frame order, or null.
        template <class Entry, class List>
        const Entry* entryAtFrame(const List& list, float frame)
        {
            if (list.size() == 0)
                return nullptr;
            const float r = std::floor(frame + 0.5f);
            uint64_t lo = 0;
            uint64_t hi = list.size() - 1;
            while (hi - lo > 1)
            {
                const uint64_t mid = (lo + hi) / 2;
                if (list[mid].frame > r)
                    hi = mid;
                else
                    lo = mid;
            }
            if (list[hi].frame <= r)
                return &list[hi];
            if (list[lo].frame <= r)
                return &list[lo];
            return nullptr;
        }
    }

    // ---- Element records ----

    void AnimTrackBonesList::serialize(ArchiveMemory& archive)
    {
        archive.serialize(pasStart);
        archive.serialize(pasCount);
        archive.serialize(zalStart);
        archive.serialize(zalCount);
    }

    void AnimTrackBonePAS::getPos(Vec2d& out, float range) const
    {
        out = Vec2d(float(posX) * range * kQuantum, float(posY) * range * kQuantum);
    }

    float AnimTrackBonePAS::getAngle(float range) const { return range * float(angle) * kQuantum; }

    void AnimTrackBonePAS::getScale(Vec2d& out, float range) const
    {
        out = Vec2d(float(scaleX) * range * kQuantum, float(scaleY) * range * kQuantum);
    }

    void AnimTrackBonePAS::serialize(ArchiveMemory& archive)
    {
        archive.serialize(frame);
        archive.serialize(angle);
        archive.serialize(posX);
        archive.serialize(posY);
        archive.serialize(scaleX);
        archive.serialize(scaleY);
    }

    void AnimTrackBoneZAL::serialize(ArchiveMemory& archive)
    {
        archive.serialize(frame);
        archive.serialize(z);
        archive.serialize(alpha);
    }

    void TemplateRef::serialize(ArchiveMemory& archive)
    {
        bankId.serialize(archive);
        templateId.serialize(archive);
    }

    void AnimTrackFrameSoundEvents::serialize(ArchiveMemory& archive)
    {
        id.serialize(archive);
        archive.serialize(value);
        archive.serialize(flags);
    }

    // ---- Track ----

    AnimTrack::AnimTrack()
    {
        m_bounds.invalidate();
        m_scissor.invalidate();
    }

    AnimTrack::~AnimTrack()
    {
        clear();
    }

    void AnimTrack::clear()
    {
        for (AnimTrackFrameEvents& entry : m_frameEvents)
        {
            for (AnimMarkerEvent* event : entry.events)
                delete event;
            entry.events.clear();
        }
        m_frameEvents.clear();
    }

    bool AnimTrack::isOutdated() const
    {
        AnimManager* anims = AnimManager::getptr();
        FileManager* files = FileManager::getptr();
        if (anims == nullptr || files == nullptr)
            return false;
        return files->getFileTime(anims->getPath(m_sourceId)) != m_sourceTime;
    }

    bool AnimTrack::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            write(archive);
            return true;
        }
        if (!read(archive))
        {
            clear();
            return false;
        }
        return true;
    }

    void AnimTrack::write(ArchiveMemory& archive)
    {
        uint32_t version = Versioning::animTrackVer;
        archive.serialize(version);
        archive.serialize(m_lastFrame);

        writeCount(archive, m_bmls.size());
        for (AnimTrackBML& bml : m_bmls)
        {
            archive.serialize(bml.frame);
            writeCount(archive, bml.templates.size());
            for (TemplateRef& ref : bml.templates)
                ref.serialize(archive);
        }
        writeCount(archive, m_boneKeys.size());
        for (AnimTrackBonePAS& key : m_boneKeys)
            key.serialize(archive);
        writeCount(archive, m_zalKeys.size());
        for (AnimTrackBoneZAL& key : m_zalKeys)
            key.serialize(archive);
        archive.serialize(m_angleRange);
        archive.serialize(m_posRange);
        archive.serialize(m_scaleRange);

        writeCount(archive, m_polylines.size());
        for (AnimTrackPolyline& polyline : m_polylines)
        {
            archive.serialize(polyline.frame);
            writeCount(archive, polyline.polylines.size());
            for (StringID& name : polyline.polylines)
                name.serialize(archive);
        }
        writeCount(archive, m_bonesLists.size());
        for (AnimTrackBonesList& list : m_bonesLists)
            list.serialize(archive);

        writeCount(archive, m_frameEvents.size());
        for (AnimTrackFrameEvents& entry : m_frameEvents)
        {
            archive.serialize(entry.frame);
            // A null slot has no record to write: it is left out of the count as well.
            uint32_t eventCount = 0;
            for (AnimMarkerEvent* event : entry.events)
                eventCount += event != nullptr ? 1u : 0u;
            archive.serialize(eventCount);
            for (AnimMarkerEvent* event : entry.events)
            {
                if (event == nullptr)
                    continue;
                uint32_t type = event->getCookedType();
                archive.serialize(type);
                event->serializeCooked(archive);
            }
        }
        writeCount(archive, m_soundEvents.size());
        for (AnimTrackFrameSoundEvents& sound : m_soundEvents)
            sound.serialize(archive);
        writeCount(archive, m_rootPositions.size());
        for (Vec2d& position : m_rootPositions)
            position.serialize(archive);
        m_bounds.serialize(archive);
        m_scissor.serialize(archive);

        AnimManager* anims = AnimManager::getptr();
        m_sourceId.serialize(archive);
        Path path = anims != nullptr ? anims->getPath(m_sourceId) : Path::EmptyPath;
        path.serialize(archive);
        writeCount(archive, m_dependencyIds.size());
        for (StringID& id : m_dependencyIds)
        {
            id.serialize(archive);
            path = anims != nullptr ? anims->getPath(id) : Path::EmptyPath;
            path.serialize(archive);
        }
        archive.serialize(m_sourceTime);
        archive.serialize(m_flags);
    }

    bool AnimTrack::read(ArchiveMemory& archive)
    {
        clear();
        // Any version goes on with this layout.
        uint32_t version = 0;
        archive.serialize(version);
        archive.serialize(m_lastFrame);

        uint32_t count = 0;
        m_bmls.clear();
        if (!readCount(archive, count, kBMLBytes) || !m_bmls.resize(count))
            return false;
        for (AnimTrackBML& bml : m_bmls)
        {
            archive.serialize(bml.frame);
            uint32_t refCount = 0;
            if (!readCount(archive, refCount, kTemplateRefBytes) || !bml.templates.resize(refCount))
                return false;
            for (TemplateRef& ref : bml.templates)
                ref.serialize(archive);
        }

        m_boneKeys.clear();
        if (!readCount(archive, count, kPASBytes) || !m_boneKeys.resize(count))
            return false;
        for (AnimTrackBonePAS& key : m_boneKeys)
            key.serialize(archive);
        m_zalKeys.clear();
        if (!readCount(archive, count, kZALBytes) || !m_zalKeys.resize(count))
            return false;
        for (AnimTrackBoneZAL& key : m_zalKeys)
            key.serialize(archive);
        archive.serialize(m_angleRange);
        archive.serialize(m_posRange);
        archive.serialize(m_scaleRange);

        m_polylines.clear();
        if (!readCount(archive, count, kPolylineBytes) || !m_polylines.resize(count))
            return false;
        for (AnimTrackPolyline& polyline : m_polylines)
        {
            archive.serialize(polyline.frame);
            uint32_t nameCount = 0;
            if (!readCount(archive, nameCount, kStringIDBytes) || !polyline.polylines.resize(nameCount))
                return false;
            for (StringID& name : polyline.polylines)
                name.serialize(archive);
        }

        m_bonesLists.clear();
        if (!readCount(archive, count, kBonesListBytes) || !m_bonesLists.resize(count))
            return false;
        for (AnimTrackBonesList& list : m_bonesLists)
            list.serialize(archive);

        if (!readCount(archive, count, kFrameEventsBytes) || !m_frameEvents.resize(count))
            return false;
        for (AnimTrackFrameEvents& entry : m_frameEvents)
        {
            archive.serialize(entry.frame);
            uint32_t eventCount = 0;
            if (!readCount(archive, eventCount, kEventBytes) || !entry.events.reserve(eventCount))
                return false;
            for (uint32_t i = 0; i < eventCount; ++i)
            {
                uint32_t type = 0;
                archive.serialize(type);
                // An unknown code has no record length to skip by: the rest of the stream
                // cannot be read in step, so the whole track is refused.
                AnimMarkerEvent* event = archive.hasError() ? nullptr : createAnimMarkerEvent(type);
                if (event == nullptr)
                    return false;
                entry.events.push_back(event); // capacity reserved above
                event->serializeCooked(archive);
                if (archive.hasError())
                    return false;
            }
        }

        m_soundEvents.clear();
        if (!readCount(archive, count, kSoundEventBytes) || !m_soundEvents.resize(count))
            return false;
        for (AnimTrackFrameSoundEvents& sound : m_soundEvents)
            sound.serialize(archive);
        m_rootPositions.clear();
        if (!readCount(archive, count, kVec2dBytes) || !m_rootPositions.resize(count))
            return false;
        for (Vec2d& position : m_rootPositions)
            position.serialize(archive);
        m_bounds.serialize(archive);
        m_scissor.serialize(archive);

        // The paths go to the animation manager only once the whole track is known sound, so a
        // refused file leaves no entry behind.
        m_sourceId.serialize(archive);
        Path sourcePath;
        sourcePath.serialize(archive);
        m_dependencyIds.clear();
        vector<Path, MemoryId::ID_ANIM_DATA> dependencyPaths;
        if (!readCount(archive, count, kDependencyBytes) || !m_dependencyIds.reserve(count) ||
            !dependencyPaths.resize(count))
            return false;
        for (uint32_t i = 0; i < count; ++i)
        {
            StringID id;
            id.serialize(archive);
            dependencyPaths[i].serialize(archive);
            if (archive.hasError())
                return false;
            m_dependencyIds.push_back(id); // capacity reserved above
        }
        archive.serialize(m_sourceTime);
        archive.serialize(m_flags);
        if (archive.hasError() || !hasListsInRange())
            return false;

        if (AnimManager* anims = AnimManager::getptr())
        {
            anims->setPath(sourcePath, m_sourceId);
            for (uint32_t i = 0; i < count; ++i)
                anims->setPath(dependencyPaths[i], m_dependencyIds[i]);
        }
        return true;
    }

    bool AnimTrack::hasListsInRange() const
    {
        for (const AnimTrackBonesList& list : m_bonesLists)
        {
            if (uint32_t(list.pasStart) + list.pasCount > m_boneKeys.size() ||
                uint32_t(list.zalStart) + list.zalCount > m_zalKeys.size())
                return false;
        }
        return true;
    }

    // ---- Sampling ----

    void AnimTrack::computeBones(const AnimSkeleton& skeleton, SafeArray<AnimBoneDyn>& pose,
                                 AnimTrackBonePASCutArray& cuts, bool usePatches, const uint8_t* mask,
                                 bool polylineOnly, float frame, float weight) const
    {
        // Bones past any of the arrays are outside the caller's contract: left alone.
        uint32_t count = pose.size() < m_bonesLists.size() ? pose.size() : uint32_t(m_bonesLists.size());
        count = count < cuts.size() / 3u ? count : cuts.size() / 3u;
        auto sampleInto = [&](const AnimBone* bone, uint32_t i) {
            if (mask != nullptr && mask[i] == 0)
                return;
            AnimTrackBone sample;
            if (sampleBone(sample, cuts.data() + 3u * i, m_bonesLists[i], frame))
                UpdateBoneWithoutLock(bone, pose[i], sample, weight, usePatches);
        };
        if (polylineOnly)
        {
            for (const AnimBone* bone : skeleton.getPolylineBoneOrder())
            {
                const int32_t index = bone->getIndex();
                if (index >= 0 && uint32_t(index) < count)
                    sampleInto(bone, uint32_t(index));
            }
            return;
        }
        // The update does not read the bone: no lookup per bone here.
        for (uint32_t i = 0; i < count; ++i)
            sampleInto(nullptr, i);
    }

    bool AnimTrack::sampleBone(AnimTrackBone& sample, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& list,
                               float frame) const
    {
        if (list.pasCount == 0 && list.zalCount == 0)
            return false;
        const float f = frame;
        const uint16_t fi = frameNumber(frame);

        if (list.pasCount > 0)
        {
            bool isHit = false;
            int64_t h = -1;
            for (uint32_t k = 0; k < 2 && !isHit; ++k)
            {
                const AnimTrackBonePASCut& p = cuts[k];
                const AnimTrackBonePASCut& q = cuts[k + 1];
                h = p.keyIndex;
                if (p.frame < 0.0f)
                    break;
                if (q.frame < 0.0f)
                {
                    // p is the last key: it holds from its frame on.
                    if (p.frame <= f)
                    {
                        takeCut(sample, p);
                        isHit = true;
                    }
                }
                else if (p.frame <= f && f <= q.frame)
                {
                    if (p.frame == f)
                        takeCut(sample, p);
                    else if (q.frame == f)
                        takeCut(sample, q);
                    else
                        CacheInterpolate(sample, p, q, (f - p.frame) / (q.frame - p.frame));
                    isHit = true;
                }
            }
            if (!isHit)
            {
                const AnimTrackBonePAS* keys = m_boneKeys.data();
                const int64_t last = int64_t(list.pasStart) + list.pasCount - 1;
                int64_t lo = list.pasStart;
                int64_t hi = last;
                if (h >= lo && h + 1 < hi)
                {
                    if (keys[h].frame <= fi)
                        lo = h;
                    if (keys[h + 1].frame >= fi)
                        hi = h + 1;
                }
                searchKeys(keys, lo, hi, fi);

                // Playing on moves the window forward by a key or two: the cuts already decoded
                // for those keys move down instead of being decoded again. Only the last two are
                // looked at; the first one's key index seeds the z/alpha search.
                int64_t kept = 0;
                if (cuts[2].frame >= 0.0f && cuts[2].keyIndex == lo)
                {
                    cuts[0] = cuts[2];
                    kept = 1;
                }
                else if (cuts[1].frame >= 0.0f && cuts[1].keyIndex == lo)
                {
                    cuts[0] = cuts[1];
                    cuts[1] = cuts[2];
                    kept = 2;
                }
                const int64_t filled = last - lo + 1 < 3 ? last - lo + 1 : 3;
                for (int64_t c = kept; c < 3; ++c)
                {
                    AnimTrackBonePASCut& cut = cuts[c];
                    if (lo + c > last)
                    {
                        cut.frame = -1.0f;
                        continue;
                    }
                    const AnimTrackBonePAS& key = keys[lo + c];
                    cut.frame = float(key.frame);
                    key.getPos(cut.pos, m_posRange);
                    cut.angle = key.getAngle(m_angleRange);
                    key.getScale(cut.scale, m_scaleRange);
                    cut.keyIndex = static_cast<int32_t>(lo + c);
                }
                const AnimTrackBonePASCut& a0 = cuts[0];
                const AnimTrackBonePASCut& a1 = filled >= 2 ? cuts[1] : cuts[0];
                if (a0.frame >= f)
                    takeCut(sample, a0);
                else if (a1.frame <= f)
                    takeCut(sample, a1);
                else
                    CacheInterpolate(sample, a0, a1, (f - a0.frame) / (a1.frame - a0.frame));
                normalizePI(sample.angle);
            }
        }

        if (list.zalCount > 0)
        {
            const AnimTrackBoneZAL* keys = m_zalKeys.data();
            int64_t lo = list.zalStart;
            int64_t hi = int64_t(list.zalStart) + list.zalCount - 1;
            const int64_t h = cuts[0].keyIndex;
            if (h >= lo && h + 1 < hi)
            {
                if (keys[h].frame <= fi)
                    lo = h;
                if (keys[h + 1].frame > fi)
                    hi = h + 1;
            }
            searchKeys(keys, lo, hi, fi);
            // The first cut's key index doubles as the seed of the next z/alpha search.
            cuts[0].keyIndex = static_cast<int32_t>(lo);
            const AnimTrackBoneZAL& a = keys[lo];
            const AnimTrackBoneZAL& b = keys[hi];
            if (float(a.frame) >= f)
            {
                sample.alpha = float(a.alpha) * kAlphaUnit;
                sample.z = a.z;
            }
            else if (float(b.frame) <= f)
            {
                sample.alpha = float(b.alpha) * kAlphaUnit;
                sample.z = b.z;
            }
            else
            {
                const float t = (f - float(a.frame)) / float(int32_t(b.frame) - int32_t(a.frame));
                sample.z = a.z * (1.0f - t) + b.z * t;
                sample.alpha = (float(a.alpha) * (1.0f - t) + float(b.alpha) * t) * kAlphaUnit;
            }
        }
        return true;
    }

    void AnimTrack::CacheInterpolate(AnimTrackBone& sample, const AnimTrackBonePASCut& a, const AnimTrackBonePASCut& b,
                                     float t)
    {
        const float u = 1.0f - t;
        sample.pos = Vec2d(a.pos.x() * u + b.pos.x() * t, a.pos.y() * u + b.pos.y() * t);
        // The turn takes the short way.
        float d = b.angle - a.angle;
        normalizePI(d);
        sample.angle = a.angle + t * d;
        sample.scale = Vec2d(a.scale.x() * u + b.scale.x() * t, a.scale.y() * u + b.scale.y() * t);
    }

    bool AnimTrack::UpdateBoneWithoutLock(const AnimBone* /*bone*/, AnimBoneDyn& record, const AnimTrackBone& sample,
                                          float weight, bool usePatches)
    {
        const float oldZ = record.m_z;
        if (weight == 1.0f)
        {
            record.m_localPos = record.m_localPos + sample.pos;
            record.m_localAngle += sample.angle;
            record.m_alpha += sample.alpha;
            record.m_scale = Vec2d(record.m_scale.x() * sample.scale.x(), record.m_scale.y() * sample.scale.y());
        }
        else
        {
            record.m_localPos = record.m_localPos + sample.pos * weight;
            record.m_localAngle += sample.angle * weight;
            record.m_alpha += sample.alpha * weight;
            record.m_scale = Vec2d(record.m_scale.x() * std::pow(std::fabs(sample.scale.x()), weight),
                                   record.m_scale.y() * std::pow(std::fabs(sample.scale.y()), weight));
        }
        if (usePatches)
        {
            record.m_z += sample.z;
            // The record takes the sign of the sample.
            float x = record.m_scale.x();
            float y = record.m_scale.y();
            if (x * sample.scale.x() < 0.0f)
                x = -x;
            if (y * sample.scale.y() < 0.0f)
                y = -y;
            record.m_scale = Vec2d(x, y);
        }
        normalizePI(record.m_localAngle);
        return record.m_z != oldZ;
    }

    const AnimTrackBML* AnimTrack::getBMLAtFrame(float frame) const
    {
        return entryAtFrame<AnimTrackBML>(m_bmls, frame);
    }

    const AnimTrackPolyline* AnimTrack::getPolylinesAtFrame(float frame) const
    {
        return entryAtFrame<AnimTrackPolyline>(m_polylines, frame);
    }

    uint32_t AnimTrack::getEvents(SafeArray<AnimMarkerEvent*>& out, bool includeAnimationEvents, float from,
                                  float to) const
    {
        const uint64_t count = m_frameEvents.size();
        uint64_t start = 0;
        while (start < count && !(m_frameEvents[start].frame >= from))
            ++start;
        if (start == count || m_frameEvents[start].frame > to)
            return 0;
        uint64_t stop = start;
        while (stop < count && !(m_frameEvents[stop].frame >= to))
            ++stop;
        uint32_t appended = 0;
        for (uint64_t i = start; i < stop; ++i)
        {
            for (AnimMarkerEvent* event : m_frameEvents[i].events)
            {
                if (event == nullptr)
                    continue;
                if (!includeAnimationEvents && event->GetObjectClassCRC() == AnimAnimationEvent::GetClassCRCStatic())
                    continue;
                if (out.push_back(event))
                    ++appended;
            }
        }
        return appended;
    }

    float AnimTrack::getEventFrame(uint32_t classCRC, StringID name) const
    {
        for (const AnimTrackFrameEvents& entry : m_frameEvents)
        {
            for (const AnimMarkerEvent* event : entry.events)
            {
                if (event != nullptr && event->GetObjectClassCRC() == classCRC && event->getName() == name)
                    return entry.frame;
            }
        }
        return -1.0f;
    }
}
