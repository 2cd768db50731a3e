#include "core/serialize/CSerializerObjectBinary.h"

#include "core/debug/Assert.h"
#include "core/localisation/LocalisationId.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/ColorInteger.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"

namespace TYG
{
    CSerializerObjectBinary::CSerializerObjectBinary()
    {
        m_properties |= kPropClassIds | kPropBinary;
        m_groupsAreFree = true;
    }

    CSerializerObjectBinary::~CSerializerObjectBinary()
    {
        releaseArchive();
    }

    void CSerializerObjectBinary::releaseArchive()
    {
        if (m_ownsArchive)
            delete m_archive;
        m_archive = nullptr;
        m_plainArchive = nullptr;
        m_ownsArchive = false;
    }

    void CSerializerObjectBinary::Init(ArchiveMemory* archive, bool ownsArchive)
    {
        TYG_ASSERT(archive != nullptr, "A binary serializer needs an archive");
        if (archive != m_archive)
            releaseArchive();
        m_isFirstGroup = true;
        m_objectDepth = 0;
        m_memCount.restart();
        m_allocator.setMemBuffer(nullptr);
        m_hasError = false;
        m_archive = archive;
        m_plainArchive = archive;
        m_ownsArchive = ownsArchive && archive != nullptr;
        if (!m_archive)
        {
            m_hasError = true;
            return;
        }
        m_isReading = m_archive->isReading();
        serializeU32("dataVersion", m_dataVersion);
    }

    void CSerializerObjectBinary::rewindForReading()
    {
        if (!m_archive)
            return;
        m_archive->rewindForReading();
        m_hasError = false;
        m_objectDepth = 0;
        m_isReading = true;
        serializeU32("dataVersion", m_dataVersion);
    }

    bool CSerializerObjectBinary::hasError() const
    {
        return m_hasError || m_archive == nullptr || m_archive->hasError();
    }

    void CSerializerObjectBinary::setError()
    {
        // The archive's sticky error makes every later read yield zeros, so nothing after a
        // malformed point can allocate or create objects.
        m_hasError = true;
        if (m_archive)
            m_archive->setError();
    }

    uint32_t CSerializerObjectBinary::getRemainingBytes() const
    {
        return m_archive ? m_archive->getRemaining() : 0u;
    }

    bool CSerializerObjectBinary::openGroupAt(const char*, uint32_t) { return true; }
    void CSerializerObjectBinary::closeGroup() {}

