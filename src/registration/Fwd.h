#pragma once

namespace TYG
{
    class GameInterface;
}
