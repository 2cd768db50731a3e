#include "ui/UIComponent.h"

// Everything of the least form lives in the header; this unit keeps the class's file pair.
