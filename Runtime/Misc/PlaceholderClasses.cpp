#include "Runtime/Misc/PlaceholderClasses.h"

IMPLEMENT_CLASS(PreloadData)
