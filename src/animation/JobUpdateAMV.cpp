#include "animation/JobUpdateAMV.h"

namespace TYG
{
    uint32_t JobUpdateAMV::s_amvJobTag = Job::kNoTag;

    void JobUpdateAMV::execute(bool) {}
}
