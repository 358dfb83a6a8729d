// Native bodies of KestoEngine.Texture, Texture2D, RenderTexture, Sprite and
// Sprites.DataUtility: they unwrap the handles, check what scripts may touch (pixels of readable
// textures only) and call the engine's texture and sprite operations.
#include <cstdint>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GfxDevice/GfxDevice.h" // GetInvertProjectionMatrix
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/rendering/Texture.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// The common way from a script handle to its engine object, for operations that need one. It takes
// the reference form of the lookup, which is where a null or destroyed object is turned into an
// exception, so callers do not test the result. Code that accepts null uses GetPtr, as the active
// render texture setter does.
template <class T> T& EngineOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetReference();
}
// The reverse direction: from an engine object to the handle that scripts hold.
Handle WrapperOf(Object* object)
{
    return Scripting::ScriptingWrapperFor(object);
}

// ---- Texture ----
int32_t Texture_CUSTOM_Internal_GetWidth(Handle texture)
{
    // Out here in the unnamed namespace, outside KestoEngine, Texture means the engine's class.
    // The script types of the same names are reached through K.
    return EngineOf<Texture>(texture).GetDataWidth();
}
int32_t Texture_CUSTOM_Internal_GetHeight(Handle texture)
{
    return EngineOf<Texture>(texture).GetDataHeight();
}
void Texture_Set_Custom_PropFilterMode(Handle self, int32_t mode)
{
    EngineOf<Texture>(self).SetFilterMode(mode);
}

