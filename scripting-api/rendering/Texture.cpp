// Script side of the texture handles: constructors, overloads and default arguments, and one
// internal call per engine operation, resolved on first use.
#include "scripting-api/rendering/Texture.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/input/Input.h" // QualitySettings.activeColorSpace

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

// The type argument may contain commas because they sit inside the parentheses of the function
// type, which the preprocessor does not split. The signature is pasted after "KestoEngine." by
// string literal joining, so a typing error in it goes unnoticed by the compiler and shows only
// when the slot is resolved.
#define KESTO_TEXTURE_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
KESTO_TEXTURE_ICALL(s_GetWidth, int32_t (*)(Handle), "Texture::Internal_GetWidth(KestoEngine.Texture)")
KESTO_TEXTURE_ICALL(s_GetHeight, int32_t (*)(Handle), "Texture::Internal_GetHeight(KestoEngine.Texture)")
KESTO_TEXTURE_ICALL(s_SetFilterMode, void (*)(Handle, FilterMode), "Texture::set_filterMode(KestoEngine.FilterMode)")
KESTO_TEXTURE_ICALL(
    s_Create2D, void (*)(Handle, int32_t, int32_t, TextureFormat, bool, bool, intptr_t),
    "Texture2D::Internal_Create(KestoEngine.Texture2D,int,int,KestoEngine.TextureFormat,bool,bool,intptr)")
KESTO_TEXTURE_ICALL(s_WhiteTexture, Handle (*)(), "Texture2D::get_whiteTexture()")
KESTO_TEXTURE_ICALL(s_SetPixel, void (*)(Handle, int32_t, int32_t, Color*),
                    "Texture2D::INTERNAL_CALL_SetPixel(KestoEngine.Texture2D,int,int,KestoEngine.Color&)")
KESTO_TEXTURE_ICALL(s_GetPixelBilinear, Color (*)(Handle, float, float), "Texture2D::GetPixelBilinear(single,single)")
KESTO_TEXTURE_ICALL(s_Apply, void (*)(Handle, bool, bool), "Texture2D::Apply(bool,bool)")
KESTO_TEXTURE_ICALL(s_ReadPixels, void (*)(Handle, Rect*, int32_t, int32_t, bool),
                    "Texture2D::INTERNAL_CALL_ReadPixels(KestoEngine.Texture2D,KestoEngine.Rect&,int,int,bool)")
KESTO_TEXTURE_ICALL(s_CreateRT, void (*)(Handle),
                    "RenderTexture::Internal_CreateRenderTexture(KestoEngine.RenderTexture)")
KESTO_TEXTURE_ICALL(s_RTGetWidth, int32_t (*)(Handle), "RenderTexture::Internal_GetWidth(KestoEngine.RenderTexture)")
KESTO_TEXTURE_ICALL(s_RTSetWidth, void (*)(Handle, int32_t),
                    "RenderTexture::Internal_SetWidth(KestoEngine.RenderTexture,int)")
KESTO_TEXTURE_ICALL(s_RTGetHeight, int32_t (*)(Handle), "RenderTexture::Internal_GetHeight(KestoEngine.RenderTexture)")
KESTO_TEXTURE_ICALL(s_RTSetHeight, void (*)(Handle, int32_t),
                    "RenderTexture::Internal_SetHeight(KestoEngine.RenderTexture,int)")
KESTO_TEXTURE_ICALL(s_RTSetSRGB, void (*)(Handle, bool),
                    "RenderTexture::Internal_SetSRGBReadWrite(KestoEngine.RenderTexture,bool)")
KESTO_TEXTURE_ICALL(s_RTSetDepth, void (*)(Handle, int32_t), "RenderTexture::set_depth(int)")
KESTO_TEXTURE_ICALL(s_RTSetFormat, void (*)(Handle, RenderTextureFormat),
                    "RenderTexture::set_format(KestoEngine.RenderTextureFormat)")
KESTO_TEXTURE_ICALL(s_RTCreate, bool (*)(Handle), "RenderTexture::INTERNAL_CALL_Create(KestoEngine.RenderTexture)")
KESTO_TEXTURE_ICALL(s_RTIsCreated, bool (*)(Handle),
                    "RenderTexture::INTERNAL_CALL_IsCreated(KestoEngine.RenderTexture)")
KESTO_TEXTURE_ICALL(s_RTSetActive, void (*)(Handle), "RenderTexture::set_active(KestoEngine.RenderTexture)")
#undef KESTO_TEXTURE_ICALL
} // namespace

