#include "Runtime/Mono/PlaceholderClasses.h"
