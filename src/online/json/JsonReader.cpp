#include "online/json/JsonReader.h"

#include "core/memory/Memory.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cstring>

namespace online
{
    /// The parsed document, shared by every reader made from it.
    class JsonTree : public TYG::RefCountedObject
    {
    public:
        explicit JsonTree(cJSON* root) : m_root(root) {}
        const cJSON* getRoot() const { return m_root; }

    protected:
        ~JsonTree() override { cJSON_Delete(m_root); }

    private:
        cJSON* m_root;
    };

    namespace
    {
        TYG::SmartPtr<JsonTree> parse(const char* bytes, uint32_t length)
        {
            // A zero byte inside is no JSON text (and would hide what follows it from cJSON).
            if (bytes == nullptr || length == 0 || std::memchr(bytes, 0, length) != nullptr)
                return TYG::SmartPtr<JsonTree>();
            // cJSON is handed a terminated copy as well as the length: no parser path can
            // then read past the caller's bytes, whatever they hold.
            char* copy = new (TYG::MemoryId::ID_ONLINE) char[size_t(length) + 1];
            if (copy == nullptr)
                return TYG::SmartPtr<JsonTree>();
            std::memcpy(copy, bytes, length);
            copy[length] = 0;
            // With the terminator in the length, cJSON also refuses anything after the value.
            cJSON* root = cJSON_ParseWithLengthOpts(copy, size_t(length) + 1, nullptr, true);
            delete[] copy;
            if (root == nullptr)
                return TYG::SmartPtr<JsonTree>();
            JsonTree* tree = new (TYG::MemoryId::ID_ONLINE) JsonTree(root);
            if (tree == nullptr)
            {
                cJSON_Delete(root);
                return TYG::SmartPtr<JsonTree>();
            }
            return TYG::SmartPtr<JsonTree>(tree);
        }
    }

    JsonReader::JsonReader() = default;

    JsonReader::JsonReader(const char* bytes, uint32_t length) : m_tree(parse(bytes, length))
    {
        m_node = m_tree.isNull() ? nullptr : m_tree->getRoot();
    }

    JsonReader::JsonReader(const TYG::String8& text) : JsonReader(text.cStr(), text.getLen()) {}

    JsonReader::JsonReader(const TYG::SmartPtr<JsonTree>& tree, const cJSON* node) : m_tree(tree), m_node(node) {}

    JsonReader::JsonReader(const JsonReader& other) = default;
    JsonReader& JsonReader::operator=(const JsonReader& other) = default;
    JsonReader::~JsonReader() = default;

    bool JsonReader::isValid() const { return m_node != nullptr; }
    bool JsonReader::isArray() const { return m_node != nullptr && cJSON_IsArray(m_node); }
    bool JsonReader::isObject() const { return m_node != nullptr && cJSON_IsObject(m_node); }
    bool JsonReader::isString() const { return m_node != nullptr && cJSON_IsString(m_node); }
    bool JsonReader::isNumber() const { return m_node != nullptr && cJSON_IsNumber(m_node); }

    TYG::vector<JsonReader> JsonReader::getArrayElements() const
    {
        if (!isArray())
            return TYG::vector<JsonReader>();
        return getChildren();
    }

    TYG::vector<JsonReader> JsonReader::getChildren() const
    {
        TYG::vector<JsonReader> out;
        if (!isArray() && !isObject())
            return out;
        for (const cJSON* child = m_node->child; child != nullptr; child = child->next)
            out.push_back(JsonReader(m_tree, child));
        return out;
    }

    TYG::String8 JsonReader::getName() const
    {
        if (m_node == nullptr || m_node->string == nullptr)
            return TYG::String8("");
        return TYG::String8(m_node->string);
    }

    TYG::String8 JsonReader::getString() const
    {
        if (!isString() || m_node->valuestring == nullptr)
            return TYG::String8("");
        return TYG::String8(m_node->valuestring);
    }

    int32_t JsonReader::getInt() const
    {
        if (!isNumber())
            return 0;
        const double value = m_node->valuedouble;
        // Clamped before the conversion: a double out of range has no defined int value.
        if (!(value == value))
            return 0;
        if (value >= double(INT_MAX))
            return INT_MAX;
        if (value <= double(INT_MIN))
            return INT_MIN;
        return static_cast<int32_t>(value);
    }
}
