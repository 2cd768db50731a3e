#include "files/preload/PreloadPauseGate.h"

namespace TYG
{
    PreloadPauseGate::PreloadPauseGate()
    {
        createEvent(&m_open, "PreloadManagerPauseResPreloading", false);
        setEvent(&m_open);
    }

    PreloadPauseGate::~PreloadPauseGate()
    {
        destroyEvent(&m_open);
    }

    void PreloadPauseGate::pause()
    {
        resetEvent(&m_open);
    }

    void PreloadPauseGate::unpause()
    {
        setEvent(&m_open);
    }

    void PreloadPauseGate::waitWhilePaused()
    {
        waitEvent(&m_open);
    }

    bool PreloadPauseGate::isPaused()
    {
        return !m_open.isSignalled();
    }
}
