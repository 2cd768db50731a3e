#include "game_management/PlayerIDInfo.h"

// Everything of the least form lives in the header; this unit keeps the class's file pair.
