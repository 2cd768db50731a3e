// Feeds arbitrary bytes to the template database as a cooked frieze configuration file, read
// whole (binary mode) and through a load-in-place block. A file that does not read gives no
// configuration; one that reads has run its load step, and every index the builders will follow
// without looking lies inside the table it indexes. What reads writes back into bytes that read
// and write again unchanged.

#include "GameFuzzEnv.h"

#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "frieze/config/FriseConfig.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    using Bytes = std::vector<unsigned char>;
    constexpr const char* kConfig = "world/friezes/fuzz.fcg";

    bool isIndexOrNone(int32_t index, uint64_t count)
    {
        return index == -1 || (index >= 0 && uint64_t(index) < count);
    }

    void checkIndices(const FriseConfig& config)
    {
        const uint64_t count = config.textureConfigs.size();
        Fuzz::check(config.derivedDataReady, "loaded without its derived data");
        Fuzz::check(config.sectorTextureIds.size() == FriseConfig::kSectorCount, "sector ids resized");
        Fuzz::check(config.sectorTextureIndices.size() == FriseConfig::kSectorCount, "sector indices resized");
        Fuzz::check(config.zoneTextureIndices.size() == FriseConfig::kZoneCount, "zone indices resized");
        for (uint32_t i = 0; i < FriseConfig::kSectorCount; ++i)
            Fuzz::check(isIndexOrNone(config.sectorTextureIndices[i], count), "a sector index out of range");
        for (uint32_t i = 0; i < FriseConfig::kZoneCount; ++i)
            Fuzz::check(isIndexOrNone(config.zoneTextureIndices[i], count), "a zone index out of range");
        Fuzz::check(isIndexOrNone(config.specialTextureIndex, count), "the special index out of range");
        Fuzz::check(isIndexOrNone(config.fill.textureIndex, count), "the fill index out of range");
        for (const Mesh3dData& mesh : config.mesh3d.meshes)
            for (const Mesh3dDataElement& element : mesh.elements)
                Fuzz::check(element.textureConfigIndex < count, "a 3D mesh on a missing texture configuration");
    }

    Bytes write(FriseConfig& config)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        config.Serialize(&writer, 0x80);
        Fuzz::check(!writer.hasError(), "a loaded configuration does not write");
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    bool read(const Bytes& bytes, FriseConfig& config)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        config.Serialize(&reader, 0x40);
        return !reader.hasError();
    }

    void checkRoundTrip(const FriseConfig& loaded)
    {
        const Bytes first = write(const_cast<FriseConfig&>(loaded));
        FriseConfig again;
        Fuzz::check(read(first, again), "written bytes do not read back");
        Fuzz::check(write(again) == first, "a read and a write change the bytes");
    }

    void loadThrough(Fuzz::GameEnv& env, uint8_t modeBits)
    {
        TemplateDatabase& templates = env.templates;
        templates.setModeBits(modeBits);
        const Path path(kConfig);
        const FriseConfig* config = templates.requestTemplate<FriseConfig>(path, ObjectRef());
        if (config != nullptr)
        {
            Fuzz::check(config->isLoadedInPlace() == (modeBits == TemplateDatabase::kModeLoadInPlace),
                        "loaded by the other loader");
            checkIndices(*config);
            checkRoundTrip(*config);
            templates.releaseTemplate(path, ObjectRef());
        }
        templates.flushPendingReleases();
        // A template read in error stays registered, unreferenced; the next input must load afresh.
        templates.destroyAllTemplates();
        Fuzz::check(templates.getTemplateCount() == 0, "a configuration outlived the flush");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::GameEnv* s_env = [] {
        Fuzz::prepareEngineThread();
        return new Fuzz::GameEnv;
    }();
    // Cooked configurations are a few kilobytes.
    if (size > (64u << 10))
        return 0;

    s_env->files.put(kConfig, Bytes(data, data + size));
    loadThrough(*s_env, TemplateDatabase::kModeBinary);
    loadThrough(*s_env, TemplateDatabase::kModeLoadInPlace);
    s_env->templates.setModeBits(TemplateDatabase::kModeBinary);
    Fuzz::check(s_env->files.getOpenCount() == s_env->files.getCloseCount(), "a configuration file was not closed");
    return 0;
}
