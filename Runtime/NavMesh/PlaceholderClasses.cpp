#include "Runtime/NavMesh/PlaceholderClasses.h"

IMPLEMENT_CLASS(OffMeshLink)
