// Writes the sample application package from the readable inputs of a content folder.
//   datakit <content folder> <shader folder> <output folder>
// Prints the failure, naming the file and line, and exits with 1 on bad input; the output
// folder's files are then those of the last good run.

#include "SampleDataKit.h"

#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <content folder> <shader folder> <output folder>\n", argv[0]);
        return 2;
    }
    // The engine's writers run on engine thread 0 with the small-string pool, as in the game.
    TYG::ThreadInfo::registerThreadEngineIndex(0);
    TYG::String8::createPool();
    std::string error;
    bool ok = false;
    {
        TYG::DataKit::SampleDataKit kit;
        ok = kit.build(argv[1], argv[2], error) && kit.write(argv[3], error);
    }
    TYG::String8::destroyPool();
    if (!ok)
    {
        std::fprintf(stderr, "datakit: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
