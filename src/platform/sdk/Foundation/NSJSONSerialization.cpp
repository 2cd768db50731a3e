#include "platform/sdk/Foundation/NSJSONSerialization.h"

#include <cctype>
#include <cstring>

namespace TYG::Sdk
{
    namespace
    {
        constexpr int kMaxDepth = 64; // deeper documents are refused, not recursed into

        class Reader
        {
        public:
            explicit Reader(const std::string& text) : m_text(text) {}

            bool document(NSJSONSerialization::TextMembers* members)
            {
                skipSpace();
                if (!value(0, members))
                    return false;
                skipSpace();
                return m_pos == m_text.size();
            }

        private:
            void skipSpace()
            {
                while (m_pos < m_text.size() && std::strchr(" \t\r\n", m_text[m_pos]) != nullptr && m_text[m_pos] != 0)
                    ++m_pos;
            }

            bool take(char c)
            {
                skipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == c)
                {
                    ++m_pos;
                    return true;
                }
                return false;
            }

            bool string(std::string* out)
            {
                if (!take('"'))
                    return false;
                while (m_pos < m_text.size())
                {
                    const char c = m_text[m_pos++];
                    if (c == '"')
                        return true;
                    if (static_cast<unsigned char>(c) < 0x20)
                        return false;
                    if (c != '\\')
                    {
                        out->push_back(c);
                        continue;
                    }
                    if (m_pos >= m_text.size())
                        return false;
                    const char e = m_text[m_pos++];
                    const char* from = "\"\\/bfnrt";
                    const char* to = "\"\\/\b\f\n\r\t";
                    const char* at = std::strchr(from, e);
                    if (at != nullptr && e != 0)
                        out->push_back(to[at - from]);
                    else if (e == 'u' && m_pos + 4 <= m_text.size() &&
                             std::isxdigit(static_cast<unsigned char>(m_text[m_pos])) &&
                             std::isxdigit(static_cast<unsigned char>(m_text[m_pos + 1])) &&
                             std::isxdigit(static_cast<unsigned char>(m_text[m_pos + 2])) &&
                             std::isxdigit(static_cast<unsigned char>(m_text[m_pos + 3])))
                    {
                        out->append("\\u").append(m_text, m_pos, 4);
                        m_pos += 4;
                    }
                    else
                        return false;
                }
                return false;
            }

            bool literal(const char* word)
            {
                const size_t length = std::strlen(word);
                if (m_text.compare(m_pos, length, word) != 0)
                    return false;
                m_pos += length;
                return true;
            }

            bool number()
            {
                const size_t start = m_pos;
                if (m_pos < m_text.size() && m_text[m_pos] == '-')
                    ++m_pos;
                auto digits = [this] {
                    const size_t from = m_pos;
                    while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                        ++m_pos;
                    return m_pos > from;
                };
                if (!digits())
                    return false;
                if (m_pos < m_text.size() && m_text[m_pos] == '.')
                {
                    ++m_pos;
                    if (!digits())
                        return false;
                }
                if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E'))
                {
                    ++m_pos;
                    if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                        ++m_pos;
                    if (!digits())
                        return false;
                }
                return m_pos > start;
            }

            // members is non-null only for the top-level value.
            bool value(int depth, NSJSONSerialization::TextMembers* members)
            {
                if (depth > kMaxDepth)
                    return false;
                skipSpace();
                if (m_pos >= m_text.size())
                    return false;
                const char c = m_text[m_pos];
                if (c == '{')
                {
                    ++m_pos;
                    if (take('}'))
                        return true;
                    do
                    {
                        std::string key;
                        if (!string(&key) || !take(':'))
                            return false;
                        skipSpace();
                        if (m_pos < m_text.size() && m_text[m_pos] == '"')
                        {
                            std::string text;
                            if (!string(&text))
                                return false;
                            if (members != nullptr)
                                (*members)[key] = text;
                        }
                        else if (!value(depth + 1, nullptr))
                            return false;
                    } while (take(','));
                    return take('}');
                }
                if (c == '[')
                {
                    ++m_pos;
                    if (take(']'))
                        return true;
                    do
                    {
                        if (!value(depth + 1, nullptr))
                            return false;
                    } while (take(','));
                    return take(']');
                }
                if (c == '"')
                {
                    std::string ignored;
                    return string(&ignored);
                }
                return literal("true") || literal("false") || literal("null") || number();
            }

            const std::string& m_text;
            size_t m_pos = 0;
        };
    }

    std::optional<NSJSONSerialization::TextMembers> NSJSONSerialization::topLevelTextMembers(const std::string& text)
    {
        TextMembers members;
        Reader reader(text);
        if (!reader.document(&members))
            return std::nullopt;
        return members;
    }
}
