#include "Runtime/Graphics/PlaceholderClasses.h"

IMPLEMENT_ABSTRACT_CLASS(Texture)

namespace
{
int gAnisoLimit = 0;
int gMasterTextureLimit = 0;
} // namespace

void Texture::SetAnisoLimit(int limit)
{
    gAnisoLimit = limit;
}
int Texture::GetAnisoLimit()
{
    return gAnisoLimit;
}
void Texture::SetMasterTextureLimit(int limit, bool)
{
    gMasterTextureLimit = limit;
}
int Texture::GetMasterTextureLimit()
{
    return gMasterTextureLimit;
}
IMPLEMENT_CLASS(SubstanceArchive)
IMPLEMENT_CLASS(Sprite)
IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_CLASS(Texture3D)
IMPLEMENT_CLASS(SparseTexture)
IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_CLASS(ProceduralTexture)
IMPLEMENT_CLASS(Cubemap)
