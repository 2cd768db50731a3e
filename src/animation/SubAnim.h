#pragma once

#include "animation/SubAnim_Template.h"

namespace TYG
{
    class AnimTrack;

    /// The run-time handle a sub-animation set keeps for each sub-animation: a template, shared
    /// or owned, and the instance's sync offset. Every forwarder needs a template.
    class SubAnim
    {
    public:
        SubAnim() = default;
        /// Frees an owned template.
        ~SubAnim();
        SubAnim(const SubAnim&) = delete;
        SubAnim& operator=(const SubAnim&) = delete;

        /// Null until one is set.
        SubAnim_Template* getTemplate() const { return m_template; }
        /// Points at a shared template (not owned); an owned one is freed.
        void setTemplate(SubAnim_Template* shared);
        /// Points at the template and owns it (memory id 7); a previously owned one is freed.
        void setInternalTemplate(SubAnim_Template* owned);

        /// Kept only when the template allows sync offsets. In bars.
        void setSyncOffset(float offset);
        float getSyncOffset() const { return m_syncOffset; }

        const StringID& getFriendlyName() const { return m_template->getFriendlyName(); }
        float getStart() const { return m_template->getStart(); }
        float getStop() const { return m_template->getStop(); }
        float getDuration() const { return m_template->getStop() - m_template->getStart(); }
        float getPlayRate() const { return m_template->getPlayRate(); }
        bool getIsLooped() const { return m_template->getIsLooped(); }
        bool getIsReversed() const { return m_template->getIsReversed(); }
        bool getIsProcedural() const { return m_template->getIsProcedural(); }
        bool getIsSync() const { return m_template->getIsSync(); }
        uint32_t getSyncEigthNote() const { return m_template->getSyncEigthNote(); }
        float getSyncRatio() const { return m_template->getSyncRatio(); }
        MetronomeType getMetronome() const { return m_template->getMetronome(); }
        bool getUseRootRotation() const { return m_template->getUseRootRotation(); }
        bool getUseRootFlip() const { return m_template->getUseRootFlip(); }
        bool getDefaultFlip() const { return m_template->getDefaultFlip(); }
        float getShadowMul() const { return m_template->getShadowMul(); }

        /// The loaded track of the template's track resource; null without one.
        AnimTrack* getTrack() const;

    private:
        SubAnim_Template* m_template = nullptr;         // may equal m_internalTemplate
        SubAnim_Template* m_internalTemplate = nullptr; // owned
        float m_syncOffset = 0.0f;                      // bars
    };
}
