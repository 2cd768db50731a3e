#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/math/Fwd.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/SerializerAlocator.h"
#include "core/serialize/SerializerMemCount.h"
#include "files/Fwd.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace simd_tyg
{
    class Matrix44;
}

namespace TYG
{
    using simd_tyg::Matrix44;
    class ArchiveMemory;
    class String8;
    class StringID;
    class ObjectFactory;
    class IRTTIObject;
    class ObjectRef;
    class CSerializerObject;
    class LocalisationId;
    class ObjectPath;

    /// Standard object-group handling of every class's Serialize: counts the root object of a
    /// write, moves the "sizeof" key of load-in-place streams and opens the group.
    bool serializeObjectGroupOpen(CSerializerObject* serializer, uint32_t size, uint32_t alignment);
    void serializeObjectGroupClose(CSerializerObject* serializer);

    /// The visitor every serializable class moves its fields through, for reading and writing
    /// alike. Field names are always null in this system; a binary stream is the bare sequence
    /// of values, so reader and writer must visit the same fields in the same order.
    class CSerializerObject
    {
    public:
        enum : uint32_t
        {
            kPropClassIds = 0x01,     // class ids written as ids, not names
            kPropEnumNames = 0x02,    // enumeration values are named
            kPropNoDerived = 0x04,
            kPropLoadInPlace = 0x08,  // every object group starts with a u32 "sizeof"
            kPropBinary = 0x10,
            kPropOther = 0x20,
        };
        enum : uint32_t
        {
            kFlagLoad = 0x40,
            kFlagSave = 0x80,
            kMaskNotBinaryLoad = 0x100,
            kMaskNotBinary = 0x200,
            kMaskBinaryOnly = 0x400,
        };
        enum ContainerKind : uint32_t
        {
            kFixedArray = 0,
            kVector = 1,
            kMap = 2,
        };

        /// Object groups nested deeper than this fail the pass (error set, the group refused):
        /// reading and writing recurse once per level, and a 512 KiB loader stack must hold the
        /// deepest tree a stream may describe (an event list takes about 0.4 KiB a level in a
        /// sanitizer build).
        static constexpr uint32_t kMaxObjectDepth = 256;

        CSerializerObject() = default;
        CSerializerObject(const CSerializerObject&) = delete;
        CSerializerObject& operator=(const CSerializerObject&) = delete;
        virtual ~CSerializerObject() = default;

        // Structure markers and describing operations: nothing in the serializers of this system.
        virtual void openBaseClass(const char* className, uint32_t flags = 0);
        virtual void closeBaseClass(const char* className, uint32_t flags = 0);
        virtual void openStructure(const char* name, uint32_t tag);
        virtual void closeStructure(const char* name, uint32_t tag);
        virtual void declareTypeName(const char* typeName);
        virtual bool isDescribing();
        virtual bool openDescription(const char* typeName, uint32_t tag);
        /// True when the group's fields are present.
        virtual bool openGroup(const char* name);
        virtual bool openGroupAt(const char* name, uint32_t indexOrTag) = 0;
        virtual void closeGroup() = 0;

