#include "core/string/CommandArgs.h"

#include "application/SystemAdapter.h"

#include <atomic>

namespace TYG
{
    CommandArgs::CommandArgs(const String8& defaultKey, const String8& text) : m_text(text), m_defaultKey(defaultKey)
    {
        parse();
    }

    void CommandArgs::parse()
    {
        const char* text = m_text.cStr();
        const uint32_t length = m_text.getLen();
        uint32_t start = 0;
        for (uint32_t i = 0; i <= length; ++i)
        {
            if (i < length && text[i] != ';')
                continue;
            // Only entries that start more than one character before the end of the whole
            // text count: a trailing one-character or empty entry is dropped.
            if (length - start > 1)
                parseEntry(start);
            start = i + 1;
        }
    }

    void CommandArgs::parseEntry(uint32_t start)
    {
        const char* text = m_text.cStr();
        const uint32_t length = m_text.getLen();
        String8 key;
        String8 value;
        bool hasEquals = false;
        for (uint32_t i = start; i < length && text[i] != ';'; ++i)
        {
            const char c = text[i];
            if (c == '=')
                hasEquals = true;
            else if (c != '"')
                (hasEquals ? value : key).appendChar(c);
        }
        key.trim();
        value.trim();

        coupleKeyValue* couple = m_couples.emplace_back();
        if (!couple)
            return;
        if (hasEquals)
        {
            key.toLower();
            couple->key = key;
            couple->value = value;
        }
        else
        {
            couple->key = m_defaultKey;
            couple->value = key;
        }
    }

    int32_t CommandArgs::find(const String8& key) const
    {
        String8 lowered(key);
        lowered.toLower();
        for (uint64_t i = 0; i < m_couples.size(); ++i)
        {
            if (m_couples[i].key == lowered)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    bool CommandArgs::get(const String8& key, String8& value) const
    {
        const int32_t index = find(key);
        if (index < 0)
            return false;
        value = m_couples[static_cast<uint32_t>(index)].value;
        return true;
    }

    int32_t CommandArgs::getInt(const String8& key, int32_t defaultValue) const
    {
        const int32_t index = find(key);
        return index < 0 ? defaultValue : m_couples[static_cast<uint32_t>(index)].value.atoi32();
    }

    bool CommandArgs::getBool(const String8& key) const
    {
        const int32_t index = find(key);
        if (index < 0)
            return false;
        const String8& value = m_couples[static_cast<uint32_t>(index)].value;
        return !value.isEmpty() && value != "0";
    }

    String8 makeUniqueName(const String8& prefix)
    {
        static std::atomic<uint32_t> s_counter{0};
        String8 base(prefix);
        base += "_";
        SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::getptr();
        if (adapter)
            base += adapter->getUserName();
        base += "_";
        if (adapter)
            base += adapter->getDateString();
        String8 name;
        name.setTextFormat("%s_%u", base.cStr(), s_counter.fetch_add(1, std::memory_order_relaxed));
        return name;
    }
}
