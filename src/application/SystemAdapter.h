#pragma once

#include "application/DeviceInfo.h"
#include "core/localisation/Language.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// The platform's system services. The platform adapter derives from it and is
    /// reached through TemplateSingleton<SystemAdapter>::getptr().
    class SystemAdapter : public TemplateSingleton<SystemAdapter>
    {
    public:
        SystemAdapter();
        virtual ~SystemAdapter();

        /// "unknown user": this platform does not tell.
        virtual String8 getUserName();
        /// Local date and time as "%m-%d_%H-%M".
        virtual String8 getDateString();
        /// Engine time in seconds, from a monotonic clock.
        virtual double getTime();

        /// The bit of this edition in the localisation file's language masks; 0 means no restriction.
        virtual uint32_t getLanguageMaskIndex() { return 0; }
        /// The device's language among the file's supported ones; English here. Platform
        /// adapters map the device's preferred language.
        virtual TYG_LANGUAGE getSystemLanguage(const TYG_LANGUAGE* /*supported*/, uint32_t /*count*/,
                                               TYG_LANGUAGE /*defaultLanguage*/)
        {
            return TYG_LANGUAGE_ENGLISH;
        }

        /// Shows the platform box when forced or not silent and answers the button
        /// pressed; otherwise answers defaultAnswer without showing anything.
        uint32_t messageBox(const String8& title, const String8& text, uint32_t buttons, uint32_t defaultAnswer,
                            bool force);
        /// An alert with one "OK" button.
        virtual void showMessage(const String8& title, const String8& text) = 0;

        bool IsSilent() const { return (m_silentMode & 1) != 0; }
        /// Bit 0 is the silent flag; the other bits are kept and not read.
        void setSilentMode(uint8_t mode) { m_silentMode = mode; }

        /// The device's folders and speed class. Empty until the framework sets it up
        /// (DeviceInfo::setupFromEnvironment) or a test sets its folders.
        DeviceInfo& getDeviceInfo() { return m_deviceInfo; }
        const DeviceInfo& getDeviceInfo() const { return m_deviceInfo; }

    protected:
        virtual uint32_t showMessageBox(const String8& title, const String8& text, uint32_t buttons,
                                        uint32_t defaultAnswer) = 0;

    private:
        uint8_t m_silentMode;
        DeviceInfo m_deviceInfo;
    };
}
