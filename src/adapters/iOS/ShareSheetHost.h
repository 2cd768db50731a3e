#pragma once

#include <cstdint>

namespace TYG
{
    /// What the system adapter needs of the view controller that presents the share sheet. The
    /// application layer's controller implements it; the adapter only holds it (not owned).
    class ShareSheetHost
    {
    public:
        virtual ~ShareSheetHost() = default;
        virtual bool isTwitterAvailable() const = 0;
        /// 0 shown and not finished, 1 posted, 2 another result, 3 cancelled.
        virtual int64_t getTwitterState() const = 0;
        /// Texts are UTF-8; empty address or image name: none.
        virtual void displayTwitter(const char* text, const char* address, const char* imageName) = 0;
    };
}
