#include "animation/AnimDraw.h"

#include "animation/AnimMeshScene.h"

namespace TYG
{
    void AnimDraw::fillDrawData(AnimMeshScene&)
    {
        m_drawDataList.clear();
        m_passZList.clear();
    }

    bool AnimDraw::draw(AnimMeshScene&, RenderPassContext&, GFXAdapter*, float, float, float) { return true; }

    bool AnimDraw::addPatch(const GFX_MATERIAL*, AnimSingleDrawData&, const Corner (&)[4], bool, bool) { return false; }

    void AnimDraw::computePatchControlPoints(const Corner (&)[4], bool, ControlPoints&) {}

    void AnimDraw::writePatchConstants(const GFX_MATERIAL*, AnimSingleDrawData&, const ControlPoints&,
                                       const float (&)[4])
    {
    }

    AnimSingleDrawData* AnimDraw::openBatch(GFX_MATERIAL*, uint32_t) { return nullptr; }

    void AnimDraw::setScissor(AnimMeshScene&, GFXAdapter*) {}
}
