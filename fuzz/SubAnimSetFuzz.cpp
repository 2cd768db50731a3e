// Feeds arbitrary bytes to the binary reader of a sub-animation set template and of a
// sub-animation set, as a component template and a scene are read. A malformed stream must fail
// cleanly; one that reads writes back into bytes that read and write again unchanged. The read
// data then goes through the set's set-up and look-ups without a resource manager: every name,
// bank change and track of the data is asked for.

#include "FuzzBinarySerializer.h"
#include "FuzzSupport.h"

#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "files/resource/ResourceContainer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    using Bytes = std::vector<unsigned char>;

    /// Whatever was read writes back, and that reads and writes to the same bytes.
    template <class T>
    void checkRoundTrip(T& object)
    {
        const Bytes first = Fuzz::writeBinary(object);
        T again;
        Fuzz::check(Fuzz::readBinary(first.data(), first.size(), again), "written bytes do not read back");
        Fuzz::check(Fuzz::writeBinary(again) == first, "a read and a write change the bytes");
    }

    void exercise(SubAnimSet_Template& shared, SubAnimSet* own)
    {
        ResourceContainer container;
        shared.onTemplateLoaded(container);
        SubAnimSet local;
        SubAnimSet& set = own != nullptr ? *own : local;
        set.setTemplate(&shared);
        set.setSyncOffset(0.5f);
        set.loadResources(container);
        set.addOwnSubAnims();
        set.setShaderOverride(Path());

        const uint32_t count = set.getSubAnimCount();
        for (const SubAnim_Template& sub : shared.getSubAnimList())
        {
            const int32_t index = set.getSubAnimIndex(sub.getFriendlyName());
            Fuzz::check(index >= -1 && index < static_cast<int32_t>(count), "a name answers past the handles");
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            const SubAnim* handle = set.getSubAnim(static_cast<int32_t>(i));
            Fuzz::check(handle != nullptr && handle->getTemplate() != nullptr, "a handle without its template");
            const int32_t index = set.getSubAnimIndex(handle->getFriendlyName());
            Fuzz::check(index >= 0 && index < static_cast<int32_t>(count), "a handle's name is not found");
        }

        // Every change active at once, each bank name through them, and each template asked for.
        for (const BankIdChange& change : shared.getBankIdChangeList())
            set.addBankIdChange(change.getName());
        for (const BankIdChange& change : shared.getBankIdChangeList())
        {
            for (const IdRedirect& redirect : change.getRedirects())
            {
                TemplateRef ref;
                ref.bankId = redirect.from;
                ref.templateId = redirect.to;
                AnimTemplate* found = nullptr;
                GFX_MATERIAL* material = nullptr;
                Fuzz::check(!set.getAnimTemplateAndMaterial(ref, found, material), "a template without a bank");
            }
        }
        for (const AnimPathAABB& track : shared.getAnimResourcePackage().getAnimPathAABB())
            Fuzz::check(set.getTrack(track.name) == nullptr, "a track without a resource manager");
        // Without tracks only a set with nothing to play counts as resolved.
        Fuzz::check(set.resolveMarkers() == (count == 0), "resolved without tracks");
        Fuzz::check(!set.validatePatchBanks(false), "banks valid without a skeleton");
        AABB box;
        set.fillGlobalBoundingBox(box);
        String8 message;
        Fuzz::check(!set.checkTracksMatchSkeleton(message), "tracks match no skeleton");
        set.rebuildTextureBanks();
        set.clear();
        shared.onTemplateDelete();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        Fuzz::prepareEngineThread();
        return true;
    }();
    (void)s_ready;
    // Templates and scenes are small; larger inputs only slow the search down.
    if (size > (1u << 20))
        return 0;

    {
        SubAnimSet_Template shared;
        if (Fuzz::readBinary(data, size, shared))
        {
            checkRoundTrip(shared);
            exercise(shared, nullptr);
        }
    }
    {
        SubAnimSet set;
        if (Fuzz::readBinary(data, size, set))
        {
            checkRoundTrip(set);
            SubAnimSet_Template shared;
            exercise(shared, &set);
        }
    }
    return 0;
}
