#pragma once

#include "core/containers/Functors.h"
#include "core/object/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// Handle of a world object: bits 0-3 the registering thread's engine index, bits 4-23
    /// the slot in that thread's table, bits 24-31 the slot's generation. 0 is invalid.
    /// The cached pointer travels with the value but is never used to resolve it.
    class ObjectRef
    {
    public:
        static constexpr uint32_t kInvalidValue = 0;

        ObjectRef() { invalidate(); }
        explicit ObjectRef(uint32_t value) : m_cachedObject(nullptr), m_value(value) {}
        ObjectRef(uint32_t value, BaseObject* cachedObject) : m_cachedObject(cachedObject), m_value(value) {}
        ObjectRef(const ObjectRef&) = default;
        ObjectRef& operator=(const ObjectRef&) = default;

        /// Clears the cached pointer.
        void setValue(uint32_t value)
        {
            m_value = value;
            m_cachedObject = nullptr;
        }
        void invalidate() { setValue(kInvalidValue); }
        uint32_t getValue() const { return m_value; }
        bool isValid() const { return m_value != kInvalidValue; }
        /// The pointer stored when the reference was filled; may be stale, never dereference it
        /// without resolving first.
        BaseObject* getCachedObject() const { return m_cachedObject; }

        bool operator==(const ObjectRef& other) const { return m_value == other.m_value; }
        bool operator!=(const ObjectRef& other) const { return m_value != other.m_value; }

        /// Null when invalid, when the object is gone or when no id server exists.
        BaseObject* getObject() const;

    protected:
        BaseObject* m_cachedObject;
        uint32_t m_value;
    };

    template <>
    struct IsLessThanFunctor<ObjectRef>
    {
        bool operator()(const ObjectRef& a, const ObjectRef& b) const { return a.getValue() < b.getValue(); }
    };
}
