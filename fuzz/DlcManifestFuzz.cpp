// Feeds arbitrary bytes to the downloadable-content manifest reader: the manifest comes from the
// content server. Only records naming a plain file in the content folder, with a size and an
// MD5 to check it against, may come out.

#include "FuzzSupport.h"

#include "files/dlc/DlcContent.h"
#include "files/dlc/DlcManagerMobile.h"

#include <cstddef>
#include <cstdint>

using namespace TYG;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DlcManagerMobile* s_manager = [] {
        Fuzz::prepareEngineThread();
        return new DlcManagerMobile;
    }();
    // Manifests are a few kilobytes; the stored-manifest reader refuses anything above 1 MiB.
    if (size > (64u << 10))
        return 0;

    vector<DlcContent> records;
    const int32_t episode = 3;
    const bool parsed = s_manager->parseManifest(data, static_cast<int32_t>(size), records, episode);
    Fuzz::check(parsed || records.empty(), "records from a manifest that did not parse");
    for (const DlcContent& record : records)
    {
        Fuzz::check(record.isValid(), "an invalid record accepted");
        Fuzz::check(DlcContent::isPlainFileName(record.fileName.cStr()), "a file name that leaves the content folder");
        Fuzz::check(record.episode == episode && record.downloadIndex == -1, "a record not set up for the episode");
    }
    return 0;
}
