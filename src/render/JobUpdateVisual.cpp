#include "render/JobUpdateVisual.h"

#include "animation/AnimLightComponent.h"

namespace TYG
{
    uint32_t JobUpdateVisual::s_tag = Job::kNoTag;

    void JobUpdateVisual::execute(bool /*immediate*/)
    {
        process(m_context.component, m_context.updateAnim, m_context.updateDraw);
    }

    void JobUpdateVisual::process(AnimLightComponent* component, bool updateAnim, bool updateDraw)
    {
        if (component != nullptr)
        {
            component->updateVisual(updateAnim, updateDraw);
        }
    }
}