        virtual void serializeI8(const char* name, int8_t& value) = 0;
        virtual void serializeU8(const char* name, uint8_t& value) = 0;
        virtual void serializeI16(const char* name, int16_t& value) = 0;
        virtual void serializeI32(const char* name, int32_t& value) = 0;
        virtual void serializeU16(const char* name, uint16_t& value) = 0;
        virtual void serializeU32(const char* name, uint32_t& value) = 0;
        virtual void serializeU64(const char* name, uint64_t& value) = 0;
        virtual void serializeF32(const char* name, float& value) = 0;
        virtual void serializeF64(const char* name, double& value) = 0;
        virtual void serializeBool(const char* name, bool& value) = 0;
        virtual void serializeVec2d(const char* name, Vec2d& value) = 0;
        virtual void serializeVec3d(const char* name, Vec3d& value) = 0;
        virtual void serializeMatrix44(const char* name, Matrix44& value) = 0;
        virtual void serializeColor(const char* name, Color& value) = 0;
        virtual void serializeColorInteger(const char* name, ColorInteger& value) = 0;
        virtual void serializeString8(const char* name, String8& value) = 0;
        virtual void serializeAngle(const char* name, Angle& value) = 0;
        virtual void serializeAngleAlt(const char* name, Angle& value) { serializeAngle(name, value); }
        virtual void serializePath(const char* name, Path& value) = 0;
        /// As serializePath: a path reference is a path.
        virtual void serializePathRef(const char* name, PathRef& value);
        /// A group holding the object path's own form.
        /// The path's own fields, in a group. fields is the path's serializer, handed over by the
        /// caller: object paths belong to the world, which the core does not link.
        using ObjectPathFields = void (*)(ObjectPath& value, CSerializerObject* serializer);
        virtual void serializeObjectPath(const char* name, ObjectPath& value, ObjectPathFields fields);
        /// The platform's number as u32; a number no table entry has reads as the invalid platform.
        virtual void serializePlatform(const char* name, Platform& value) = 0;
        virtual void serializeStringID(const char* name, StringID& value) = 0;
        /// The volume's number through serializeF32.
        virtual void serializeVolume(const char* name, Volume& value);
        /// A text id: as serializeU32 on its 32-bit value.
        virtual void serializeLocalisationId(const char* name, LocalisationId& value);
        /// A group of the text id ("locId", serializeLocalisationId), then the default path
        /// ("defaultPath", serializePath); reading stores both through the setters.
        virtual void serializeLocalizedPath(const char* name, LocalizedPath& value);
        virtual void serializeArchive(const char* name, ArchiveMemory& value);
        /// The value moves as an i32; the class then names its values (serializeEnumValue) and ends.
        virtual void serializeEnumBegin(const char* name, int32_t& value) = 0;
        virtual void serializeEnumValue(uint32_t value, const char* valueName) = 0;
        virtual void serializeEnumEnd() = 0;
        virtual void serializeEnumAltBegin(const char* name, int32_t& value) { serializeEnumBegin(name, value); }
        virtual void serializeEnumAltEnd() { serializeEnumEnd(); }
        virtual void reserved1(const char*, uint32_t) {}
        virtual void reserved2(const char*) {}
        /// A class id, moved under the name "NAME".
        virtual void serializeNameId(StringID& classId);
        /// A class name, moved under the name "NAME".
        virtual void serializeClassName(String8& className);
        /// The reference's 32-bit handle; reading clears its cached pointer.
        virtual void serializeObjectRef(const char* name, ObjectRef& value);
        virtual bool isFlagged(uint32_t flags, uint32_t mask);
        virtual void closeFlagBlock();
        virtual void declareFactory(const char* name, const ObjectFactory* factory, uint32_t isVector, uint32_t isMap);
        virtual void declareContainer(const char* name, uint32_t kind, const char* keyTypeName, const char* valueTypeName,
                                      uint32_t valuesByClassId);
        virtual void declareObject(const char* name, const char* typeName, uint32_t isPointer, uint32_t tag);
        virtual bool readContainerCount(const char* name, uint32_t& count) = 0;
        virtual bool writeContainerCount(const char* name, uint32_t count) = 0;
        /// Stream bytes a reader can still take; a stored count must fit in them.
        virtual uint32_t getRemainingBytes() const { return 0xFFFFFFFFu; }

        // Names other callers use for the same operations.
        void beginBaseClass(const char* className, uint32_t flags = 0) { openBaseClass(className, flags); }
        void endBaseClass(const char* className, uint32_t flags = 0) { closeBaseClass(className, flags); }
        void beginSuperClass(const char* className, uint32_t flags = 0) { openBaseClass(className, flags); }
        void endSuperClass(const char* className, uint32_t flags = 0) { closeBaseClass(className, flags); }
        void beginStruct(const char* name, uint32_t tag) { openStructure(name, tag); }
        void endStruct(const char* name, uint32_t tag) { closeStructure(name, tag); }
        void declareTemplateArgument(const char* typeName) { declareTypeName(typeName); }
        bool describeType(const char* typeName, uint32_t tag) { return openDescription(typeName, tag); }
        bool openGroup(const char* name, uint32_t indexOrTag) { return openGroupAt(name, indexOrTag); }
        void serializeAngleVariant(const char* name, Angle& value) { serializeAngleAlt(name, value); }
        void beginEnum(const char* name, int32_t& value) { serializeEnumBegin(name, value); }
        void describeEnumValue(uint32_t value, const char* valueName) { serializeEnumValue(value, valueName); }
        void endEnum() { serializeEnumEnd(); }
        void beginEnumVariant(const char* name, int32_t& value) { serializeEnumAltBegin(name, value); }
        void endEnumVariant() { serializeEnumAltEnd(); }
        void serializeNameString(String8& className) { serializeClassName(className); }
        void endFlaggedBlock() { closeFlagBlock(); }
        void endFlagged() { closeFlagBlock(); }
        void describeFactory(const char* name, const ObjectFactory* factory, uint32_t isVector, uint32_t isMap)
        {
            declareFactory(name, factory, isVector, isMap);
        }
        void objectFieldHook(const char* name, const ObjectFactory* factory, uint32_t isVector, uint32_t isMap)
        {
            declareFactory(name, factory, isVector, isMap);
        }
        void describeContainer(const char* name, uint32_t kind, const char* keyTypeName, const char* valueTypeName,
                               uint32_t valuesByClassId)
        {
            declareContainer(name, kind, keyTypeName, valueTypeName, valuesByClassId);
        }
        void describeVectorField(const char* name, uint32_t kind, const char* keyTypeName, const char* valueTypeName,
                                 uint32_t valuesByClassId)
        {
            declareContainer(name, kind, keyTypeName, valueTypeName, valuesByClassId);
        }
        void describeObjectField(const char* name, const char* typeName, uint32_t isPointer, uint32_t tag)
        {
            declareObject(name, typeName, isPointer, tag);
        }
        bool readCount(const char* name, uint32_t& count) { return readContainerCount(name, count); }
        bool writeCount(const char* name, uint32_t count) { return writeContainerCount(name, count); }
        /// A container count in the direction of the pass.
        bool serializeCount(const char* name, uint32_t& count)
        {
            return m_isReading ? readContainerCount(name, count) : writeContainerCount(name, count);
        }

