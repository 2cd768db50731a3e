#pragma once

#include <cstdint>

namespace TYG
{
    /// Shows other games' promotions. Least form: it shows nothing and counts the calls it
    /// receives.
    class CrossPromotionAdapter
    {
    public:
        CrossPromotionAdapter();
        virtual ~CrossPromotionAdapter();
        CrossPromotionAdapter(const CrossPromotionAdapter&) = delete;
        CrossPromotionAdapter& operator=(const CrossPromotionAdapter&) = delete;

        virtual void start();

        uint32_t getStartCount() const { return m_startCount; }

    protected:
        uint32_t m_startCount = 0;
    };
}
