#include "Runtime/BaseClasses/PlaceholderClasses.h"
