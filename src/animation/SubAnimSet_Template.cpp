#include "animation/SubAnimSet_Template.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void SubAnimSet_Template::onTemplateLoaded(ResourceContainer& container)
    {
        m_package.onLoaded(container);
        m_markerResolded = false;
        m_nameToSubAnim.clear();
        for (uint32_t i = 0; i < m_subAnimList.size(); ++i)
            m_nameToSubAnim.set(m_subAnimList[i].getFriendlyName().GetValue(), static_cast<int32_t>(i));
        for (uint32_t j = 0; j < m_bankIdChangeList.size(); ++j)
        {
            m_bankIdChangeIndex.set(m_bankIdChangeList[j].getName().GetValue(), static_cast<int32_t>(j));
            m_bankIdChangeList[j].buildRedirectMap();
        }
    }

    void SubAnimSet_Template::onTemplateDelete()
    {
        m_package.freeTracks();
        m_nameToSubAnim = KeyArray<int32_t>();
        m_bankIdChangeIndex = KeyArray<int32_t>();
        for (BankIdChange& change : m_bankIdChangeList)
            change.freeRedirectMap();
    }

    bool SubAnimSet_Template::resolveMarkers()
    {
        m_markerResolded = true;
        for (uint32_t i = 0; i < m_subAnimList.size() && m_markerResolded; ++i)
            m_markerResolded = m_subAnimList[i].resolveTrack() != nullptr;
        return m_markerResolded;
    }

    int32_t SubAnimSet_Template::getBankIdChangeIndex(const StringID& name) const
    {
        const int32_t index = m_bankIdChangeIndex.find(name.GetValue());
        return index < 0 ? -1 : m_bankIdChangeIndex.getAt(static_cast<uint32_t>(index));
    }

    bool SubAnimSet_Template::applyBankIdChanges(const ActiveBankIdChanges& active, StringID& bankId) const
    {
        for (uint32_t index : active)
        {
            // Indices come from getBankIdChangeIndex, but a reloaded template may hold fewer.
            if (index >= m_bankIdChangeList.size())
                continue;
            if (m_bankIdChangeList[index].redirect(bankId))
                return true;
        }
        return false;
    }

    bool SubAnimSet_Template::redirectPatch(const PatchRedirectMap& map, StringID& templateId)
    {
        const auto it = map.find(templateId);
        if (it == map.end())
            return false;
        templateId = it->second;
        return true;
    }

    void SubAnimSet_Template::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, m_subAnimList, flags);
        serializer->Serialize(nullptr, m_bankIdChangeList, flags);
        m_package.Serialize(serializer, flags);
        serializer->serializeBool(nullptr, m_ignoreTexturesLoading);
        serializer->CloseObjectGroup<SubAnimSet_Template>();
    }
}
