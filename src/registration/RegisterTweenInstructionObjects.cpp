#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerTweenInstructionObjects()
    {
        // The tween instruction templates join "tweenInstructionTemplate" here, then the instructions "tweenInstruction".
    }
}
