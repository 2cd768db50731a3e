#pragma once

#include "core/containers/BaseSacVector.h"

namespace TYG
{
    /// The platform's save-game storage. Least form: it stores nothing.
    class Adapter_Savegame
    {
    public:
        Adapter_Savegame();
        virtual ~Adapter_Savegame();
        Adapter_Savegame(const Adapter_Savegame&) = delete;
        Adapter_Savegame& operator=(const Adapter_Savegame&) = delete;

        virtual void start();
        virtual void update();

        /// Set by the framework once start() returned.
        bool isReady() const { return m_ready; }
        void setReady(bool ready) { m_ready = ready; }

    protected:
        bool m_ready = false;
    };
}
