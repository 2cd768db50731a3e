#pragma once

namespace TYG
{
    class ObjectFactory;

    /// Enters the engine's world components into the game interface's factories: each
    /// component into actorComponents ("ActorComponents") and its template into
    /// componentTemplates ("components"), under the class id of its class name.
    void registerEngineComponents(ObjectFactory& actorComponents, ObjectFactory& componentTemplates);
}
