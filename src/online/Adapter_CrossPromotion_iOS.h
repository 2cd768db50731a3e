#pragma once

#include "online/CrossPromotionAdapter.h"

namespace TYG
{
    /// The cross-promotion adapter of iOS; starting it does nothing on this platform.
    class Adapter_CrossPromotion_iOS : public CrossPromotionAdapter
    {
    public:
        Adapter_CrossPromotion_iOS();
        ~Adapter_CrossPromotion_iOS() override;
    };
}
