#include "Runtime/Graphics/PlaceholderClasses.h"

IMPLEMENT_ABSTRACT_CLASS(Texture)
IMPLEMENT_CLASS(SubstanceArchive)
IMPLEMENT_CLASS(Sprite)
IMPLEMENT_CLASS(Texture2D)
IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_CLASS(Texture3D)
IMPLEMENT_CLASS(SparseTexture)
IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_CLASS(ProceduralTexture)
IMPLEMENT_CLASS(Cubemap)
