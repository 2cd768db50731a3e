#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/SmartPtr.h"
#include "core/string/String8.h"

#include <cstdint>

struct cJSON;

namespace online
{
    class JsonTree;

    /// One node of a parsed JSON text. Copies share the parsed tree, so readers of
    /// children stay valid as long as any of them lives.
    class JsonReader
    {
    public:
        /// Not valid.
        JsonReader();
        /// Parses exactly length bytes: no terminating zero is needed or read.
        JsonReader(const char* bytes, uint32_t length);
        /// Parses the string's bytes (its length, not up to a zero); empty gives no valid reader.
        explicit JsonReader(const TYG::String8& text);
        JsonReader(const JsonReader& other);
        JsonReader& operator=(const JsonReader& other);
        ~JsonReader();

        /// The text parsed and this reader stands on a node.
        bool isValid() const;
        bool isArray() const;
        bool isObject() const;
        bool isString() const;
        bool isNumber() const;

        /// One reader per element of an array node, in order; empty for any other node.
        TYG::vector<JsonReader> getArrayElements() const;
        /// One reader per element of an array or member of an object, in order; empty otherwise.
        TYG::vector<JsonReader> getChildren() const;
        /// The member name of the node; "" for an array element, the root or an invalid reader.
        TYG::String8 getName() const;
        /// The text of a string node; "" for any other node.
        TYG::String8 getString() const;
        /// The integer value of a number node, clamped to the i32 range; 0 for any other node.
        int32_t getInt() const;

    private:
        JsonReader(const TYG::SmartPtr<JsonTree>& tree, const cJSON* node);

        TYG::SmartPtr<JsonTree> m_tree; // null when the text did not parse
        const cJSON* m_node = nullptr;  // inside m_tree's document; null when not valid
    };
}
