// Feeds arbitrary bytes to the cooked 2D skeleton reader (".skl", its polyline bank inside), as
// the resource thread loads a skeleton resource through the file manager. A refused file leaves
// the resource without a skeleton; an accepted one has every index and link inside its bones,
// poses without reading past its arrays, and writes back bytes that read again into a skeleton
// of the same size and shape.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "animation/AnimGlobalData.h"
#include "animation/AnimManager.h"
#include "animation/AnimPolylineBank.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "core/serialize/ArchiveMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kSkeletonFile = "anim/fuzz.skl";

    std::vector<uint8_t> written(AnimSkeleton& skeleton)
    {
        ArchiveMemory archive(false);
        ArchiveMemory::createLinker(archive);
        skeleton.serialize(archive);
        return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
    }

    bool isBone(const AnimSkeleton& s, const AnimBone* bone)
    {
        return bone >= s.getBones().data() && bone < s.getBones().data() + s.getBoneCount();
    }

    void checkAccepted(AnimSkeleton& s)
    {
        const uint32_t count = s.getBoneCount();
        Fuzz::check(s.getDefaultPose().size() == count, "a pose record count other than the bone count");
        Fuzz::check(s.getBoneOrder().size() == count, "the bone order misses bones");
        for (uint32_t i = 0; i < count; ++i)
        {
            const AnimBone& bone = s.getBones()[i];
            Fuzz::check(bone.getParent() == nullptr || isBone(s, bone.getParent()), "a parent outside the bones");
            Fuzz::check(bone.getIndex() == int32_t(i), "a bone index other than its place");
            Fuzz::check(isBone(s, s.getBoneOrder()[i]), "the bone order points outside the bones");
        }
        for (const AnimSkeleton::BoneMask& mask : s.getSubSkeletonMasks())
            Fuzz::check(mask.size() == count, "a mask of another length than the bones");
        for (const KeyArray<int32_t>* table : {&s.getBoneNameToIndex(), &s.getBoneKeyToIndex()})
            for (uint32_t i = 0; i < table->size(); ++i)
                Fuzz::check(table->getAt(i) >= 0 && uint32_t(table->getAt(i)) < count, "a bone table index out of range");
        for (uint32_t i = 0; i < s.getSubSkeletonToIndex().size(); ++i)
            Fuzz::check(uint64_t(s.getSubSkeletonToIndex().getAt(i)) < s.getSubSkeletonMasks().size(),
                        "a sub-skeleton index out of range");

        AnimSkeleton::WorkingPose pose;
        Fuzz::check(pose.resize(count), "no room for the working pose");
        s.copyDefaultPose(pose);
        s.computeGlobals(pose, false);
        s.computeXAxes(pose, true, false);
        AnimGlobalData globals;
        s.translate(pose, Vec2d(1.0f, 2.0f), globals, false);
        s.computeLocals(pose);
        s.computeGlobals(pose, true);
        if (const AnimPolylineBank* bank = s.getPolylineBank())
        {
            for (const AnimPolyline& polyline : bank->getPolylines())
            {
                for (uint32_t i = 0; i < polyline.getPointNameToIndex().size(); ++i)
                    Fuzz::check(uint64_t(polyline.getPointNameToIndex().getAt(i)) < polyline.getPoints().size(),
                                "a point name out of range");
                std::vector<Vec2d> out(polyline.getPoints().size());
                globals.process();
                if (!out.empty())
                    polyline.computePoints(pose, out.data(), globals);
                for (const AnimPolylinePoint& point : polyline.getPoints())
                    Fuzz::check(count == 0 ? point.getBone() == nullptr : isBone(s, point.getBone()),
                                "a polyline point not on a bone");
            }
        }

        const std::vector<uint8_t> first = written(s);
        AnimSkeleton again;
        Fuzz::check(again.loadBytes(first.data(), static_cast<unsigned int>(first.size())), "a written skeleton does not read back");
        Fuzz::check(again.getBoneCount() == count && written(again).size() == first.size(),
                    "a written skeleton reads back at another size");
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
    // A skeleton of a few thousand bones is a few hundred KiB; longer inputs only slow the search.
    if (size > (1u << 20))
        return 0;
    s_files->put(kSkeletonFile, std::vector<unsigned char>(data, data + size));
    {
        AnimSkeletonResource resource{Path(kSkeletonFile)};
        if (resource.tryLoadFile())
        {
            Fuzz::check(resource.getOwnerData() != nullptr, "a load reported success without a skeleton");
            checkAccepted(*resource.getOwnerData());
        }
        else
        {
            Fuzz::check(resource.getOwnerData() == nullptr, "a refused load left a skeleton");
        }
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the skeleton file was not closed");
    return 0;
}
