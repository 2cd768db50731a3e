#include "online/Adapter_CrossPromotion_iOS.h"

namespace TYG
{
    Adapter_CrossPromotion_iOS::Adapter_CrossPromotion_iOS() = default;
    Adapter_CrossPromotion_iOS::~Adapter_CrossPromotion_iOS() = default;
}