        bool isReading() const { return m_isReading; }
        uint32_t getProperties() const { return m_properties; }
        void setFactory(const ObjectFactory* factory) { m_factory = factory; }
        const ObjectFactory* getFactory() const { return m_factory; }
        uint32_t getDataVersion() const { return m_dataVersion; }
        SerializerAlocator& getAllocator() { return m_allocator; }
        SerializerMemCount& getMemCounter() { return m_memCount; }
        uint32_t getMemCount() const { return m_memCount.getMemCount(); }
        bool isFirstGroup() const { return m_isFirstGroup; }

        /// True once the data read proved malformed (short, a count beyond the remaining
        /// bytes, an unknown class id): a loader must then refuse what was read.
        virtual bool hasError() const { return m_hasError; }
        virtual void setError() { m_hasError = true; }

        /// Group of an object of class T: see serializeObjectGroupOpen.
        template <class T>
        bool OpenObjectGroup(const char* name, T* /*object*/, uint32_t tag)
        {
            return openObjectGroupSized(name, static_cast<uint32_t>(sizeof(T)), static_cast<uint32_t>(alignof(T)), tag);
        }
        template <class T = void>
        void CloseObjectGroup()
        {
            closeObjectGroup();
        }
        bool openObjectGroupSized(const char* name, uint32_t size, uint32_t alignment, uint32_t tag);
        /// Ends a group that openObjectGroupSized opened.
        void closeObjectGroup();
        /// Object groups open now.
        uint32_t getObjectDepth() const { return m_objectDepth; }

        // ---- Objects and containers. Each reading form checks a stored count against the bytes
        // left before it allocates, heap vectors grow only as their elements decode, and a
        // malformed stream sets the error and stops.

