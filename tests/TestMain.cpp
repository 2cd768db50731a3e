#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"

#include <gtest/gtest.h>

// Sets the process up as the framework will: the main thread is engine thread 0
// and the small-string pool exists before any test runs.
int main(int argc, char** argv)
{
    TYG::ThreadInfo::registerThreadEngineIndex(0);
    TYG::String8::createPool();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    TYG::String8::destroyPool();
    return result;
}