// ---- Texture ----
int32_t Texture::Internal_GetWidth(Texture* texture)
{
    return s_GetWidth.Get()(texture);
}
int32_t Texture::Internal_GetHeight(Texture* texture)
{
    return s_GetHeight.Get()(texture);
}
// Virtual, so a call through a Texture pointer to a render texture runs RenderTexture's override
// and its own internal call instead of this one.
int32_t Texture::get_width()
{
    return Internal_GetWidth(this);
}
void Texture::set_width(int32_t)
{
    // There is no internal call behind the base setter. Code that holds a Texture pointer must
    // know it has a render texture before setting a size, or be ready for this exception.
    brask::RaiseByName("System", "Exception", "not implemented");
}
int32_t Texture::get_height()
{
    return Internal_GetHeight(this);
}
void Texture::set_height(int32_t)
{
    brask::RaiseByName("System", "Exception", "not implemented");
}
void Texture::set_filterMode(FilterMode value)
{
    s_SetFilterMode.Get()(this, value);
}

// ---- Texture2D ----
void Texture2D::Ctor(int32_t width, int32_t height)
{
    // The arguments after the format are mipmap true, linear false (so the stored colour space is
    // sRGB) and a native texture value of 0. The four-argument constructor differs only in letting
    // the caller choose format and mipmap.
    Internal_Create(this, width, height, TextureFormat::ARGB32, true, false, 0);
}
void Texture2D::Ctor(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Internal_Create(this, width, height, format, mipmap, false, 0);
}
Texture2D* Texture2D::New(int32_t width, int32_t height)
{
    // NewObject is followed by an explicit Ctor call, the two steps of a script's new expression.
    // The engine texture is made and tied to the object only inside Ctor, so an object without
    // that call has nothing for the other members to work on.
    Texture2D* t = brask::NewObject<Texture2D>();
    t->Ctor(width, height);
    return t;
}
Texture2D* Texture2D::New(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Texture2D* t = brask::NewObject<Texture2D>();
    t->Ctor(width, height, format, mipmap);
    return t;
}
void Texture2D::Internal_Create(Texture2D* self, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex)
{
    // The slot passes the script enum by value while the native body takes an int32_t. This fits
    // because TextureFormat is declared with int32_t as its underlying type; the declaration must
    // keep it.
    s_Create2D.Get()(self, width, height, format, mipmap, linear, nativeTex);
}
Texture2D* Texture2D::get_whiteTexture()
{
    // Static, so no handle is passed. The cast is unchecked and relies on the native side wrapping
    // a Texture2D.
    return static_cast<Texture2D*>(s_WhiteTexture.Get()());
}
void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    // The internal call takes the colour by reference, so it gets the address of this function's
    // own parameter. That address is valid only until the call returns.
    s_SetPixel.Get()(this, x, y, &color);
}
Color Texture2D::GetPixelBilinear(float u, float v)
{
    return s_GetPixelBilinear.Get()(this, u, v);
}
void Texture2D::Apply()
{
    // The defaults: update the mip maps and keep the texture readable, so that pixel access can go
    // on afterwards.
    Apply(true, false);
}
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    s_Apply.Get()(this, updateMipmaps, makeNoLongerReadable);
}
void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY)
{
    // The final true asks for the mip maps to be recalculated; scripts get no choice here, as the
    // registered overload has three parameters. The rectangle goes by address and is still in
    // floats, which the native body cuts to whole pixels.
    s_ReadPixels.Get()(this, &source, destX, destY, true);
}

