#include "scripting-api/rendering/Texture.h"

#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/Texture.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace KestoEngine
{
FilterMode Texture::get_filterMode()
{
    return static_cast<FilterMode>(
        ReadOnlyScriptingObjectOfType<::Texture>(this).GetReference().GetSettings().m_FilterMode);
}

void Texture::set_filterMode(FilterMode value)
{
    ReadOnlyScriptingObjectOfType<::Texture>(this).GetReference().SetFilterMode(static_cast<int>(value));
}

void Texture::Register(brask::ClassBuilder<Texture>& c)
{
    c.Name("KestoEngine", "Texture", brask::kEngineImage)
        .Method("get_filterMode", &Texture::get_filterMode)
        .Method("set_filterMode", &Texture::set_filterMode);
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

BRASK_ENUM_REGISTER(KestoEngine::FilterMode)
{
    c.Name("KestoEngine", "FilterMode", brask::kEngineImage).EnumOf<int32_t>();
}
