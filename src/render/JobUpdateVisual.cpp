#include "render/JobUpdateVisual.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimMeshScene.h"

namespace TYG
{
    uint32_t JobUpdateVisual::s_tag = Job::kNoTag;

    void JobUpdateVisual::execute(bool /*immediate*/)
    {
        process(m_context.component, m_context.updateAnim, m_context.updateDraw);
    }

    void JobUpdateVisual::process(AnimLightComponent* component, bool updateAnim, bool updateDraw)
    {
        if (component == nullptr)
        {
            return;
        }
        AnimMeshScene* scene = component->getAnimMeshScene();
        // Callers promise a scene; one that was released meanwhile leaves nothing to pose or draw.
        if (scene == nullptr)
        {
            return;
        }
        if (updateAnim)
        {
            scene->getAnimInfo().computeFrame();
            component->sendAnimMarkerEvents();
            // The hook may move the actor; the draw data below must see where it went.
            component->postAnimUpdate();
        }
        if (updateDraw)
        {
            component->updateDrawData();
        }
    }
}
