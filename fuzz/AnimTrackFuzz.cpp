// Feeds arbitrary bytes to the cooked animation track reader as the resource thread loads an
// "anm" file through the track resource. A refused file leaves the resource without a track; an
// accepted track has every bone list inside its key arrays, writes bytes that read again into the
// same bytes, and samples every bone, switch and event interval without reading out of bounds.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "animation/AnimManager.h"
#include "animation/AnimMarkerEvent.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackBonePASCut.h"
#include "animation/AnimTrackResource.h"
#include "core/serialize/ArchiveMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kTrackFile = "anims/fuzz.anm";

    std::vector<uint8_t> written(AnimTrack& track)
    {
        ArchiveMemory archive(false);
        Fuzz::check(track.serialize(archive), "a track refused to be written");
        return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
    }

    void checkAccepted(AnimTrack& track)
    {
        for (const AnimTrackBonesList& list : track.m_bonesLists)
            Fuzz::check(uint32_t(list.pasStart) + list.pasCount <= track.m_boneKeys.size() &&
                            uint32_t(list.zalStart) + list.zalCount <= track.m_zalKeys.size(),
                        "a bone list past its keys");
        for (const AnimTrackFrameEvents& entry : track.m_frameEvents)
            for (const AnimMarkerEvent* event : entry.events)
                Fuzz::check(event != nullptr && event->getCookedType() >= 1 && event->getCookedType() <= 5,
                            "an event slot without a stored class");

        const std::vector<uint8_t> first = written(track);
        AnimTrack again;
        Fuzz::check(again.loadBytes(first.data(), static_cast<unsigned int>(first.size())),
                    "a written track does not read back");
        Fuzz::check(written(again) == first, "a written track reads back different");

        // Sampling trusts nothing but the checked lists: walk each bone forward and back.
        const float frames[] = {0.0f, 0.5f, 3.0f, 3.0f, 17.25f, 1.0f, 65535.0f, 70000.5f, 0.0f};
        for (const AnimTrackBonesList& list : track.m_bonesLists)
        {
            AnimTrackBonePASCut cuts[3];
            for (float frame : frames)
            {
                AnimTrackBone sample;
                track.sampleBone(sample, cuts, list, frame);
            }
        }
        SafeArray<AnimMarkerEvent*> events;
        for (float frame : frames)
        {
            (void)track.getBMLAtFrame(frame);
            (void)track.getPolylinesAtFrame(frame);
            track.getEvents(events, true, frame, frame + 5.0f);
            events.clear();
        }
        (void)track.getDuration();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // Tracks are a few hundred kilobytes at most; longer inputs only slow the search.
    if (size > (1u << 20))
        return 0;
    s_files->put(kTrackFile, std::vector<unsigned char>(data, data + size));

    {
        // A fresh path registry per input: a long run would otherwise keep every path it met.
        AnimManager anims;
        AnimTrackResource resource{Path(kTrackFile)};
        if (resource.tryLoadFile())
        {
            Fuzz::check(resource.getTrack() != nullptr, "a load reported success without a track");
            checkAccepted(*resource.getTrack());
        }
        else
        {
            Fuzz::check(resource.getTrack() == nullptr, "a refused file left a track");
        }
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the track file was not closed");
    return 0;
}
