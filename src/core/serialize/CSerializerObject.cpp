#include "core/serialize/CSerializerObject.h"

#include "core/localisation/LocalisationId.h"
#include "core/math/Volume.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
// The file layer's path types, which the serializer reads and writes as fields.
#include "files/path/LocalizedPath.h"
#include "files/path/PathRef.h"

namespace TYG
{
    bool serializeObjectGroupOpen(CSerializerObject* serializer, uint32_t size, uint32_t alignment)
    {
        return serializer->openObjectGroupSized(nullptr, size, alignment, 0);
    }

    void serializeObjectGroupClose(CSerializerObject* serializer)
    {
        serializer->closeObjectGroup();
    }

    bool CSerializerObject::openObjectGroupSized(const char* name, uint32_t size, uint32_t alignment, uint32_t tag)
    {
        // Refused like any malformed data: the class then skips its fields, and the error
        // stops every read and write above it.
        if (m_objectDepth >= kMaxObjectDepth)
        {
            setError();
            return false;
        }
        // Only the first group of a write is the root of a load-in-place block; pointer fields
        // count their own objects.
        if (!m_isReading && m_isFirstGroup)
        {
            m_isFirstGroup = false;
            m_memCount.incrMemory(size, alignment);
        }
        if (m_properties & kPropLoadInPlace)
        {
            uint32_t stored = size;
            serializeU32("sizeof", stored); // read back and ignored
        }
        if (!enterGroupAt(name, tag))
            return false;
        ++m_objectDepth;
        return true;
    }

    void CSerializerObject::closeObjectGroup()
    {
        if (m_objectDepth > 0)
            --m_objectDepth;
        leaveGroup();
    }

    void CSerializerObject::openBaseClass(const char*, uint32_t) {}
    void CSerializerObject::closeBaseClass(const char*, uint32_t) {}
    void CSerializerObject::openStructure(const char*, uint32_t) {}
    void CSerializerObject::closeStructure(const char*, uint32_t) {}
    void CSerializerObject::declareTypeName(const char*) {}
    bool CSerializerObject::isDescribing() { return false; }
    bool CSerializerObject::openDescription(const char*, uint32_t) { return false; }
    bool CSerializerObject::openGroup(const char* name) { return openGroupAt(name, 0); }
    void CSerializerObject::serializeArchive(const char*, ArchiveMemory&) {}
    // Groups write nothing in binary: the stream holds only the path's own fields.
    void CSerializerObject::serializeObjectPath(const char* name, ObjectPath& value, ObjectPathFields fields)
    {
        if (fields != nullptr && openGroup(name))
        {
            fields(value, this);
            closeGroup();
        }
    }
    void CSerializerObject::serializeLocalisationId(const char* name, LocalisationId& value)
    {
        uint32_t word = static_cast<uint32_t>(value.getValue());
        serializeU32(name, word);
        if (m_isReading)
            value.setValue(static_cast<int32_t>(word));
    }

    void CSerializerObject::serializePathRef(const char* name, PathRef& value) { serializePath(name, value); }

    void CSerializerObject::serializeVolume(const char* name, Volume& value)
    {
        float number = value.getValue();
        serializeF32(name, number);
        if (m_isReading)
            value.setValue(number);
    }

    void CSerializerObject::serializeLocalizedPath(const char* name, LocalizedPath& value)
    {
        if (!openGroupAt(name, 0))
            return;
        if (m_isReading)
        {
            LocalisationId locId;
            serializeLocalisationId("locId", locId);
            value.setLocId(locId);
            Path defaultPath;
            serializePath("defaultPath", defaultPath);
            value.setDefaultPath(defaultPath);
        }
        else
        {
            LocalisationId locId = value.getLocId();
            serializeLocalisationId("locId", locId);
            Path defaultPath = value.getDefaultPath();
            serializePath("defaultPath", defaultPath);
        }
        closeGroup();
    }

    void CSerializerObject::serializeNameId(StringID& classId) { serializeStringID("NAME", classId); }
    void CSerializerObject::serializeClassName(String8& className) { serializeString8("NAME", className); }
    void CSerializerObject::closeFlagBlock() {}
    void CSerializerObject::declareFactory(const char*, const ObjectFactory*, uint32_t, uint32_t) {}
    void CSerializerObject::declareContainer(const char*, uint32_t, const char*, const char*, uint32_t) {}
    void CSerializerObject::declareObject(const char*, const char*, uint32_t, uint32_t) {}

