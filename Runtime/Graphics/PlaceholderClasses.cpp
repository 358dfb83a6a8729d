/*
 * Registers the three Substance classes with the class system, nothing more.
 */
#include "Runtime/Graphics/PlaceholderClasses.h"

IMPLEMENT_CLASS(SubstanceArchive)
IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_CLASS(ProceduralTexture)
