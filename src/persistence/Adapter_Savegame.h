#pragma once

#include <cstdint>

namespace TYG
{
    /// The platform's save-game storage. Least form: it stores nothing and counts the calls it
    /// receives.
    class Adapter_Savegame
    {
    public:
        /// How often each operation ran. Counts, not a list: update runs every frame.
        struct CallCounts
        {
            uint32_t start = 0;
            uint32_t update = 0;
        };

        Adapter_Savegame();
        virtual ~Adapter_Savegame();
        Adapter_Savegame(const Adapter_Savegame&) = delete;
        Adapter_Savegame& operator=(const Adapter_Savegame&) = delete;

        virtual void start();
        virtual void update();

        /// Set by the framework once start() returned.
        bool isReady() const { return m_ready; }
        void setReady(bool ready) { m_ready = ready; }
        const CallCounts& getCallCounts() const { return m_callCounts; }

    protected:
        CallCounts m_callCounts;
        bool m_ready = false;
    };
}
