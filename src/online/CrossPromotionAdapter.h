#pragma once

#include "core/containers/BaseSacVector.h"

namespace TYG
{
    /// Shows other games' promotions. Least form: it shows nothing and records the calls it
    /// receives, in order.
    class CrossPromotionAdapter
    {
    public:
        CrossPromotionAdapter();
        virtual ~CrossPromotionAdapter();
        CrossPromotionAdapter(const CrossPromotionAdapter&) = delete;
        CrossPromotionAdapter& operator=(const CrossPromotionAdapter&) = delete;

        virtual void start();

        /// The names of the calls received, oldest first.
        const vector<const char*>& getCalls() const { return m_calls; }

    protected:
        vector<const char*> m_calls;
    };
}