        /// A basic field through its slot, an enumeration as an i32, anything else (a record or
        /// an object held by value) through its Serialize(CSerializerObject*, flags).
        template <class T>
        void SerializeField(const char* name, T& value, uint32_t flags = 0)
        {
            if constexpr (std::is_same_v<T, bool>)
                serializeBool(name, value);
            else if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, char>)
                serializeI8(name, reinterpret_cast<int8_t&>(value));
            else if constexpr (std::is_same_v<T, uint8_t>)
                serializeU8(name, value);
            else if constexpr (std::is_same_v<T, int16_t>)
                serializeI16(name, value);
            else if constexpr (std::is_same_v<T, uint16_t>)
                serializeU16(name, value);
            else if constexpr (std::is_same_v<T, int32_t>)
                serializeI32(name, value);
            else if constexpr (std::is_same_v<T, uint32_t>)
                serializeU32(name, value);
            else if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, int64_t>)
                serializeU64(name, reinterpret_cast<uint64_t&>(value));
            else if constexpr (std::is_same_v<T, float>)
                serializeF32(name, value);
            else if constexpr (std::is_same_v<T, double>)
                serializeF64(name, value);
            else if constexpr (std::is_enum_v<T>)
            {
                int32_t number = static_cast<int32_t>(value);
                serializeEnumBegin(name, number);
                serializeEnumEnd();
                if (m_isReading)
                    value = static_cast<T>(number);
            }
            else if constexpr (std::is_same_v<T, Vec2d>)
                serializeVec2d(name, value);
            else if constexpr (std::is_same_v<T, Vec3d>)
                serializeVec3d(name, value);
            else if constexpr (std::is_same_v<T, Matrix44>)
                serializeMatrix44(name, value);
            else if constexpr (std::is_same_v<T, Color>)
                serializeColor(name, value);
            else if constexpr (std::is_same_v<T, ColorInteger>)
                serializeColorInteger(name, value);
            else if constexpr (std::is_same_v<T, String8>)
                serializeString8(name, value);
            else if constexpr (std::is_same_v<T, Angle>)
                serializeAngle(name, value);
            else if constexpr (std::is_same_v<T, Path>)
                serializePath(name, value);
            else if constexpr (std::is_same_v<T, PathRef>)
                serializePathRef(name, value);
            else if constexpr (std::is_same_v<T, LocalizedPath>)
                serializeLocalizedPath(name, value);
            else if constexpr (std::is_same_v<T, Volume>)
                serializeVolume(name, value);
            else if constexpr (std::is_same_v<T, ObjectPath>)
                serializeObjectPath(name, value, &T::serializeFields);
            else if constexpr (std::is_same_v<T, Platform>)
                serializePlatform(name, value);
            else if constexpr (std::is_same_v<T, StringID>)
                serializeStringID(name, value);
            else if constexpr (std::is_same_v<T, LocalisationId>)
                serializeLocalisationId(name, value);
            else if constexpr (std::is_same_v<T, ArchiveMemory>)
                serializeArchive(name, value);
            else if constexpr (std::is_same_v<T, ObjectRef>)
                serializeObjectRef(name, value);
            else
                value.Serialize(this, flags);
        }

        /// An object or record held by value: its fields inside a group.
        template <class T>
        void SerializeObject(const char* name, T& object, uint32_t flags)
        {
            if (isDescribing())
            {
                declareObject(name, nullptr, 0, 0);
                return;
            }
            if (enterGroup(name))
            {
                object.Serialize(this, flags);
                leaveGroup();
            }
        }

        /// A pointer to a plain object: a presence bool, then the object's fields.
        template <class T>
        void SerializeObject(const char* name, T*& object, uint32_t flags)
        {
            bool present = object != nullptr;
            serializeBool(name, present);
            if (!m_isReading)
            {
                if (present && enterGroup(name))
                {
                    m_memCount.incrMemory(static_cast<uint32_t>(sizeof(T)), static_cast<uint32_t>(alignof(T)));
                    object->Serialize(this, flags);
                    leaveGroup();
                }
                return;
            }
            if (!present || failed())
            {
                destroyObject(object);
                object = nullptr;
                return;
            }
            if (enterGroup(name))
            {
                if (object == nullptr)
                    object = m_allocator.allocObj<T>();
                if (object != nullptr)
                    object->Serialize(this, flags);
                else
                    setError();
                leaveGroup();
            }
        }

        /// A polymorphic pointer created by class id (0xFFFFFFFF for null). A null factory
        /// means the serializer's own.
        template <class T>
        void SerializeObject(const char* name, T*& object, const ObjectFactory* factory, uint32_t flags)
        {
            if (isDescribing())
            {
                declareObject(name, nullptr, 1, 0);
                return;
            }
            if (factory == nullptr)
                factory = m_factory;
            declareFactory(name, factory, 0, 0);
            if (!enterGroup(name))
                return;
            if (m_isReading)
                object = static_cast<T*>(readFactoryObject(object, factory, requiredClassOf<T>(), flags, true));
            else
                writeFactoryObject(object, factory, flags);
            leaveGroup();
        }

        /// Visited only by a describing serializer; nothing here.
        template <class T>
        void SerializeDescriptor(T& object, uint32_t flags)
        {
            if (isDescribing() && openDescription(nullptr, 0))
                object.Serialize(this, flags);
        }

        /// A vector of values: count, then each element.
        template <class T, MemoryId::TYG_ALLOCATOR_IDS Id, class I, class Tag, bool F>
        void Serialize(const char* name, vector<T, Id, I, Tag, F>& v, uint32_t flags = 0)
        {
            declareContainer(name, kVector, nullptr, nullptr, 0);
            uint32_t n = static_cast<uint32_t>(v.size());
            if (!m_isReading)
            {
                writeContainerCount(name, n);
                if (n > 0)
                    m_memCount.incrMemory(static_cast<uint32_t>(sizeof(T) * n), static_cast<uint32_t>(alignof(T)));
            }
            else
            {
                if (!takeCount(name, n) || !acceptCount(n, minStreamBytes<T>()) || !startVectorRead(v, n))
                    return;
                if constexpr (isBulkNumber<T>())
                {
                    if (m_plainArchive != nullptr)
                    {
                        // Grown exactly as element by element, each stretch read at once.
                        for (uint32_t i = 0; i < n && !failed();)
                        {
                            if (!growForRead(v, i, n))
                                return;
                            const uint32_t end = v.size() < n ? static_cast<uint32_t>(v.size()) : n;
                            if (m_plainArchive->readNumbersAtOnce(&v[i], end - i))
                                i = end;
                            else
                            {
                                // Short or failed: element by element, stopping at the first refusal.
                                for (; i < end && !failed(); ++i)
                                    SerializeField("VAL", v[i], flags);
                            }
                        }
                        return;
                    }
                }
            }
            for (uint32_t i = 0; i < n && !failed(); ++i)
            {
                if (m_isReading && !growForRead(v, i, n))
                    return;
                if (enterGroupAt(name, i))
                {
                    SerializeField("VAL", v[i], flags);
                    leaveGroup();
                }
            }
        }

        /// A vector of plain pointers (never null): count, then each object's fields.
        template <class T, MemoryId::TYG_ALLOCATOR_IDS Id, class I, class Tag, bool F>
        void Serialize(const char* name, vector<T*, Id, I, Tag, F>& v, uint32_t flags = 0)
        {
            declareContainer(name, kVector, nullptr, nullptr, 0);
            uint32_t n = static_cast<uint32_t>(v.size());
            if (!m_isReading)
            {
                writeContainerCount(name, n);
                countPointerSlots<T>(n);
                for (uint32_t i = 0; i < n; ++i)
                {
                    if (v[i] != nullptr && enterGroupAt(name, i))
                    {
                        m_memCount.incrMemory(static_cast<uint32_t>(sizeof(T)), static_cast<uint32_t>(alignof(T)));
                        v[i]->Serialize(this, flags);
                        leaveGroup();
                    }
                }
                return;
            }
            if (!takeCount(name, n) || !acceptCount(n, 1) || !startPointerVectorRead(v, n))
                return;
            for (uint32_t i = 0; i < n && !failed(); ++i)
            {
                if (!growForRead(v, i, n))
                    break;
                if (!enterGroupAt(name, i))
                    continue;
                if (v[i] == nullptr)
                    v[i] = m_allocator.allocObj<T>();
                if (v[i] != nullptr)
                    v[i]->Serialize(this, flags);
                else
                    setError();
                leaveGroup();
            }
            dropNullElements(v);
        }

        /// A vector of polymorphic pointers: count, then per element its class id and fields.
        /// Reading drops the positions where no object results.
        template <class T, MemoryId::TYG_ALLOCATOR_IDS Id, class I, class Tag, bool F>
        void Serialize(const char* name, vector<T*, Id, I, Tag, F>& v, const ObjectFactory* factory, uint32_t flags)
        {
            if (isDescribing())
            {
                declareContainer(name, kVector, nullptr, nullptr, 0);
                return;
            }
            if (factory == nullptr)
                factory = m_factory;
            declareFactory(name, factory, 1, 0);
            uint32_t n = static_cast<uint32_t>(v.size());
            if (!m_isReading)
            {
                writeContainerCount(name, n);
                countPointerSlots<T>(n);
                for (uint32_t i = 0; i < n; ++i)
                {
                    if (enterGroupAt(name, i))
                    {
                        writeFactoryObject(v[i], factory, flags);
                        leaveGroup();
                    }
                }
                return;
            }
            if (!takeCount(name, n) || !acceptCount(n, 4) || !startPointerVectorRead(v, n))
                return;
            for (uint32_t i = 0; i < n && !failed(); ++i)
            {
                if (!growForRead(v, i, n))
                    break;
                if (enterGroupAt(name, i))
                {
                    v[i] = static_cast<T*>(readFactoryObject(v[i], factory, requiredClassOf<T>(), flags, false));
                    leaveGroup();
                }
            }
            dropNullElements(v);
        }

        /// A fixed array: as a vector of values, but nothing is counted and a count beyond the
        /// capacity fails the load.
        template <class T, uint32_t N>
        void Serialize(const char* name, FixedArray<T, N>& a, uint32_t flags = 0)
        {
            declareContainer(name, kFixedArray, nullptr, nullptr, 0);
            uint32_t n = a.size();
            if (!m_isReading)
                writeContainerCount(name, n);
            else
            {
                if (!takeCount(name, n) || !acceptCount(n, minStreamBytes<T>()))
                    return;
                if (n > N)
                {
                    setError();
                    return;
                }
                a.resize(n);
            }
            for (uint32_t i = 0; i < n; ++i)
            {
                if (enterGroupAt(name, i))
                {
                    SerializeField("VAL", a[i], flags);
                    leaveGroup();
                }
            }
        }

        /// A map: count, then per entry in ascending key order its key and its value.
        template <class K, class V, class I, class Tag, class C>
        void Serialize(const char* name, map<K, V, I, Tag, C>& m, uint32_t flags = 0)
        {
            using Map = map<K, V, I, Tag, C>;
            declareContainer(name, kMap, nullptr, nullptr, 0);
            uint32_t n = static_cast<uint32_t>(m.size());
            if (!m_isReading)
            {
                writeContainerCount(name, n);
                if (n > 0)
                    m_memCount.incrMemory(static_cast<uint32_t>(Map::TreeNodeSizeOf() * n),
                                          static_cast<uint32_t>(Map::TreeNodeAlignOf()));
                uint32_t i = 0;
                for (auto it = m.begin(); it != m.end(); ++it, ++i)
                {
                    if (enterGroupAt(name, i))
                    {
                        K key = it->first;
                        SerializeField("KEY", key, flags);
                        SerializeField("VAL", it->second, flags);
                        leaveGroup();
                    }
                }
                return;
            }
            if (!takeCount(name, n) || !acceptCount(n, minStreamBytes<K>()))
                return;
            m.clear();
            if (!m_allocator.allocMap(m, n))
            {
                setError();
                return;
            }
            for (uint32_t i = 0; i < n && !failed(); ++i)
            {
                if (!enterGroupAt(name, i))
                    continue;
                K key = K();
                SerializeField("KEY", key, flags);
                if (m_allocator.getMemBuffer() != nullptr)
                {
                    // In a block the value is read where it stays: a copy would take its
                    // strings out of the block, and nothing placed there is ever destroyed.
                    if (!failed())
                    {
                        SerializeField("VAL", m[key], flags);
                        keepKeyInBlock(m, key);
                    }
                    leaveGroup();
                    continue;
                }
                V value = V();
                SerializeField("VAL", value, flags);
                leaveGroup();
                if (!failed())
                    m[key] = value;
            }
        }

        /// A map of polymorphic values: count, then per entry the value's class id, the key and
        /// the value's fields. Reading deletes every held value first; a value that cannot be
        /// created is stored as null.
        template <class K, class V, class I, class Tag, class C>
        void Serialize(const char* name, map<K, V*, I, Tag, C>& m, const ObjectFactory* factory, uint32_t flags)
        {
            using Map = map<K, V*, I, Tag, C>;
            if (isDescribing())
            {
                declareContainer(name, kMap, nullptr, nullptr, 1);
                return;
            }
            if (factory == nullptr)
                factory = m_factory;
            declareFactory(name, factory, 0, 1);
            uint32_t n = static_cast<uint32_t>(m.size());
            if (!m_isReading)
            {
                writeContainerCount(name, n);
                if (n > 0)
                    m_memCount.incrMemory(static_cast<uint32_t>(Map::TreeNodeSizeOf() * n),
                                          static_cast<uint32_t>(Map::TreeNodeAlignOf()));
                uint32_t i = 0;
                for (auto it = m.begin(); it != m.end(); ++it, ++i)
                {
                    if (enterGroupAt(name, i))
                    {
                        writeFactoryId(it->second, factory);
                        K key = it->first;
                        SerializeField("KEY", key, flags);
                        if (it->second != nullptr)
                            it->second->Serialize(this, flags);
                        leaveGroup();
                    }
                }
                return;
            }
            if (!takeCount(name, n) || !acceptCount(n, 4))
                return;
            for (auto it = m.begin(); it != m.end(); ++it)
            {
                destroyObject(it->second);
                it->second = nullptr;
            }
            m.clear();
            if (!m_allocator.allocMap(m, n))
            {
                setError();
                return;
            }
            for (uint32_t i = 0; i < n && !failed(); ++i)
            {
                if (!enterGroupAt(name, i))
                    continue;
                // The key sits between the class id and the fields.
                V* created = static_cast<V*>(readFactoryHead(factory, requiredClassOf<V>()));
                K key = K();
                SerializeField("KEY", key, flags);
                if (created != nullptr && !failed())
                    created->Serialize(this, flags);
                leaveGroup();
                if (failed())
                {
                    destroyObject(created);
                    break;
                }
                V*& slot = m[key];
                if (slot != created)
                    destroyObject(slot); // a key stored twice keeps the last value
                slot = created;
                keepKeyInBlock(m, key);
            }
        }

    protected:
        // The binary forms take their groups, errors and plain numbers without a virtual call:
        // see m_plainArchive.
        bool enterGroup(const char* name) { return m_groupsAreFree || openGroup(name); }
        bool enterGroupAt(const char* name, uint32_t indexOrTag) { return m_groupsAreFree || openGroupAt(name, indexOrTag); }
        void leaveGroup()
        {
            if (!m_groupsAreFree)
                closeGroup();
        }
        /// readContainerCount, in line for the binary forms.
        bool takeCount(const char* name, uint32_t& count)
        {
            if (m_plainArchive == nullptr)
                return readContainerCount(name, count);
            m_plainArchive->serialize(count);
            return true;
        }
        /// Reading: serializeNameId, in line for the binary forms.
        void readClassId(StringID& id);
        /// hasError, in line for the binary forms.
        bool failed() const
        {
            if (m_plainArchive != nullptr)
                return m_hasError || m_plainArchive->hasError();
            return hasError();
        }

        /// The numbers a vector of T reads in bulk from the binary forms: those whose field
        /// slot moves the bare big-endian value (bool is a u32 in the stream, so not it).
        template <class T>
        static constexpr bool isBulkNumber()
        {
            return std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, char> ||
                   std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> ||
                   std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
                   std::is_same_v<T, float> || std::is_same_v<T, double>;
        }

        /// In a block, a string key read into the block stays there: the map node's copy took a
        /// heap buffer that nothing would free, since objects in a block are never destroyed.
        template <class M, class K>
        void keepKeyInBlock(M& m, K& key)
        {
            if constexpr (std::is_same_v<K, String8>)
            {
                if (m_allocator.getMemBuffer() == nullptr || !key.isExternal())
                    return;
                auto it = m.find(key);
                if (it != m.end())
                    const_cast<K&>(it->first).setExternalBuffer(key.getBufferForWrite(), key.getLen());
            }
        }

        /// The class id an object created for a T* field must carry (none for the root).
        template <class T>
        static constexpr uint32_t requiredClassOf()
        {
            if constexpr (requires { T::GetClassCRCStatic(); })
                return T::GetClassCRCStatic();
            else
                return 0xFFFFFFFFu;
        }

        /// Fewest stream bytes one element of T takes; a stored count is refused when the
        /// bytes left cannot hold that many (an object group takes at least one).
        template <class T>
        static constexpr uint32_t minStreamBytes()
        {
            if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, char>)
                return 1;
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t>)
                return 2;
            else if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, double> ||
                               std::is_same_v<T, Vec2d>)
                return 8;
            else if constexpr (std::is_same_v<T, Vec3d>)
                return 12;
            else if constexpr (std::is_same_v<T, Color>)
                return 16;
            else if constexpr (std::is_same_v<T, Matrix44>)
                return 64;
            else if constexpr (std::is_same_v<T, Path> || std::is_same_v<T, PathRef>)
                return 16;
            else if constexpr (std::is_same_v<T, LocalizedPath>)
                return 20;
            else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, String8> ||
                               std::is_same_v<T, StringID> || std::is_same_v<T, LocalisationId> ||
                               std::is_same_v<T, ColorInteger> ||
                               std::is_same_v<T, Angle> || std::is_same_v<T, Volume> ||
                               std::is_same_v<T, ArchiveMemory> ||
                               std::is_same_v<T, Platform> ||
                               std::is_same_v<T, ObjectRef>)
                return 4;
            else
                return 1;
        }

        /// While reading: false (and the error set) when count elements of minBytes cannot fit
        /// in what is left of the stream.
        bool acceptCount(uint32_t count, uint32_t minBytes)
        {
            if (!m_isReading)
                return true;
            const uint32_t remaining = m_plainArchive != nullptr ? m_plainArchive->getRemaining() : getRemainingBytes();
            if (uint64_t(count) * minBytes > remaining)
            {
                setError();
                return false;
            }
            return true;
        }

        /// Deletes an object, or only destroys it when it lives in the load-in-place block.
        /// Load-in-place counting of a pointer vector: its n pointer slots (the objects count apart).
        template <class T>
        void countPointerSlots(uint32_t n)
        {
            if (n > 0)
                m_memCount.incrMemory(static_cast<uint32_t>(sizeof(T*) * n), static_cast<uint32_t>(alignof(T*)));
        }

        /// Reading a vector of n elements: in a block all n are placed at once (the block's
        /// size bounds them); otherwise the vector is only cut to n and grows as its elements
        /// are decoded (growForRead). False, with the error set, when the block has no room.
        template <class V>
        bool startVectorRead(V& v, uint32_t n)
        {
            if (m_allocator.getMemBuffer() != nullptr)
            {
                if (m_allocator.allocVector(v, n))
                    return true;
                setError();
                return false;
            }
            if (n < v.size())
                v.resize(n); // shrinking allocates nothing
            return true;
        }

        /// As startVectorRead, for a vector owning its objects: those beyond n are destroyed.
        template <class V>
        bool startPointerVectorRead(V& v, uint32_t n)
        {
            for (uint64_t i = n; i < v.size(); ++i)
            {
                destroyObject(v[i]);
                v[i] = nullptr;
            }
            return startVectorRead(v, n);
        }

        /// Room for element index of a vector whose stored count is n: held elements are
        /// reused, and a heap vector they have filled grows by Private::nextReadSize, so a
        /// forged count costs about what the stream really holds. False, with the error set,
        /// when the storage cannot grow.
        template <class V>
        bool growForRead(V& v, uint32_t index, uint32_t n)
        {
            using T = std::remove_reference_t<decltype(v[0])>;
            if (index < v.size())
                return true;
            if (v.resize(Private::nextReadSize<T>(index, n)))
                return true;
            setError();
            return false;
        }

        template <class T>
        void destroyObject(T* object)
        {
            // Objects in a block are never destroyed: their destructors would free what they
            // point to, which lies in the block too. The block goes whole with its root.
            if (object == nullptr || m_allocator.isInBlock(object))
                return;
            delete object;
        }

        /// Closes up the null positions, in one pass: a stream can hold a great many of them.
        template <class Vector>
        static void dropNullElements(Vector& v)
        {
            uint64_t kept = 0;
            for (uint64_t i = 0; i < v.size(); ++i)
            {
                if (v[i] != nullptr)
                    v[kept++] = v[i];
            }
            v.resize(kept);
        }

        /// Reads a class id, then, for a known class, the object's fields. held is reused when it
        /// has that class and deleted otherwise; an unknown id fails the load and keeps held only
        /// when keepUnknown. The result is null, held, or a new object of requiredClass.
        IRTTIObject* readFactoryObject(IRTTIObject* held, const ObjectFactory* factory, uint32_t requiredClass,
                                       uint32_t flags, bool keepUnknown);
        /// Reads a class id and creates its object, without its fields (null for the invalid id).
        IRTTIObject* readFactoryHead(const ObjectFactory* factory, uint32_t requiredClass);
        /// Class id (or name), the object's size in the memory count, then its fields; null is
        /// the invalid id alone.
        void writeFactoryObject(IRTTIObject* object, const ObjectFactory* factory, uint32_t flags);
        /// Class id (or name) and the size count, without the fields.
        void writeFactoryId(IRTTIObject* object, const ObjectFactory* factory);

    public:

    protected:
        bool m_isReading = false;
        const ObjectFactory* m_factory = nullptr; // not owned
        uint32_t m_properties = 0;
        SerializerAlocator m_allocator;
        SerializerMemCount m_memCount;
        bool m_isFirstGroup = true; // until the first object group of a write opens
        uint32_t m_objectDepth = 0; // object groups open; never above kMaxObjectDepth
        uint32_t m_dataVersion = 1;
        bool m_hasError = false;
        // Set by the binary forms, whose groups are no-ops answering true: the templates then
        // skip the calls. A subclass that gives groups a meaning must clear it.
        bool m_groupsAreFree = false;
        // Set by the binary forms to their archive while one is attached: their errors are
        // m_hasError or the archive's, and their number slots, container counts and class ids
        // move the bare value through it, so the templates read those straight from it. A
        // subclass that overrides those slots or hasError must keep it null.
        ArchiveMemory* m_plainArchive = nullptr;
    };
}
