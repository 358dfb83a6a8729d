#include "Runtime/Mono/PlaceholderClasses.h"

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_CLASS(ZedaDurerurod)
IMPLEMENT_CLASS(MonoScript)
