#include "Runtime/Filters/Mesh/PlaceholderClasses.h"

IMPLEMENT_CLASS(MeshFilter)
IMPLEMENT_CLASS(Mesh)
IMPLEMENT_CLASS(MeshRenderer)
IMPLEMENT_CLASS(TrailRenderer)
IMPLEMENT_CLASS(LineRenderer)
IMPLEMENT_CLASS(SkinnedMeshRenderer)
IMPLEMENT_CLASS(SpriteRenderer)
