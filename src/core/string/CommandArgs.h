#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// Start-up options: "key=value" entries separated by ';', kept as ordered couples.
    /// Keys are stored and looked up lower-cased; an entry without '=' takes the default key.
    class CommandArgs
    {
    public:
        struct coupleKeyValue
        {
            String8 key;
            String8 value;
        };

        CommandArgs(const String8& defaultKey, const String8& text);

        /// Splits the source text into couples, appending to those already held.
        void parse();

        /// Index of the first couple with the lower-cased key, or -1.
        int32_t find(const String8& key) const;
        /// False, with value unchanged, when the key is absent.
        bool get(const String8& key, String8& value) const;
        /// The value as a number (as much of it as parses), or defaultValue when absent.
        int32_t getInt(const String8& key, int32_t defaultValue) const;
        /// False when absent, empty or "0"; true for any other value.
        bool getBool(const String8& key) const;

        uint32_t getCount() const { return static_cast<uint32_t>(m_couples.size()); }
        const coupleKeyValue& getCouple(uint32_t index) const { return m_couples[index]; }

    private:
        /// Parses the entry that starts at text[start] and ends at the next ';' or the end.
        void parseEntry(uint32_t start);

        vector<coupleKeyValue> m_couples;
        String8 m_text;
        String8 m_defaultKey;
    };

    /// prefix_user_date_N, N counting the calls of the process from 0. User and date come
    /// from the system adapter and are left empty when it does not exist.
    String8 makeUniqueName(const String8& prefix);
}
