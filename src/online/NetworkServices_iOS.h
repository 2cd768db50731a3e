#pragma once

#include "online/NetworkServices.h"

namespace TYG
{
    /// The online services of iOS. Least form: the base's behaviour, no online module.
    class NetworkServices_iOS : public NetworkServices
    {
    public:
        NetworkServices_iOS();
        ~NetworkServices_iOS() override;
    };
}
