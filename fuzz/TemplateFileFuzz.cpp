// Feeds arbitrary bytes to the template database as a cooked actor template file, with its
// component templates read through the game interface's "components" factory. A file that does
// not read must give no template; one that does must build its components and go away whole
// once released.

#include "GameFuzzEnv.h"

#include "core/object/ObjectRef.h"
#include "world/ActorComponent.h"
#include "world/Actor_Template.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kTemplate = "world/actors/fuzz.tpl";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::GameEnv* s_env = [] {
        Fuzz::prepareEngineThread();
        return new Fuzz::GameEnv;
    }();
    // Cooked templates are a few kilobytes.
    if (size > (64u << 10))
        return 0;

    TemplateDatabase& templates = s_env->templates;
    s_env->files.put(kTemplate, std::vector<unsigned char>(data, data + size));
    const Path path(kTemplate);
    const Actor_Template* actorTemplate = templates.requestTemplate<Actor_Template>(path, ObjectRef());
    if (actorTemplate != nullptr)
    {
        for (uint32_t i = 0; i < actorTemplate->getComponents().size(); ++i)
        {
            const ActorComponent_Template* component = actorTemplate->getComponents()[i];
            if (component == nullptr)
                continue;
            Fuzz::check(component->getActorTemplate() == actorTemplate, "a component template not linked to its owner");
            // What spawning an actor from it does first.
            ActorComponent* built = component->createComponent();
            Fuzz::check(built == nullptr || built->IsClassCRC(component->getComponentClassCRC()),
                        "a component of another class than its template names");
            delete built;
        }
        templates.releaseTemplate(path, ObjectRef());
    }
    templates.flushPendingReleases();
    Fuzz::check(actorTemplate == nullptr || templates.getTemplateCount() == 0, "a released template outlived the flush");
    // A template read in error stays registered, unreferenced; the next input must load afresh.
    templates.destroyAllTemplates();
    Fuzz::check(s_env->files.getOpenCount() == s_env->files.getCloseCount(), "a template file was not closed");
    return 0;
}
