#include "animation/AnimPatchBankResource.h"

namespace TYG
{
    AnimPatchBankResource::AnimPatchBankResource(const Path& path) : Resource(path)
    {
    }

    AnimPatchBankResource::~AnimPatchBankResource()
    {
        m_data.release();
    }

    bool AnimPatchBankResource::tryLoadFile()
    {
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("pbk"))
            return false;
        return m_data.load(getCookedPath());
    }

    void AnimPatchBankResource::flushPhysicalData()
    {
        m_data.release();
    }
}
