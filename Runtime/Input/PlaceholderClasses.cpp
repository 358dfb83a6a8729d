#include "Runtime/Input/PlaceholderClasses.h"

IMPLEMENT_CLASS(TimeManager)
IMPLEMENT_CLASS(InputManager)
