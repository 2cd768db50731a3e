#pragma once

#include "world/Job.h"

#include <cstdint>

namespace TYG
{
    class AnimLightComponent;

    /// What one run of a JobUpdateVisual does.
    struct JobUpdateVisualContext
    {
        AnimLightComponent* component = nullptr; // not owned
        bool updateAnim = false; // pose, marker events, post-animation hook
        bool updateDraw = false; // draw data of the anim mesh scene
    };

    /// Brings an animated component's pose and draw data up to date. The component owns one
    /// and reuses it every frame; nothing but the context survives a run.
    class JobUpdateVisual : public Job
    {
    public:
        JobUpdateVisual() = default;

        uint32_t getTag() const override { return s_tag; }
        /// process() with the context; the argument is not used.
        void execute(bool immediate) override;

        void setContext(const JobUpdateVisualContext& context) { m_context = context; }
        const JobUpdateVisualContext& getContext() const { return m_context; }

        /// Pose, then marker events, then the post-animation hook (updateAnim), then the draw
        /// data (updateDraw). Does nothing for a null component or one without anim mesh scene.
        static void process(AnimLightComponent* component, bool updateAnim, bool updateDraw);

    private:
        static uint32_t s_tag; // kNoTag; nothing changes it
        JobUpdateVisualContext m_context;
    };
}
