#pragma once

// The engine set up as the game sets it up to read its data: the game's interface with every
// class registered in its factories, the base object factory, the template database reading
// cooked files, the actors, virtual links and waypoints managers, and a file manager serving
// files from memory.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/object/ObjectFactory.h"
#include "core/template/TemplateDatabase.h"
#include "game/registration/Q4Q_GameInterface.h"
#include "world/ActorsManager.h"
#include "world/BaseObject.h"
#include "world/VirtualLinksManager.h"
#include "world/WaypointsManager.h"

namespace TYG::Fuzz
{
    class GameEnv
    {
    public:
        GameEnv()
        {
            gameInterface.registerObjects();
            registerBaseObjectClasses(baseObjects);
            templates.setModeBits(TemplateDatabase::kModeBinary);
            singletons.setGameInterface(&gameInterface);
            singletons.setBaseObjectFactory(&baseObjects);
            singletons.setTemplateDatabase(&templates);
            singletons.setActorsManager(&actors);
            singletons.setWaypointsManager(&waypoints);
        }
        GameEnv(const GameEnv&) = delete;
        GameEnv& operator=(const GameEnv&) = delete;

        // In this order: objects register with the id server, and the record before the rest.
        IdServer idServer;
        Singletons singletons;
        Q4Q_GameInterface gameInterface;
        ObjectFactory baseObjects{String8("BaseObject")};
        TemplateDatabase templates;
        ActorsManager actors;
        VirtualLinksManager virtualLinks;
        WaypointsManager waypoints;
        Test::MemoryFileManager files;
    };
}
