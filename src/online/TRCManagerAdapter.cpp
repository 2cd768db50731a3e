#include "online/TRCManagerAdapter.h"

namespace TYG
{
    TRCManagerAdapter::TRCManagerAdapter() = default;
    TRCManagerAdapter::~TRCManagerAdapter() = default;

    void TRCManagerAdapter::start()
    {
    }

    void TRCManagerAdapter::update(float)
    {
    }

    void TRCManagerAdapter::initialize()
    {
        m_initialized = true;
    }

    void TRCManagerAdapter::shutdown()
    {
    }
}