// ---- RenderTexture ----
void RenderTexture::Ctor(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
{
    // This must come first. It creates the engine render texture and connects it to this object,
    // and each setter below looks that engine object up through the handle; called earlier, they
    // would find none.
    Internal_CreateRenderTexture(this);
    // Through the virtual setters, which this class overrides.
    set_width(width);
    set_height(height);
    // The value is a number of bits that the native body maps to a buffer format: 0 gives no depth
    // buffer, 16 a 16-bit one and 24 a 24-bit one.
    set_depth(depth);
    set_format(format);
    // Conversion is switched on only when the project works in linear colour space. The setting is
    // read once, at construction, so a render texture made earlier does not follow a later change.
    Internal_SetSRGBReadWrite(this, QualitySettings::get_activeColorSpace() == ColorSpace::Linear);
}
RenderTexture* RenderTexture::New(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
{
    // After this returns the size, depth and format are set, but Create has not been called from
    // here.
    RenderTexture* t = brask::NewObject<RenderTexture>();
    t->Ctor(width, height, depth, format);
    return t;
}
void RenderTexture::Internal_CreateRenderTexture(RenderTexture* self)
{
    s_CreateRT.Get()(self);
}
int32_t RenderTexture::Internal_GetWidth(RenderTexture* texture)
{
    return s_RTGetWidth.Get()(texture);
}
void RenderTexture::Internal_SetWidth(RenderTexture* texture, int32_t value)
{
    s_RTSetWidth.Get()(texture, value);
}
int32_t RenderTexture::Internal_GetHeight(RenderTexture* texture)
{
    return s_RTGetHeight.Get()(texture);
}
void RenderTexture::Internal_SetHeight(RenderTexture* texture, int32_t value)
{
    s_RTSetHeight.Get()(texture, value);
}
void RenderTexture::Internal_SetSRGBReadWrite(RenderTexture* texture, bool sRGB)
{
    s_RTSetSRGB.Get()(texture, sRGB);
}
int32_t RenderTexture::get_width()
{
    // Goes to the render texture's own size call, whose native body reads GetWidth, where the base
    // class reads GetDataWidth.
    return Internal_GetWidth(this);
}
void RenderTexture::set_width(int32_t value)
{
    Internal_SetWidth(this, value);
}
int32_t RenderTexture::get_height()
{
    return Internal_GetHeight(this);
}
void RenderTexture::set_height(int32_t value)
{
    Internal_SetHeight(this, value);
}
// Unlike the size setters this is not virtual and has no static Internal_ step between; it calls
// its slot directly, as set_format does.
void RenderTexture::set_depth(int32_t value)
{
    s_RTSetDepth.Get()(this, value);
}
void RenderTexture::set_format(RenderTextureFormat value)
{
    s_RTSetFormat.Get()(this, value);
}
bool RenderTexture::INTERNAL_CALL_Create(RenderTexture* self)
{
    return s_RTCreate.Get()(self);
}
bool RenderTexture::INTERNAL_CALL_IsCreated(RenderTexture* self)
{
    return s_RTIsCreated.Get()(self);
}
bool RenderTexture::Create()
{
    return INTERNAL_CALL_Create(this);
}
bool RenderTexture::IsCreated()
{
    return INTERNAL_CALL_IsCreated(this);
}
// Static, and the handle passed is the argument, not an object the call is made on. Null is a
// valid value and is handed on unchanged.
void RenderTexture::set_active(RenderTexture* value)
{
    s_RTSetActive.Get()(value);
}

// ---- Registration ----
void Texture::Register(brask::ClassBuilder<Texture>& c)
{
    // The name strings are matched to member functions by hand, so renaming a member needs the
    // string looked at as well. The size members listed here are the virtual ones that
    // RenderTexture registers again for its overrides.
    c.Name("KestoEngine", "Texture", brask::kEngineImage)
        .Method("get_width", &Texture::get_width)
        .Method("set_width", &Texture::set_width)
        .Method("get_height", &Texture::get_height)
        .Method("set_height", &Texture::set_height)
        .Method("set_filterMode", &Texture::set_filterMode);
}

void Texture2D::Register(brask::ClassBuilder<Texture2D>& c)
{
    using Self = Texture2D;
    // Ctor and Apply are overloaded, so their plain addresses would be ambiguous; Overload picks
    // one by its parameter list. Both Apply overloads are registered under the same name and
    // differ only in parameters.
    c.Name("KestoEngine", "Texture2D", brask::kEngineImage)
        .Constructor(brask::Overload<void(int32_t, int32_t)>(&Self::Ctor))
        .Constructor(brask::Overload<void(int32_t, int32_t, TextureFormat, bool)>(&Self::Ctor))
        .Method("get_whiteTexture", &Self::get_whiteTexture)
        .Method("SetPixel", &Self::SetPixel)
        .Method("GetPixelBilinear", &Self::GetPixelBilinear)
        .Method("Apply", brask::Overload<void()>(&Self::Apply))
        .Method("Apply", brask::Overload<void(bool, bool)>(&Self::Apply))
        .Method("ReadPixels", &Self::ReadPixels);
}

void RenderTexture::Register(brask::ClassBuilder<RenderTexture>& c)
{
    using Self = RenderTexture;
    // A single constructor is registered, so its address needs no Overload. The Internal_ and
    // INTERNAL_CALL_ helpers have no entries; the members above call them directly.
    c.Name("KestoEngine", "RenderTexture", brask::kEngineImage)
        .Constructor(&Self::Ctor)
        .Method("get_width", brask::Overload<int32_t()>(&Self::get_width))
        .Method("set_width", brask::Overload<void(int32_t)>(&Self::set_width))
        .Method("get_height", brask::Overload<int32_t()>(&Self::get_height))
        .Method("set_height", brask::Overload<void(int32_t)>(&Self::set_height))
        .Method("set_depth", &Self::set_depth)
        .Method("set_format", &Self::set_format)
        .Method("Create", &Self::Create)
        .Method("IsCreated", &Self::IsCreated)
        .Method("set_active", &Self::set_active);
}
} // namespace KestoEngine

// EnumOf<int32_t> repeats the underlying type from the enum's declaration. The two must stay
// equal, since the values cross the internal calls as 32-bit integers.
BRASK_ENUM_REGISTER(KestoEngine::FilterMode)
{
    c.Name("KestoEngine", "FilterMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::RenderTextureFormat)
{
    c.Name("KestoEngine", "RenderTextureFormat", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::TextureFormat)
{
    c.Name("KestoEngine", "TextureFormat", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterTextureClasses()
{
    // The results are dropped, so the calls count only for what ClassOf does. A class added to
    // this file needs a line here to be part of the registration.
    brask::ClassOf<Texture>();
    brask::ClassOf<Texture2D>();
    brask::ClassOf<RenderTexture>();
}
} // namespace KestoEngine
