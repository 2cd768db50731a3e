#pragma once

#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "world/ActorComponent_Template.h"
#include "world/Actor_Template.h"

namespace TYG
{
    // A texture that a component template names is held by its actor template's resources, so
    // that it loads and unloads with the actor template.

    /// The handle registered for file (texture, resource type 0); invalid for an empty file or
    /// a template not yet linked to its actor template.
    inline ResourceID addComponentTemplateTexture(const ActorComponent_Template& componentTemplate, const Path& file)
    {
        Actor_Template* actorTemplate = componentTemplate.getActorTemplate();
        if (file.isEmpty() || actorTemplate == nullptr)
            return ResourceID();
        return actorTemplate->addResource(0, file);
    }

    /// Gives a handle from addComponentTemplateTexture back; it is invalid afterwards.
    inline void removeComponentTemplateTexture(const ActorComponent_Template& componentTemplate, ResourceID& texture)
    {
        Actor_Template* actorTemplate = componentTemplate.getActorTemplate();
        if (texture.isValid() && actorTemplate != nullptr)
            actorTemplate->removeResource(texture);
        texture.invalidate();
    }
}
