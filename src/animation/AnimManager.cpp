#include "animation/AnimManager.h"

namespace TYG
{
    void AnimManager::endBatch() { ++m_endBatchCount; }
    void AnimManager::collectJobs() { ++m_collectJobsCount; }
    void AnimManager::prepareDraw(bool) { ++m_prepareDrawCount; }
    void AnimManager::prepareView(View*) { ++m_prepareViewCount; }
    void AnimManager::visibilityPass(View*) { ++m_visibilityPassCount; }
}
