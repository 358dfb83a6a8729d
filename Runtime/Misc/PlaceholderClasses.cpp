#include "Runtime/Misc/PlaceholderClasses.h"

IMPLEMENT_CLASS(QualitySettings)
IMPLEMENT_CLASS(PlayerSettings)
IMPLEMENT_CLASS(BuildSettings)
