#pragma once
// The classes of this area, for the placeholder headers of other areas that derive from them.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
