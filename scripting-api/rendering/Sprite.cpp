// Script side of Sprite and Sprites.DataUtility: one internal call per member.
#include "scripting-api/rendering/Sprite.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

// Each use defines one file-local slot: the typed function pointer starts null, and the lookup
// name is "KestoEngine." joined to the signature, so s_GetRect carries
// "KestoEngine.Sprite::get_rect()". The compiler cannot compare the type with the native body,
// because the bodies are registered as untyped pointers. A change to parameters or return type
// must therefore be made on both sides by hand.
#define KESTO_SPRITE_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
KESTO_SPRITE_ICALL(s_GetRect, Rect (*)(Handle), "Sprite::get_rect()")
KESTO_SPRITE_ICALL(s_GetPixelsPerUnit, float (*)(Handle), "Sprite::get_pixelsPerUnit()")
KESTO_SPRITE_ICALL(s_GetTexture, Handle (*)(Handle), "Sprite::get_texture()")
KESTO_SPRITE_ICALL(s_GetTextureRect, Rect (*)(Handle), "Sprite::get_textureRect()")
KESTO_SPRITE_ICALL(s_GetBorder, Vector4 (*)(Handle), "Sprite::get_border()")
KESTO_SPRITE_ICALL(s_GetInnerUV, Vector4 (*)(Handle), "Sprites.DataUtility::GetInnerUV(KestoEngine.Sprite)")
KESTO_SPRITE_ICALL(s_GetOuterUV, Vector4 (*)(Handle), "Sprites.DataUtility::GetOuterUV(KestoEngine.Sprite)")
KESTO_SPRITE_ICALL(s_GetPadding, Vector4 (*)(Handle), "Sprites.DataUtility::GetPadding(KestoEngine.Sprite)")
KESTO_SPRITE_ICALL(s_GetMinSize, void (*)(Handle, Vector2*),
                   "Sprites.DataUtility::Internal_GetMinSize(KestoEngine.Sprite,KestoEngine.Vector2&)")
#undef KESTO_SPRITE_ICALL
} // namespace

Rect Sprite::get_rect()
{
    return s_GetRect.Get()(this);
}
float Sprite::get_pixelsPerUnit()
{
    return s_GetPixelsPerUnit.Get()(this);
}
Texture2D* Sprite::get_texture()
{
    // The slot returns a plain object handle and this downcast is unchecked. It relies on the
    // native body wrapping a Texture2D; a null handle stays null.
    return static_cast<Texture2D*>(s_GetTexture.Get()(this));
}
Rect Sprite::get_textureRect()
{
    return s_GetTextureRect.Get()(this);
}
Vector4 Sprite::get_border()
{
    return s_GetBorder.Get()(this);
}

void Sprite::Register(brask::ClassBuilder<Sprite>& c)
{
    c.Name("KestoEngine", "Sprite", brask::kEngineImage)
        .Method("get_rect", &Sprite::get_rect)
        .Method("get_pixelsPerUnit", &Sprite::get_pixelsPerUnit)
        .Method("get_texture", &Sprite::get_texture)
        .Method("get_textureRect", &Sprite::get_textureRect)
        .Method("get_border", &Sprite::get_border);
}

namespace Sprites
{
Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    return s_GetInnerUV.Get()(sprite);
}
Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    return s_GetOuterUV.Get()(sprite);
}
Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    return s_GetPadding.Get()(sprite);
}
// The internal call returns nothing and writes through a pointer, so a local receives the size and
// is returned by value. A border of left 4, bottom 2, right 6, top 3 gives (10, 5).
Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 v;
    Internal_GetMinSize(sprite, &v);
    return v;
}
void DataUtility::Internal_GetMinSize(Sprite* sprite, Vector2* output)
{
    s_GetMinSize.Get()(sprite, output);
}

// Internal_GetMinSize has no entry here; GetMinSize reaches it by a direct C++ call. The dotted
// namespace matches the "Sprites.DataUtility" prefix in the slot names above.
void DataUtility::Register(brask::ClassBuilder<DataUtility>& c)
{
    c.Name("KestoEngine.Sprites", "DataUtility", brask::kEngineImage)
        .Method("GetInnerUV", &DataUtility::GetInnerUV)
        .Method("GetOuterUV", &DataUtility::GetOuterUV)
        .Method("GetPadding", &DataUtility::GetPadding)
        .Method("GetMinSize", &DataUtility::GetMinSize);
}
} // namespace Sprites
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterSpriteClasses()
{
    brask::ClassOf<Sprite>();
    brask::ClassOf<Sprites::DataUtility>();
}
} // namespace KestoEngine
