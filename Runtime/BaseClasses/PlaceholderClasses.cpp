#include "Runtime/BaseClasses/PlaceholderClasses.h"

IMPLEMENT_CLASS(GameObject)
IMPLEMENT_CLASS(Component)
