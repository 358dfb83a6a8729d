#pragma once
// The classes of this area, for the placeholder headers of other areas that derive from them.
#include "Runtime/Graphics/Transform/Transform.h"
