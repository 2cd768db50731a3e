// Feeds arbitrary bytes to the patch bank reader as the resource thread loads a ".pbk" file
// through the animation manager. A refused file leaves the resource without a bank; an
// accepted one has every link inside its own template and writes back into a bank of the same
// structure (link ids are address CRCs, so the structure is compared, not the bytes).

#include "FuzzSupport.h"
#include "../tests/fixtures/AnimPatchBankChecks.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "animation/AnimManager.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;
using namespace TYG::Test::AnimPatchBankChecks;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    static AnimManager* s_manager = new AnimManager;
    (void)s_manager;
    // Real banks are a few kilobytes; longer inputs only slow the search.
    if (size > (1u << 20))
        return 0;
    s_files->put("anim/fuzz.pbk", std::vector<unsigned char>(data, data + size));

    {
        AnimPatchBankResource resource{Path("anim/fuzz.pbk")};
        if (resource.tryLoadFile())
        {
            AnimPatchBank* bank = resource.getOwnerData();
            Fuzz::check(bank != nullptr, "a load reported success without a bank");
            const char* fault = findBankFault(*bank);
            if (fault != nullptr)
                Fuzz::fail(fault);
            const std::vector<unsigned char> written = writeBank(*bank);
            AnimPatchBank again;
            Fuzz::check(again.loadBytes(written.data(), static_cast<unsigned int>(written.size())),
                        "a written bank does not read back");
            Fuzz::check(describe(again) == describe(*bank), "a written bank reads back different");
        }
        else
        {
            Fuzz::check(resource.getOwnerData() == nullptr, "a refused file left a bank");
        }
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the bank file was not closed");
    return 0;
}
