#include "animation/SubAnim.h"

#include "animation/AnimTrackResource.h"

namespace TYG
{
    SubAnim::~SubAnim()
    {
        delete m_internalTemplate;
    }

    void SubAnim::setTemplate(SubAnim_Template* shared)
    {
        if (m_internalTemplate != shared)
            delete m_internalTemplate;
        m_internalTemplate = nullptr;
        m_template = shared;
    }

    void SubAnim::setInternalTemplate(SubAnim_Template* owned)
    {
        if (m_internalTemplate != owned)
            delete m_internalTemplate;
        m_internalTemplate = owned;
        m_template = owned;
    }

    void SubAnim::setSyncOffset(float offset)
    {
        if (m_template != nullptr && m_template->allowSyncOffset())
            m_syncOffset = offset;
    }

    AnimTrack* SubAnim::getTrack() const
    {
        if (m_template == nullptr)
            return nullptr;
        Resource* resource = m_template->getTrackResource().getResource();
        if (resource == nullptr || resource->getType() != ResourceType_AnimTrack)
            return nullptr;
        return static_cast<AnimTrackResource*>(resource)->getTrack();
    }
}
