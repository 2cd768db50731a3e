#pragma once

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    /// The engine's binary data format: every field operation moves the bare value through a
    /// memory archive, big-endian; groups, markers and descriptions write nothing.
    class CSerializerObjectBinary : public CSerializerObject
    {
    public:
        CSerializerObjectBinary();
        ~CSerializerObjectBinary() override;

        bool openGroupAt(const char* name, uint32_t indexOrTag) override;
        void closeGroup() override;

        void serializeI8(const char* name, int8_t& value) override;
        void serializeU8(const char* name, uint8_t& value) override;
        void serializeI16(const char* name, int16_t& value) override;
        void serializeI32(const char* name, int32_t& value) override;
        void serializeU16(const char* name, uint16_t& value) override;
        void serializeU32(const char* name, uint32_t& value) override;
        void serializeU64(const char* name, uint64_t& value) override;
        void serializeF32(const char* name, float& value) override;
        void serializeF64(const char* name, double& value) override;
        void serializeBool(const char* name, bool& value) override;
        void serializeVec2d(const char* name, Vec2d& value) override;
        void serializeVec3d(const char* name, Vec3d& value) override;
        void serializeMatrix44(const char* name, Matrix44& value) override;
        void serializeColor(const char* name, Color& value) override;
        void serializeColorInteger(const char* name, ColorInteger& value) override;
        void serializeString8(const char* name, String8& value) override;
        void serializeAngle(const char* name, Angle& value) override;
        void serializePath(const char* name, Path& value) override;
        void serializePlatform(const char* name, Platform& value) override;
        void serializeStringID(const char* name, StringID& value) override;
        void serializeLocalisationId(const char* name, LocalisationId& value) override;
        void serializeArchive(const char* name, ArchiveMemory& value) override;
        void serializeEnumBegin(const char* name, int32_t& value) override;
        void serializeEnumValue(uint32_t value, const char* valueName) override;
        void serializeEnumEnd() override;
        bool readContainerCount(const char* name, uint32_t& count) override;
        bool writeContainerCount(const char* name, uint32_t count) override;
        uint32_t getRemainingBytes() const override;
        bool hasError() const override;
        void setError() override;

        /// Attaches an archive (freeing an owned previous one), takes the direction from it and
        /// moves the data version, first in every stream.
        virtual void Init(ArchiveMemory* archive, bool ownsArchive);
        /// Rewinds the archive and reads the data version again.
        void rewindForReading();

        ArchiveMemory* getArchive() const { return m_archive; }

    protected:
        void releaseArchive();

        ArchiveMemory* m_archive = nullptr; // owned when m_ownsArchive
        bool m_ownsArchive = false;
    };
}
