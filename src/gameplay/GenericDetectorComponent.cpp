#include "gameplay/GenericDetectorComponent.h"

#include "core/string/StringID.h"
#include "gameplay/LinkComponent.h"
#include "world/Actor.h"

namespace TYG
{
    void GenericDetectorComponent::refreshDetectedActors()
    {
        m_detectedActors.clear();
        Actor* actor = GetActor();
        LinkComponent* link = actor != nullptr ? actor->GetComponent<LinkComponent>() : nullptr;
        if (link == nullptr)
            return;
        const StringID detect("Detect");
        for (const ChildEntry& entry : link->getChildren())
        {
            if (!entry.hasTag(detect))
                continue;
            BaseObject* child = link->resolveChild(entry.getPath());
            if (child != nullptr && child->DynamicCast<Actor>(Actor::GetClassCRCStatic()) != nullptr)
                m_detectedActors.push_back(child->getRef());
        }
    }
}
