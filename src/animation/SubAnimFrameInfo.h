#pragma once

#include "core/containers/SafeArray.h"

#include <cstdint>

namespace TYG
{
    class AnimMarkerEvent;
    class CSerializerObject;
    class SubAnim;
    class SubAnimSet;

    /// The marker events a move collects; the pointers belong to the tracks.
    using AnimMarkerEventList = SafeArray<AnimMarkerEvent*, 8, MemoryId::ID_SAFE_ARRAY>;

    /// The playing state of one sub-animation of a set: which one, where its time is, how fast
    /// and which way it plays. The time operations do nothing while no sub-animation is selected.
    class SubAnimFrameInfo
    {
    public:
        /// set may be null; not owned.
        explicit SubAnimFrameInfo(SubAnimSet* set = nullptr) : m_set(set) {}

        /// The animated components' layout: subAnimIdx, cursor, playRate, curTime, isProcedural,
        /// isLooped. isReversed and the set stay out.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        void setSubAnimSet(SubAnimSet* set) { m_set = set; }
        SubAnimSet* getSubAnimSet() const { return m_set; }
        /// -1 for none.
        int32_t getSubAnimIdx() const { return m_subAnimIdx; }
        /// 0..1 of the play range, read by procedural play.
        void setCursor(float cursor) { m_cursor = cursor; }
        float getCursor() const { return m_cursor; }
        float getPlayRate() const { return m_playRate; }
        void setPlayRate(float rate) { m_playRate = rate; }
        /// Seconds.
        void setCurTime(float time) { m_curTime = time; }
        float getCurrentTime() const { return m_curTime; }
        bool getIsLooped() const { return m_isLooped; }
        void setIsLooped(bool looped) { m_isLooped = looped; }
        bool getIsReversed() const { return m_isReversed; }
        void setIsReversed(bool reversed) { m_isReversed = reversed; }
        bool getIsProcedural() const { return m_isProcedural; }
        void setIsProcedural(bool procedural) { m_isProcedural = procedural; }

        /// Null without a set or a selected index.
        SubAnim* getSubAnim() const;
        /// Selects the set's sub-animation at index (stored even when absent), copies its flags
        /// and rate and restarts it. startOffset: fraction of the duration; negative draws one
        /// from the shared seeder.
        void setSubAnimIdx(int32_t index, float startOffset);
        void restart(float startOffset);
        /// stop when reversed, else start.
        float getStartTime() const;
        /// Advances by dt seconds (or follows the cursor or the metronome) and collects into
        /// events, which may be null, the markers passed.
        void update(AnimMarkerEventList* events, float dt);
        /// Sets the time, wrapping or clamping at the end played towards, and collects into
        /// events, which may be null, the markers of the frames passed.
        void moveTo(float time, AnimMarkerEventList* events);
        /// Whether the time reached the end it plays towards, to the frame.
        bool isFinished() const;
        /// |curTime - getStartTime()| / duration; meaningful for a positive duration only.
        float computeCursor() const;

    private:
        SubAnimSet* m_set = nullptr;
        int32_t m_subAnimIdx = -1;
        float m_cursor = 0.0f;
        float m_playRate = 1.0f;
        float m_curTime = 0.0f; // seconds
        bool m_isProcedural = false;
        bool m_isLooped = false;
        bool m_isReversed = false;
    };
}
