#include "animation/AnimManager.h"

namespace TYG
{
    void AnimManager::endBatch() { ++m_endBatchCount; }
}
