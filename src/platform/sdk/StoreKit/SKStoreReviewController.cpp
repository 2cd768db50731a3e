#include "platform/sdk/StoreKit/SKStoreReviewController.h"

#include <atomic>

namespace TYG::Sdk
{
    namespace
    {
        std::atomic<bool> s_available{true};
        std::atomic<uint32_t> s_requests{0};
    }

    bool SKStoreReviewController::isAvailable() { return s_available.load(); }

    void SKStoreReviewController::requestReview() { s_requests.fetch_add(1); }

    uint32_t SKStoreReviewController::requestCount() { return s_requests.load(); }

    void SKStoreReviewController::setAvailable(bool available) { s_available.store(available); }

    void SKStoreReviewController::reset()
    {
        s_available.store(true);
        s_requests.store(0);
    }
}
