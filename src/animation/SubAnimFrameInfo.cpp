#include "animation/SubAnimFrameInfo.h"

#include "animation/AnimMarkerEvent.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "animation/SubAnimSet.h"
#include "application/Singletons.h"
#include "core/math/Scalar.h"
#include "core/random/Seeder.h"
#include "core/serialize/CSerializerObject.h"
#include "sound/MetronomeManager.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        /// The nearest whole frame of a time, at the tracks' 60 frames per second.
        float frameOf(float time) { return std::floor(time / AnimTrack::kFrameStep + 0.5f); }

        /// A frame range [from, to); both -1 when nothing was passed.
        struct FrameRange
        {
            float from = -1.0f;
            float to = -1.0f;
        };
    }

    void SubAnimFrameInfo::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeI32(nullptr, m_subAnimIdx);
        serializer->serializeF32(nullptr, m_cursor);
        serializer->serializeF32(nullptr, m_playRate);
        serializer->serializeF32(nullptr, m_curTime);
        serializer->serializeBool(nullptr, m_isProcedural);
        serializer->serializeBool(nullptr, m_isLooped);
        serializer->CloseObjectGroup<SubAnimFrameInfo>();
    }

    SubAnim* SubAnimFrameInfo::getSubAnim() const
    {
        if (m_set == nullptr || m_subAnimIdx < 0)
            return nullptr;
        // A handle without a template has nothing to play: treated as no selection.
        SubAnim* subAnim = m_set->getSubAnim(m_subAnimIdx);
        return subAnim != nullptr && subAnim->getTemplate() != nullptr ? subAnim : nullptr;
    }

    void SubAnimFrameInfo::setSubAnimIdx(int32_t index, float startOffset)
    {
        m_subAnimIdx = index;
        const SubAnim* subAnim = getSubAnim();
        if (subAnim == nullptr)
            return;
        m_isProcedural = subAnim->getIsProcedural();
        m_isLooped = subAnim->getIsLooped();
        m_playRate = subAnim->getPlayRate();
        m_isReversed = subAnim->getIsReversed();
        restart(startOffset);
    }

    float SubAnimFrameInfo::getStartTime() const
    {
        const SubAnim* subAnim = getSubAnim();
        if (subAnim == nullptr)
            return 0.0f;
        return m_isReversed ? subAnim->getStop() : subAnim->getStart();
    }

    void SubAnimFrameInfo::restart(float startOffset)
    {
        const SubAnim* subAnim = getSubAnim();
        if (subAnim == nullptr)
            return;
        m_curTime = getStartTime();
        if (startOffset == 0.0f)
            return;
        if (startOffset < 0.0f)
            startOffset = Seeder::getSharedSeeder()->GetFloat();
        // Added whichever way it plays: a reversed one then starts above its stop and enters the
        // range from above.
        m_curTime += subAnim->getDuration() * startOffset;
    }

    void SubAnimFrameInfo::update(AnimMarkerEventList* events, float dt)
    {
        const SubAnim* subAnim = getSubAnim();
        if (subAnim == nullptr)
            return;
        const MetronomeType metronome = subAnim->getMetronome();
        const Singletons* singletons = subAnim->getIsSync() ? Singletons::get() : nullptr;
        const MetronomeManager* metronomes = singletons != nullptr ? singletons->getMetronomeManager() : nullptr;
        // Synced with no metronome to follow (none chosen, or no manager): plays on dt instead.
        const bool followsMetronome = subAnim->getIsSync() && metronome != METRONOME_NONE && metronomes != nullptr;
        if (!m_isProcedural || (subAnim->getIsSync() && !followsMetronome))
        {
            // The frame info's rate times the sub-animation's: setSubAnimIdx copies one into the
            // other, so a rate r plays r squared seconds per second.
            const float step = dt * m_playRate * subAnim->getPlayRate();
            moveTo(m_isReversed ? m_curTime - step : m_curTime + step, events);
            return;
        }
        if (followsMetronome)
        {
            const float offset = static_cast<float>(subAnim->getSyncEigthNote()) * 0.5f *
                                     metronomes->getOneOverBeatsPerBar(metronome) +
                                 subAnim->getSyncOffset();
            const float phase = metronomes->getPhase(false, metronome, offset, subAnim->getSyncRatio());
            moveTo(subAnim->getStart() + phase * subAnim->getDuration(), events);
            return;
        }
        moveTo(subAnim->getStart() + m_cursor * subAnim->getDuration(), events);
    }

    void SubAnimFrameInfo::moveTo(float time, AnimMarkerEventList* events)
    {
        const SubAnim* subAnim = getSubAnim();
        if (subAnim == nullptr)
        {
            m_curTime = time;
            return;
        }
        const float start = subAnim->getStart();
        const float stop = subAnim->getStop();
        const float duration = stop - start;
        const float startFrame = frameOf(start);
        const float stopFrame = frameOf(stop);

        const float oldFrame = frameOf(m_curTime);
        m_curTime = time;
        const float newFrame = frameOf(time);
        FrameRange a;
        FrameRange b;

        if (!m_isReversed && newFrame >= stopFrame)
        {
            a = {oldFrame, stopFrame};
            if (m_isLooped)
            {
                if (m_curTime > stop)
                    m_curTime = duration == 0.0f ? start : start + f32_Modulo(m_curTime - start, duration);
                else
                    m_curTime = start;
                b = {startFrame, frameOf(m_curTime)};
            }
            else
                m_curTime = stop;
        }
        else if (m_isReversed && newFrame <= startFrame)
        {
            a = {startFrame, oldFrame};
            if (m_isLooped)
            {
                // Exactly 1024 durations keep the dividend positive for times less than that far below.
                if (m_curTime < start)
                    m_curTime = duration == 0.0f ? start
                                                 : start + f32_Modulo(m_curTime + 1024.0f * duration - start, duration);
                else
                    m_curTime = stop;
                b = {frameOf(m_curTime), stopFrame};
            }
            else
                m_curTime = start;
        }
        else if (!m_isReversed)
        {
            if (oldFrame < newFrame)
                a = {oldFrame, newFrame};
            else if (oldFrame > newFrame)
            {
                // Set back: collected as if the play head had wrapped.
                a = {oldFrame, stopFrame};
                b = {startFrame, newFrame};
            }
        }
        else
        {
            if (oldFrame > newFrame)
                a = {newFrame, oldFrame};
            else if (newFrame > oldFrame)
            {
                a = {startFrame, oldFrame};
                b = {newFrame, stopFrame};
            }
        }

        if (events == nullptr)
            return;
        if (const AnimTrack* track = subAnim->getTrack())
        {
            for (const FrameRange& range : {a, b})
            {
                if (range.from >= 0.0f && range.to >= 0.0f)
                    track->getEvents(*events, false, range.from, range.to);
            }
        }
        // Also the events the caller already held; the track's shared objects keep the name.
        const StringID& friendly = subAnim->getFriendlyName();
        for (AnimMarkerEvent* event : *events)
        {
            if (event != nullptr)
                event->setFriendly(friendly);
        }
    }

    bool SubAnimFrameInfo::isFinished() const
    {
        const SubAnim* subAnim = getSubAnim();
        if (subAnim == nullptr)
            return false;
        const float frame = frameOf(m_curTime);
        return m_isReversed ? frame <= frameOf(subAnim->getStart()) : frame >= frameOf(subAnim->getStop());
    }

    float SubAnimFrameInfo::computeCursor() const
    {
        const SubAnim* subAnim = getSubAnim();
        // An empty range has no fraction to give: 0 instead of a division by zero.
        if (subAnim == nullptr || !(subAnim->getDuration() > 0.0f))
            return 0.0f;
        return f32_Abs(m_curTime - getStartTime()) / subAnim->getDuration();
    }
}
