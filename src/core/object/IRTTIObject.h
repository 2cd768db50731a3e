#pragma once

// Included by every polymorphic engine class (about 2,000 of them): keep it light.

#include "core/memory/Memory.h"
#include "core/object/Fwd.h"
#include "core/string/StringID.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace TYG
{
    class CSerializerObject;

    // Standard object-group handling of every class's Serialize; defined with the serializer.
    bool serializeObjectGroupOpen(CSerializerObject* serializer, uint32_t size, uint32_t alignment);
    void serializeObjectGroupClose(CSerializerObject* serializer);

    /// Root of the engine's own run-time typing: a class is known by its class id (the
    /// StringID of its bare name) and by one class-name literal. Classes of the tree get
    /// their statics and overrides from TYG_DECLARE_OBJECT_CHILD_RTTI.
    class IRTTIObject
    {
    public:
        IRTTIObject() = default;
        // The root holds nothing, so copies copy nothing.
        IRTTIObject(const IRTTIObject&) {}
        IRTTIObject& operator=(const IRTTIObject&) { return *this; }
        virtual ~IRTTIObject() = default;

        // The root has no class id and no name of its own: every test answers false.
        virtual bool IsClassCRC(uint32_t /*classCRC*/) const { return false; }
        virtual uint32_t GetObjectClassCRC() const = 0;
        virtual void Serialize(CSerializerObject* /*serializer*/, uint32_t /*flags*/) {}
        virtual const char* GetObjectClassName() const = 0;
        virtual bool IsClassName(const char* /*className*/) const { return false; }
        virtual bool IsClassNameNoCase(const char* /*className*/) const { return false; }
        /// A new default-constructed object of the most derived class; null when it cannot be made.
        virtual IRTTIObject* CreateNewObject() const { return nullptr; }
        /// The class's own fields, after its base's; called by Serialize inside the object group.
        virtual void SerializeImpl(CSerializerObject* /*serializer*/, uint32_t /*flags*/) {}

        static constexpr bool IsClassCRCStatic(uint32_t /*classCRC*/) { return false; }

        /// This object as a T when its class or a base has the id (pass T::GetClassCRCStatic()), else null.
        template <class T>
        T* DynamicCast(uint32_t classCRC)
        {
            return IsClassCRC(classCRC) ? static_cast<T*>(this) : nullptr;
        }
        template <class T>
        const T* DynamicCast(uint32_t classCRC) const
        {
            return IsClassCRC(classCRC) ? static_cast<const T*>(this) : nullptr;
        }
    };

    namespace RTTIDetail
    {
        /// strcasecmp(className, text) == 0; a null text matches nothing.
        bool classNameEqualsNoCase(const char* className, const char* text);

        // Abstract classes and classes without a public default constructor cannot be made by
        // class id: their creation functions answer null. Templates, so that the branch not taken
        // is never compiled.
        template <class T, bool Creatable>
        T* createNew()
        {
            if constexpr (!Creatable)
                return nullptr;
            else if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
                return nullptr;
            else
            {
                static_assert(alignof(T) <= 16, "factory objects are aligned to 8 or 16 bytes");
                // The categorised operator new never throws: a null block skips the constructor.
                // Engine constructors throw nothing either; should one, the language frees the
                // block through the matching operator delete with the same memory id.
                return new (MemoryId::ID_FACTORY) T;
            }
        }

        template <class T, bool Creatable>
        T* createPlacement(char* storage)
        {
            if constexpr (!Creatable)
                return nullptr;
            else if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
                return nullptr;
            else
                return storage != nullptr ? ::new (static_cast<void*>(storage)) T : nullptr;
        }

        /// Alignment of a class as factory records and object groups count it.
        template <class T>
        constexpr uint32_t alignmentOf()
        {
            return alignof(T) > 8 ? 16u : 8u;
        }
    }
}

// Body shared by the two public macros; Creatable false makes the creation functions null.
#define TYG_RTTI_DETAIL_BODY(Creatable, Class, ...)                                                             \
public:                                                                                                          \
    using SuperClass = __VA_ARGS__;                                                                              \
    /* One object program-wide: IsClassName compares against this very address. */                             \
    static constexpr char s_rttiClassName[] = #Class;                                                            \
    static constexpr uint32_t s_rttiClassCRC = ::TYG::StrToCRC(#Class);                                          \
    static constexpr const char* GetClassNameStatic() { return s_rttiClassName; }                                \
    static constexpr uint32_t GetClassCRCStatic() { return s_rttiClassCRC; }                                     \
    static constexpr bool IsClassCRCStatic(uint32_t classCRC)                                                    \
    {                                                                                                            \
        return classCRC == s_rttiClassCRC || SuperClass::IsClassCRCStatic(classCRC);                             \
    }                                                                                                            \
    static Class* CreateNewObjectStatic() { return ::TYG::RTTIDetail::createNew<Class, Creatable>(); }           \
    static Class* CreatePlacementNewObjectStatic(char* storage)                                                  \
    {                                                                                                            \
        return ::TYG::RTTIDetail::createPlacement<Class, Creatable>(storage);                                    \
    }                                                                                                            \
    bool IsClassCRC(uint32_t classCRC) const override                                                            \
    {                                                                                                            \
        return classCRC == s_rttiClassCRC || SuperClass::IsClassCRC(classCRC);                                   \
    }                                                                                                            \
    uint32_t GetObjectClassCRC() const override { return s_rttiClassCRC; }                                       \
    void Serialize(::TYG::CSerializerObject* serializer, uint32_t flags) override                                \
    {                                                                                                            \
        if (::TYG::serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(Class)),                    \
                                            ::TYG::RTTIDetail::alignmentOf<Class>()))                            \
        {                                                                                                        \
            SerializeImpl(serializer, flags);                                                                    \
            ::TYG::serializeObjectGroupClose(serializer);                                                        \
        }                                                                                                        \
    }                                                                                                            \
    const char* GetObjectClassName() const override { return s_rttiClassName; }                                  \
    bool IsClassName(const char* className) const override                                                       \
    {                                                                                                            \
        return className == s_rttiClassName || SuperClass::IsClassName(className);                               \
    }                                                                                                            \
    bool IsClassNameNoCase(const char* className) const override                                                 \
    {                                                                                                            \
        return ::TYG::RTTIDetail::classNameEqualsNoCase(s_rttiClassName, className) ||                           \
               SuperClass::IsClassNameNoCase(className);                                                         \
    }                                                                                                            \
    Class* CreateNewObject() const override { return CreateNewObjectStatic(); }                                  \
                                                                                                                 \
public:

/// Gives a class of the run-time typed tree its statics (class id, name, creation functions) and
/// the standard overrides. Use inside the class body with the bare class name and the direct
/// base, e.g. TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceControl, Event). The base may be a
/// template-id with commas. Leaves the access at public. An abstract class may use it too: its
/// creation functions then answer null.
#define TYG_DECLARE_OBJECT_CHILD_RTTI(Class, ...) TYG_RTTI_DETAIL_BODY(true, Class, __VA_ARGS__)

/// As TYG_DECLARE_OBJECT_CHILD_RTTI for a class that must never be created by class id (a base
/// only): its creation functions answer null whatever its constructors.
#define TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Class, ...) TYG_RTTI_DETAIL_BODY(false, Class, __VA_ARGS__)
