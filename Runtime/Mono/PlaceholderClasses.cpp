#include "Runtime/Mono/PlaceholderClasses.h"

IMPLEMENT_CLASS(ZedaDurerurod)
