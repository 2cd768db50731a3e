#include "animation/AnimPatchBankResource.h"

#include "animation/AnimManager.h"
#include "animation/AnimPatchBank.h"

namespace TYG
{
    AnimPatchBankResource::AnimPatchBankResource(const Path& path) : Resource(path)
    {
    }

    AnimPatchBankResource::~AnimPatchBankResource()
    {
        flushPhysicalData();
    }

    bool AnimPatchBankResource::tryLoadFile()
    {
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("pbk"))
            return false;
        // A second read would replace the bank in use and lose it.
        if (m_ownerData != nullptr)
            return true;
        AnimManager* manager = AnimManager::getptr();
        return manager != nullptr && manager->loadPatchBank(this, getPath(), m_loadFlag);
    }

    void AnimPatchBankResource::flushPhysicalData()
    {
        setOwnerData(nullptr);
    }

    void AnimPatchBankResource::setOwnerData(AnimPatchBank* bank)
    {
        if (m_ownerData == bank)
            return;
        delete m_ownerData;
        m_ownerData = bank;
    }
}
