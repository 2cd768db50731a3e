#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// Shows the platform's system messages. Least form: no message is ever raised.
    class TRCManagerAdapter
    {
    public:
        TRCManagerAdapter();
        virtual ~TRCManagerAdapter();
        TRCManagerAdapter(const TRCManagerAdapter&) = delete;
        TRCManagerAdapter& operator=(const TRCManagerAdapter&) = delete;

        virtual void start();
        /// Does nothing before initialize().
        virtual void update(float dt);
        virtual void initialize();
        virtual void shutdown();

        bool isInitialized() const { return m_initialized; }
        /// A blocking message is up while one is displayed or pending.
        /// Whether save notifications may be shown. Least form: a settable answer, true by default.
        virtual bool canShowSaveNotification() const { return m_saveNotificationsAllowed; }
        void setSaveNotificationsAllowed(bool allowed) { m_saveNotificationsAllowed = allowed; }
        bool isDisplayingMessage() const { return m_displaying || m_pendingCount != 0; }
        uint32_t getPendingCount() const { return m_pendingCount; }
        void setPendingCount(uint32_t count) { m_pendingCount = count; }
        void setDisplaying(bool displaying) { m_displaying = displaying; }

    protected:
        uint32_t m_pendingCount = 0;
        bool m_displaying = false;
        bool m_initialized = false;
        bool m_saveNotificationsAllowed = true;
    };
}
