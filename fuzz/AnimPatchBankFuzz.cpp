// Feeds arbitrary bytes to the patch bank reader as the resource thread loads a ".pbk" file
// through the animation manager. A refused file leaves the resource without a bank; an
// accepted one has every link inside its own template and writes back into a bank of the same
// structure (link ids are address CRCs, so the structure is compared, not the bytes). It is
// then bound to a skeleton holding its first template's bone names, and every template whose
// bones were all found is posed both ways.

#include "FuzzSupport.h"
#include "../tests/fixtures/AnimPatchBankChecks.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "animation/AnimGlobalData.h"
#include "animation/AnimManager.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimPatchPointDyn.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTemplate.h"
#include "files/resource/ResourceID.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;
using namespace TYG::Test::AnimPatchBankChecks;

namespace
{
    void bindAndPose(AnimPatchBank& bank)
    {
        AnimSkeletonResource resource{Path("anim/fuzz.skl")};
        AnimSkeleton* skeleton = new (MemoryId::ID_ANIMATION) AnimSkeleton();
        resource.setOwnerData(skeleton);
        if (!bank.getTemplates().empty())
        {
            const AnimTemplate::BoneList& bones = bank.getTemplates()[0]->getBones();
            const uint32_t count = bones.size() < 64 ? uint32_t(bones.size()) : 64u;
            skeleton->getBones().resize(count);
            skeleton->getDefaultPose().resize(count);
            for (uint32_t i = 0; i < count; ++i)
            {
                skeleton->getBones()[i].setName(bones[i].getName());
                skeleton->getBoneNameToIndex().setNewValue(bones[i].getName().GetValue(), int32_t(i));
            }
        }
        bank.bindSkeleton(ResourceID(&resource), false);
        Fuzz::check(bank.isBoundToSkeleton(ResourceID(&resource)), "the bank is not bound to the skeleton");

        AnimSkeleton::WorkingPose pose;
        pose.resize(skeleton->getBoneCount());
        skeleton->copyDefaultPose(pose);
        skeleton->computeXAxes(pose, true, false);
        AnimGlobalData squashed;
        squashed.m_xAxis = Vec2d(2.0f, 0.5f);
        squashed.process();
        for (const AnimTemplate* animTemplate : bank.getTemplates())
        {
            if (!animTemplate->IsBoneComputedOK())
                continue;
            std::vector<AnimPatchPointDyn> posed(animTemplate->getPatchPoints().size());
            Fuzz::check(animTemplate->computePatchPoints(pose, posed.data(), AnimGlobalData()),
                        "a bound template left a point unposed");
            Fuzz::check(animTemplate->computePatchPointsNonUniform(pose, posed.data(), squashed),
                        "a bound template left a point unposed");
        }
    }
}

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
            bindAndPose(*bank);
        }
        else
        {
            Fuzz::check(resource.getOwnerData() == nullptr, "a refused file left a bank");
        }
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the bank file was not closed");
    return 0;
}