    bool CSerializerObject::isFlagged(uint32_t flags, uint32_t mask)
    {
        switch (mask)
        {
        case kMaskNotBinaryLoad:
            if (m_properties & (kPropBinary | kPropOther))
                return false;
            return (flags & kFlagLoad) != 0;
        case kMaskNotBinary:
            if (m_properties & kPropBinary)
                return false;
            return (flags & 0xC3u) != 0;
        case kMaskBinaryOnly:
            if (m_properties & kPropBinary)
                return (flags & (kFlagLoad | kFlagSave)) != 0;
            return false;
        default:
            return (flags & mask) != 0;
        }
    }
}

namespace TYG
{
    void CSerializerObject::serializeObjectRef(const char* name, ObjectRef& value)
    {
        uint32_t handle = value.getValue();
        serializeU32(name, handle);
        if (m_isReading)
            value.setValue(handle);
    }

    void CSerializerObject::readClassId(StringID& id)
    {
        if (m_plainArchive == nullptr)
        {
            serializeNameId(id);
            return;
        }
        uint32_t value = id.GetValue();
        m_plainArchive->serialize(value);
        id = StringID(value);
    }

    IRTTIObject* CSerializerObject::readFactoryHead(const ObjectFactory* factory, uint32_t requiredClass)
    {
        StringID id;
        readClassId(id);
        if (failed() || !id.isValid())
            return nullptr;
        const ObjectFactory::ClassInfo* info = factory != nullptr ? factory->GetClassInfo(id.GetValue()) : nullptr;
        // The stream stores no object sizes: an unknown class leaves the rest unreadable. A
        // known class that is not the field's type must not be handed out as one.
        if (info == nullptr || (requiredClass != StringID::kInvalidValue &&
                                (info->isClassCRCFunction == nullptr || !info->isClassCRCFunction(requiredClass))))
        {
            setError();
            return nullptr;
        }
        IRTTIObject* object = m_allocator.allocObjFromFactory(*info);
        if (object == nullptr)
            setError();
        return object;
    }

    IRTTIObject* CSerializerObject::readFactoryObject(IRTTIObject* held, const ObjectFactory* factory,
                                                      uint32_t requiredClass, uint32_t flags, bool keepUnknown)
    {
        StringID id;
        readClassId(id);
        if (!failed() && !id.isValid())
        {
            destroyObject(held);
            return nullptr;
        }
        const ObjectFactory::ClassInfo* info =
            (factory != nullptr && !failed()) ? factory->GetClassInfo(id.GetValue()) : nullptr;
        if (info == nullptr || (requiredClass != StringID::kInvalidValue &&
                                (info->isClassCRCFunction == nullptr || !info->isClassCRCFunction(requiredClass))))
        {
            setError();
            if (keepUnknown)
                return held;
            destroyObject(held);
            return nullptr;
        }
        IRTTIObject* object = held;
        if (object == nullptr || object->GetObjectClassCRC() != id.GetValue())
        {
            destroyObject(held);
            object = m_allocator.allocObjFromFactory(*info);
            if (object == nullptr)
            {
                setError();
                return nullptr;
            }
        }
        object->Serialize(this, flags);
        return object;
    }

    void CSerializerObject::writeFactoryId(IRTTIObject* object, const ObjectFactory* factory)
    {
        if (object == nullptr)
        {
            StringID invalid;
            serializeNameId(invalid);
            return;
        }
        if (m_properties & kPropClassIds)
        {
            StringID id(object->GetObjectClassCRC());
            serializeNameId(id);
        }
        else
        {
            String8 className(object->GetObjectClassName());
            serializeClassName(className);
        }
        const ObjectFactory::ClassInfo* info =
            factory != nullptr ? factory->GetClassInfo(object->GetObjectClassCRC()) : nullptr;
        if (info != nullptr)
            m_memCount.incrMemory(info->size, info->alignment);
    }

    void CSerializerObject::writeFactoryObject(IRTTIObject* object, const ObjectFactory* factory, uint32_t flags)
    {
        writeFactoryId(object, factory);
        if (object != nullptr)
            object->Serialize(this, flags);
    }
}