    void CSerializerObjectBinary::serializeI8(const char*, int8_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeU8(const char*, uint8_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeI16(const char*, int16_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeI32(const char*, int32_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeU16(const char*, uint16_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeU32(const char*, uint32_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeF32(const char*, float& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeF64(const char*, double& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeBool(const char*, bool& value) { m_archive->serialize(value); }

    void CSerializerObjectBinary::serializeU64(const char*, uint64_t& value)
    {
        unsigned long long wide = value;
        m_archive->serialize(wide);
        value = wide;
    }

    void CSerializerObjectBinary::serializeVec2d(const char*, Vec2d& value)
    {
        float xy[2] = {value.x(), value.y()};
        m_archive->serializeNumbers(xy, 2);
        value.x() = xy[0];
        value.y() = xy[1];
    }

    void CSerializerObjectBinary::serializeVec3d(const char*, Vec3d& value)
    {
        float xyz[3] = {value.x(), value.y(), value.z()};
        m_archive->serializeNumbers(xyz, 3);
        value.x() = xyz[0];
        value.y() = xyz[1];
        value.z() = xyz[2];
    }

    void CSerializerObjectBinary::serializeMatrix44(const char*, Matrix44& value)
    {
        // Four rows of four lanes, one after another in the stream: moved as one run of 16.
        float cells[16];
        for (int row = 0; row < 4; ++row)
        {
            const simd_tyg::Vector4& lanes = value.getRow(row);
            cells[row * 4 + 0] = lanes.x;
            cells[row * 4 + 1] = lanes.y;
            cells[row * 4 + 2] = lanes.z;
            cells[row * 4 + 3] = lanes.w;
        }
        m_archive->serializeNumbers(cells, 16);
        if (!m_isReading)
            return;
        for (int row = 0; row < 4; ++row)
            value.setRow(row, simd_tyg::Vector4(cells[row * 4], cells[row * 4 + 1], cells[row * 4 + 2], cells[row * 4 + 3]));
    }

    void CSerializerObjectBinary::serializeColor(const char*, Color& value)
    {
        // Stream order is blue, green, red, alpha.
        float bgra[4] = {value.b, value.g, value.r, value.a};
        m_archive->serializeNumbers(bgra, 4);
        value.b = bgra[0];
        value.g = bgra[1];
        value.r = bgra[2];
        value.a = bgra[3];
    }

    void CSerializerObjectBinary::serializeColorInteger(const char*, ColorInteger& value)
    {
        // Red and blue trade places between memory and stream.
        auto swapRedBlue = [](uint32_t v) { return (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu); };
        uint32_t stored = swapRedBlue(value.getAsU32());
        m_archive->serialize(stored);
        if (m_isReading)
            value.setFromU32(swapRedBlue(stored));
    }

    void CSerializerObjectBinary::serializeString8(const char*, String8& value)
    {
        uint32_t length = value.getLen();
        m_archive->serialize(length);
        if (!m_isReading)
        {
            if (length > 0)
                m_archive->serializeBlock8(const_cast<char*>(value.cStr()), length);
            return;
        }
        if (length > m_archive->getRemaining())
        {
            setError();
            value.clear();
            return;
        }
        if (length == 0)
        {
            value.clear();
            return;
        }
        const unsigned int start = m_archive->getSeekPos();
        value.setText(reinterpret_cast<const char*>(m_archive->getData() + start), length);
        m_archive->seek(start + length);
    }

    void CSerializerObjectBinary::serializeAngle(const char*, Angle& value)
    {
        float radians = value.Radians();
        m_archive->serialize(radians);
        if (m_isReading)
            value.SetRadians(radians);
    }

    void CSerializerObjectBinary::serializePath(const char*, Path& value) { value.serialize(*m_archive); }

    void CSerializerObjectBinary::serializePlatform(const char*, Platform& value) { value.serialize(*m_archive); }

    void CSerializerObjectBinary::serializeStringID(const char*, StringID& value)
    {
        uint32_t id = value.GetValue();
        m_archive->serialize(id);
        if (m_isReading)
            value = StringID(id);
    }

    void CSerializerObjectBinary::serializeLocalisationId(const char*, LocalisationId& value)
    {
        uint32_t word = static_cast<uint32_t>(value.getValue());
        m_archive->serialize(word);
        if (m_isReading)
            value.setValue(static_cast<int32_t>(word));
    }

    void CSerializerObjectBinary::serializeArchive(const char*, ArchiveMemory& value)
    {
        int32_t size = static_cast<int32_t>(value.getSize());
        m_archive->serialize(size);
        if (!m_isReading)
        {
            if (size > 0)
                m_archive->serializeBlock8(const_cast<unsigned char*>(value.getData()), static_cast<unsigned int>(size));
            return;
        }
        if (size < 0 || static_cast<uint32_t>(size) > getRemainingBytes())
        {
            setError();
            return;
        }
        const unsigned int length = static_cast<unsigned int>(size);
        value.init(length, length, value.isReading());
        if (length > 0 && value.getPtrForWrite() != nullptr && static_cast<unsigned int>(value.getCapacity()) >= length)
            m_archive->serializeBlock8(value.getPtrForWrite(), length);
        else if (length > 0)
            setError();
        value.seek(0);
    }

    void CSerializerObjectBinary::serializeEnumBegin(const char*, int32_t& value) { m_archive->serialize(value); }
    void CSerializerObjectBinary::serializeEnumValue(uint32_t, const char*) {}
    void CSerializerObjectBinary::serializeEnumEnd() {}

    bool CSerializerObjectBinary::readContainerCount(const char*, uint32_t& count)
    {
        m_archive->serialize(count);
        return true;
    }

    bool CSerializerObjectBinary::writeContainerCount(const char*, uint32_t count)
    {
        m_archive->serialize(count);
        return true;
    }
}
