// Script side of Graphics: one internal call taking its argument record by reference.
#include "scripting-api/rendering/Graphics.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
ICallSlot<void (*)(InternalDrawTextureArguments*)> s_DrawTexture{
    nullptr, "KestoEngine.Graphics::DrawTexture(KestoEngine.InternalDrawTextureArguments&)"};
} // namespace

void Graphics::DrawTexture(InternalDrawTextureArguments* arguments)
{
    s_DrawTexture.Get()(arguments);
}

void InternalDrawTextureArguments::Register(brask::ClassBuilder<InternalDrawTextureArguments>& c)
{
    using Self = InternalDrawTextureArguments;
    c.Name("KestoEngine", "InternalDrawTextureArguments", brask::kEngineImage)
        .Field("screenRect", &Self::screenRect)
        .Field("texture", &Self::texture)
        .Field("sourceRect", &Self::sourceRect)
        .Field("leftBorder", &Self::leftBorder)
        .Field("rightBorder", &Self::rightBorder)
        .Field("topBorder", &Self::topBorder)
        .Field("bottomBorder", &Self::bottomBorder)
        .Field("color", &Self::color)
        .Field("mat", &Self::mat);
}

void Graphics::Register(brask::ClassBuilder<Graphics>& c)
{
    // DrawTexture takes its record by reference, which the runtime's method table does not list.
    c.Name("KestoEngine", "Graphics", brask::kEngineImage);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterGraphicsClasses()
{
    brask::ClassOf<Graphics>();
}
} // namespace KestoEngine
