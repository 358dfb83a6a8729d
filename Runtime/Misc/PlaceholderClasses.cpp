#include "Runtime/Misc/PlaceholderClasses.h"
