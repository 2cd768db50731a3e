#include "online/TRCManagerAdapter.h"

namespace TYG
{
    TRCManagerAdapter::TRCManagerAdapter() = default;
    TRCManagerAdapter::~TRCManagerAdapter() = default;

    void TRCManagerAdapter::start()
    {
        m_calls.push_back("start");
    }

    void TRCManagerAdapter::update(float)
    {
        if (m_initialized)
            m_calls.push_back("update");
    }

    void TRCManagerAdapter::initialize()
    {
        m_calls.push_back("initialize");
        m_initialized = true;
    }

    void TRCManagerAdapter::shutdown()
    {
        m_calls.push_back("shutdown");
    }
}