// ---- Texture2D ----
void Texture2D_CUSTOM_Internal_Create(Handle self, int32_t width, int32_t height, int32_t format, bool mipmap,
                                      bool linear, intptr_t nativeTex)
{
    // The handle is tested directly, as EngineOf cannot be used yet: the script object has no
    // engine object until this function connects one.
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    // From here until the wrapper is connected nothing else in this function's reach owns the new
    // texture, so a failing path has to destroy it itself.
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    // The format arrives as a plain integer and is cast without a range check, so a bad format or
    // size has to be refused by InitTexture. The mip option becomes either the mask or 0.
    if (!texture->InitTexture(width, height, static_cast<TextureFormat>(format), mipmap ? Texture2D::kMipmapMask : 0, 1,
                              nativeTex))
    {
        // InitTexture logged why; the half-made texture must not outlive the failed constructor.
        DestroySingleObject(texture);
        Scripting::RaiseMonoException("Failed to create texture because of invalid parameters.");
    }
    // Set before AwakeFromLoad, so the colour space is already in place when the texture is woken.
    // The constructors in Texture.cpp pass linear as false and so get sRGB.
    texture->SetStoredColorSpace(linear ? kTexColorSpaceLinear : kTexColorSpaceSRGB);
    // Done only after InitTexture succeeded, so that the script object is never tied to a texture
    // that was destroyed on the failing path.
    Scripting::ConnectScriptingWrapperToObject(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
Handle Texture2D_Get_Custom_PropWhiteTexture()
{
    return WrapperOf(builtintex::GetWhiteTexture());
}
// Pixels are open to scripts only while the texture keeps its CPU copy readable.
Texture2D& ReadableTextureOf(Handle self)
{
    // The handle is resolved first, so a null or destroyed texture gives the null reference error
    // and not the message about readability. The pixel operations below go through this function;
    // size and filter mode do not need it.
    Texture2D& texture = EngineOf<Texture2D>(self);
    if (!texture.GetIsReadable())
        Scripting::RaiseMonoException("Texture '%s' is not readable, the texture memory can not be accessed from "
                                      "scripts. You can make the texture readable in the Texture Import Settings.",
                                      texture.GetName());
    return texture;
}
void Texture2D_CUSTOM_INTERNAL_CALL_SetPixel(Handle self, int32_t x, int32_t y, const K::Color* color)
{
    // The colour is read through the pointer during the call and converted to the engine's type,
    // so the script side may pass the address of a local. The leading 0 and the coordinates go on
    // without a bounds check here.
    ReadableTextureOf(self).SetPixel(0, x, y, ColorRGBAf(color->r, color->g, color->b, color->a));
}
K::Color Texture2D_CUSTOM_GetPixelBilinear(Handle self, float u, float v)
{
    const ColorRGBAf c = ReadableTextureOf(self).GetPixelBilinear(0, u, v);
    return K::Color(c.r, c.g, c.b, c.a);
}
void Texture2D_CUSTOM_Apply(Handle self, bool updateMipmaps, bool makeNoLongerReadable)
{
    // Apply needs a readable texture too, so calling it on one that is not readable raises instead
    // of being ignored.
    ReadableTextureOf(self).Apply(updateMipmaps, makeNoLongerReadable);
}
void Texture2D_CUSTOM_INTERNAL_CALL_ReadPixels(Handle self, const K::Rect* source, int32_t destX, int32_t destY,
                                               bool recalculateMipMaps)
{
    Texture2D& texture = ReadableTextureOf(self);
    // Truncation toward zero, as a cast does.
    const int x = static_cast<int>(source->x()), y = static_cast<int>(source->y());
    // Position and size are cut separately, not as edges. A rectangle at x 0.6 with width 1.6
    // becomes x 0 and width 1, although its right edge was at 2.2; a width of 0.9 becomes 0.
    const int width = static_cast<int>(source->width()), height = static_cast<int>(source->height());
    GfxDevice* device = Texture::GetReachableDevice();
    // The test for null comes first, so with no reachable device the copy runs unflipped instead
    // of dereferencing a null pointer.
    const bool flip = device != nullptr && device->GetInvertProjectionMatrix();
    texture.ReadPixels(0, x, y, width, height, destX, destY, flip, recalculateMipMaps);
}

// ---- RenderTexture ----
void RenderTexture_CUSTOM_Internal_CreateRenderTexture(Handle self)
{
    // As for Texture2D, the handle has no engine object yet and is tested by hand.
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    auto* texture = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
    // Marked as made by a script before Reset and AwakeFromLoad run, so both already see the flag.
    texture->SetCreatedFromScript(true);
    texture->Reset();
    // After this the setters that the script constructor calls next can find the engine object. No
    // size or format is given here; they arrive through those setters.
    Scripting::ConnectScriptingWrapperToObject(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
int32_t RenderTexture_CUSTOM_Internal_GetWidth(Handle self)
{
    return EngineOf<RenderTexture>(self).GetWidth();
}
int32_t RenderTexture_CUSTOM_Internal_GetHeight(Handle self)
{
    return EngineOf<RenderTexture>(self).GetHeight();
}
void RenderTexture_CUSTOM_Internal_SetWidth(Handle self, int32_t value)
{
    EngineOf<RenderTexture>(self).SetWidth(value);
}
void RenderTexture_CUSTOM_Internal_SetHeight(Handle self, int32_t value)
{
    EngineOf<RenderTexture>(self).SetHeight(value);
}
void RenderTexture_CUSTOM_Internal_SetSRGBReadWrite(Handle self, bool sRGB)
{
    EngineOf<RenderTexture>(self).SetSRGBReadWrite(sRGB);
}
// Bits of depth to the engine's depth-buffer formats.
DepthBufferFormat DepthFormatForBits(int32_t bits)
{
    // Negative counts are treated like 0 and give no depth buffer. 1 to 16 give the 16-bit format,
    // and 17 or more the 24-bit one, so a request for 32 also ends up with 24.
    if (bits <= 0)
        return kDepthFormatNone;
    return bits <= 16 ? kDepthFormat16 : kDepthFormat24;
}
void RenderTexture_Set_Custom_PropDepth(Handle self, int32_t bits)
{
    EngineOf<RenderTexture>(self).SetDepthFormat(DepthFormatForBits(bits));
}
void RenderTexture_Set_Custom_PropFormat(Handle self, int32_t format)
{
    // Cast by number, so the script enum's values must equal those of the engine's
    // RenderTextureFormat; a value outside the enum is not caught here.
    EngineOf<RenderTexture>(self).SetColorFormat(static_cast<RenderTextureFormat>(format));
}
bool RenderTexture_CUSTOM_INTERNAL_CALL_Create(Handle self)
{
    return EngineOf<RenderTexture>(self).Create();
}
bool RenderTexture_CUSTOM_INTERNAL_CALL_IsCreated(Handle self)
{
    return EngineOf<RenderTexture>(self).IsCreated();
}
void RenderTexture_Set_Custom_PropActive(Handle value)
{
    // GetPtr and not EngineOf, because null is a legal argument that selects the screen and must
    // not raise.
    RenderTexture* texture = ReadOnlyScriptingObjectOfType<RenderTexture>(value).GetPtr();
    RenderTexture::SetActive(texture, 0, kCubeFaceUnknown, 0);
    // Follows SetActive and takes the same pointer, null included, so the sRGB write state belongs
    // to the target just selected.
    RenderTexture::FindAndSetSRGBWrite(texture);
}

// ---- Sprite and Sprites.DataUtility ----
K::Rect ScriptRect(const Rectf& r)
{
    // Engine and script rectangles are separate types, so the four fields are copied one by one.
    // The script gets a value that does not change with the sprite.
    return K::Rect(r.x, r.y, r.width, r.height);
}
K::Vector4 ScriptVector(const Vector4f& v)
{
    return K::Vector4(v.x, v.y, v.z, v.w);
}
K::Rect Sprite_Get_Custom_PropRect(Handle self)
{
    return ScriptRect(EngineOf<Sprite>(self).GetRect());
}
float Sprite_Get_Custom_PropPixelsPerUnit(Handle self)
{
    return EngineOf<Sprite>(self).GetPixelsToUnits();
}
Handle Sprite_Get_Custom_PropTexture(Handle self)
{
    // The texture comes from the play mode render data, the same data that the texture rectangle
    // below is read from, so the two results belong together.
    return WrapperOf(EngineOf<Sprite>(self).GetRenderDataForPlayMode().texture);
}
K::Rect Sprite_Get_Custom_PropTextureRect(Handle self)
{
    // Held by reference to avoid a copy; the rectangle is copied out by ScriptRect before
    // returning. The packing test must stay ahead of that read, as a tightly packed sprite has no
    // meaningful rectangle.
    const SpriteRenderData& rd = EngineOf<Sprite>(self).GetRenderDataForPlayMode();
    if (rd.IsPackedTightly())
        Scripting::RaiseMonoException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return ScriptRect(rd.textureRect);
}
K::Vector4 Sprite_Get_Custom_PropBorder(Handle self)
{
    return ScriptVector(EngineOf<Sprite>(self).GetBorder());
}
K::Vector4 DataUtility_CUSTOM_GetInnerUV(Handle sprite)
{
    return ScriptVector(EngineOf<Sprite>(sprite).GetInnerUVs(true));
}
K::Vector4 DataUtility_CUSTOM_GetOuterUV(Handle sprite)
{
    return ScriptVector(EngineOf<Sprite>(sprite).GetOuterUVs(true));
}
K::Vector4 DataUtility_CUSTOM_GetPadding(Handle sprite)
{
    return ScriptVector(EngineOf<Sprite>(sprite).GetPadding(true));
}
void DataUtility_CUSTOM_Internal_GetMinSize(Handle sprite, K::Vector2* output)
{
    // The border is stored as x left, y bottom, z right, w top, so x + z is the horizontal sum and
    // y + w the vertical one. A border of (4, 2, 6, 3) writes (10, 5).
    const Vector4f& border = EngineOf<Sprite>(sprite).GetBorder();
    *output = K::Vector2(border.x + border.z, border.y + border.w);
}
} // namespace

namespace KestoEngine
{
void RegisterTextureInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    // The cast to an untyped pointer drops each function's signature, so the compiler accepts a
    // body whose parameters differ from the slot type on the script side. When one changes, change
    // the other too.
    static const Entry kEntries[] = {
        {"KestoEngine.Texture::Internal_GetWidth", (const void*)&Texture_CUSTOM_Internal_GetWidth},
        {"KestoEngine.Texture::Internal_GetHeight", (const void*)&Texture_CUSTOM_Internal_GetHeight},
        {"KestoEngine.Texture::set_filterMode", (const void*)&Texture_Set_Custom_PropFilterMode},
        {"KestoEngine.Texture2D::Internal_Create", (const void*)&Texture2D_CUSTOM_Internal_Create},
        {"KestoEngine.Texture2D::get_whiteTexture", (const void*)&Texture2D_Get_Custom_PropWhiteTexture},
        {"KestoEngine.Texture2D::INTERNAL_CALL_SetPixel", (const void*)&Texture2D_CUSTOM_INTERNAL_CALL_SetPixel},
        {"KestoEngine.Texture2D::GetPixelBilinear", (const void*)&Texture2D_CUSTOM_GetPixelBilinear},
        {"KestoEngine.Texture2D::Apply", (const void*)&Texture2D_CUSTOM_Apply},
        {"KestoEngine.Texture2D::INTERNAL_CALL_ReadPixels", (const void*)&Texture2D_CUSTOM_INTERNAL_CALL_ReadPixels},
        {"KestoEngine.RenderTexture::Internal_CreateRenderTexture",
         (const void*)&RenderTexture_CUSTOM_Internal_CreateRenderTexture},
        {"KestoEngine.RenderTexture::Internal_GetWidth", (const void*)&RenderTexture_CUSTOM_Internal_GetWidth},
        {"KestoEngine.RenderTexture::Internal_GetHeight", (const void*)&RenderTexture_CUSTOM_Internal_GetHeight},
        {"KestoEngine.RenderTexture::Internal_SetWidth", (const void*)&RenderTexture_CUSTOM_Internal_SetWidth},
        {"KestoEngine.RenderTexture::Internal_SetHeight", (const void*)&RenderTexture_CUSTOM_Internal_SetHeight},
        {"KestoEngine.RenderTexture::Internal_SetSRGBReadWrite",
         (const void*)&RenderTexture_CUSTOM_Internal_SetSRGBReadWrite},
        {"KestoEngine.RenderTexture::set_depth", (const void*)&RenderTexture_Set_Custom_PropDepth},
        {"KestoEngine.RenderTexture::set_format", (const void*)&RenderTexture_Set_Custom_PropFormat},
        {"KestoEngine.RenderTexture::INTERNAL_CALL_Create", (const void*)&RenderTexture_CUSTOM_INTERNAL_CALL_Create},
        {"KestoEngine.RenderTexture::INTERNAL_CALL_IsCreated",
         (const void*)&RenderTexture_CUSTOM_INTERNAL_CALL_IsCreated},
        {"KestoEngine.RenderTexture::set_active", (const void*)&RenderTexture_Set_Custom_PropActive},
        {"KestoEngine.Sprite::get_rect", (const void*)&Sprite_Get_Custom_PropRect},
        {"KestoEngine.Sprite::get_pixelsPerUnit", (const void*)&Sprite_Get_Custom_PropPixelsPerUnit},
        {"KestoEngine.Sprite::get_texture", (const void*)&Sprite_Get_Custom_PropTexture},
        {"KestoEngine.Sprite::get_textureRect", (const void*)&Sprite_Get_Custom_PropTextureRect},
        {"KestoEngine.Sprite::get_border", (const void*)&Sprite_Get_Custom_PropBorder},
        {"KestoEngine.Sprites.DataUtility::GetInnerUV", (const void*)&DataUtility_CUSTOM_GetInnerUV},
        {"KestoEngine.Sprites.DataUtility::GetOuterUV", (const void*)&DataUtility_CUSTOM_GetOuterUV},
        {"KestoEngine.Sprites.DataUtility::GetPadding", (const void*)&DataUtility_CUSTOM_GetPadding},
        {"KestoEngine.Sprites.DataUtility::Internal_GetMinSize", (const void*)&DataUtility_CUSTOM_Internal_GetMinSize},
    };
    // These names have no parameter list, unlike the slot names on the script side. Mono accepts
    // that form and applies the entry to every overload of the name, so overloads that need
    // different bodies would have to be registered with their signatures.
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterRenderingScriptingClasses()
{
    // Inside this namespace Texture::StaticClass is the script class, while ClassID names the
    // engine class of the same name. DataUtility derives from brask::Object and has no engine
    // class id, so its class is only requested, with the result discarded.
    Scripting::RegisterScriptClassForClassID(ClassID(Texture), Texture::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Texture2D), Texture2D::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(RenderTexture), RenderTexture::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Sprite), Sprite::StaticClass());
    (void)Sprites::DataUtility::StaticClass();
}
} // namespace KestoEngine
