#include "files/bundle/BundleBootHeader.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void BundleBootHeader::serialize(ArchiveMemory& archive)
    {
        archive.serialize(magic);
        archive.serialize(word1);
        archive.serialize(word2);
        archive.serialize(fileStart);
        archive.serialize(word4);
        archive.serialize(flag5);
        archive.serialize(flag6);
        archive.serialize(flag7);
        archive.serialize(flag8);
        archive.serialize(dataSignature);
        archive.serialize(engineSignature);
        archive.serialize(word11);
        archive.serialize(word12);
        archive.serialize(word13);
    }

    bool BundleBootHeader::isValidFor(uint64_t fileLength) const
    {
        // A table needs at least its u32 entry count.
        return hasValidMagic() && fileStart >= kSerializedSize + 4u && fileStart <= fileLength;
    }
}
