#include "online/CrossPromotionAdapter.h"

namespace TYG
{
    CrossPromotionAdapter::CrossPromotionAdapter() = default;
    CrossPromotionAdapter::~CrossPromotionAdapter() = default;

    void CrossPromotionAdapter::start()
    {
        ++m_startCount;
    }
}
