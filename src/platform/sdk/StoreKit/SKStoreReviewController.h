#pragma once

#include <cstdint>

namespace TYG::Sdk
{
    /// Stand-in for the store's review request: it counts requests; nothing is shown. Tests say
    /// whether the running system offers the class at all (it does by default).
    class SKStoreReviewController
    {
    public:
        static bool isAvailable();
        static void requestReview();

        static uint32_t requestCount();
        static void setAvailable(bool available);
        static void reset();
    };
}
