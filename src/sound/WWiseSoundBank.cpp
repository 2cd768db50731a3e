#include "sound/WWiseSoundBank.h"

namespace TYG
{
    WWiseSoundBank::WWiseSoundBank(const Path& path) : Resource(path)
    {
    }

    WWiseSoundBank::~WWiseSoundBank()
    {
        m_data.release();
    }

    bool WWiseSoundBank::tryLoadFile()
    {
        return m_data.load(getCookedPath());
    }

    void WWiseSoundBank::flushPhysicalData()
    {
        m_data.release();
    }
}
