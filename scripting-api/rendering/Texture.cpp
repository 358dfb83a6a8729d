#include "scripting-api/rendering/Texture.h"

#include "Runtime/Graphics/PlaceholderClasses.h"

namespace KestoEngine
{
void Texture::Register(brask::ClassBuilder<Texture>& c)
{
    c.Name("KestoEngine", "Texture", brask::kEngineImage);
}
BRASK_REGISTER_AT_STARTUP(Texture)

void Texture2D::Register(brask::ClassBuilder<Texture2D>& c)
{
    c.Name("KestoEngine", "Texture2D", brask::kEngineImage);
}
BRASK_REGISTER_AT_STARTUP(Texture2D)

void RegisterRenderingScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Texture), Texture::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Texture2D), Texture2D::StaticClass());
}
} // namespace KestoEngine
