// Script side of KestoEngine.Font: one internal call per engine operation, resolved on first use;
// the rebuild callback is script state of its own.
#include "scripting-api/text/Font.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/rendering/Material.h"

// Forwards the Font operations to native code through lazily resolved slots and describes the
// font's script classes to the runtime. Each forwarding method fetches its slot's function
// pointer, passes `this` first and casts a returned object to the declared type. The rebuild
// callback takes the opposite direction: the engine calls InvokeTextureRebuilt_Internal, which
// runs the delegate held in m_FontTextureRebuildCallback. RegisterFontClasses at the end is the
// entry point through which the library pulls in the Font class.
BRASK_ENUM_REGISTER(KestoEngine::FontStyle)
{
    c.Name("KestoEngine", "FontStyle", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using Str = brask::String*;

// Adjacent string literals join here, so "Font::get_dynamic()" becomes
// "KestoEngine.Font::get_dynamic()". The pointer starts null and is obtained through Get(), so
// call sites must go through Get() rather than read the slot.
#define KESTO_FONT_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// The function type and the signature text describe the same call separately, and the compiler
// can't compare them. A changed parameter has to be changed in both, and in the native body too.
KESTO_FONT_ICALL(s_GetMaterial, Handle (*)(Handle), "Font::get_material()")
KESTO_FONT_ICALL(s_GetFontNames, Handle (*)(Handle), "Font::get_fontNames()")
KESTO_FONT_ICALL(s_GetDynamic, bool (*)(Handle), "Font::get_dynamic()")
KESTO_FONT_ICALL(s_GetFontSize, int32_t (*)(Handle), "Font::get_fontSize()")
KESTO_FONT_ICALL(s_HasCharacter, bool (*)(Handle, char16_t), "Font::HasCharacter(char)")
KESTO_FONT_ICALL(s_Request, void (*)(Handle, Str, int32_t, FontStyle),
                 "Font::RequestCharactersInTexture(string,int,KestoEngine.FontStyle)")
KESTO_FONT_ICALL(s_GetCharacterInfo, bool (*)(Handle, char16_t, CharacterInfo*, int32_t, FontStyle),
                 "Font::GetCharacterInfo(char,KestoEngine.CharacterInfo&,int,KestoEngine.FontStyle)")
#undef KESTO_FONT_ICALL
} // namespace

Material* Font::get_material()
{
    return static_cast<Material*>(s_GetMaterial.Get()(this));
}
brask::Array<brask::Ref<brask::String>>* Font::get_fontNames()
{
    return static_cast<brask::Array<brask::Ref<brask::String>>*>(s_GetFontNames.Get()(this));
}
bool Font::get_dynamic()
{
    return s_GetDynamic.Get()(this);
}
int32_t Font::get_fontSize()
{
    return s_GetFontSize.Get()(this);
}
bool Font::HasCharacter(char16_t c)
{
    return s_HasCharacter.Get()(this, c);
}
// The shorter overloads in the header end here, with size 0 and FontStyle::Normal filled in, so
// one internal call serves all three forms.
void Font::RequestCharactersInTexture(brask::String* characters, int32_t size, FontStyle style)
{
    s_Request.Get()(this, characters, size, style);
}
// `info` is handed on as a raw pointer and written by the native body only on success, so read it
// only after a true result.
bool Font::GetCharacterInfo(char16_t ch, CharacterInfo* info, int32_t size, FontStyle style)
{
    return s_GetCharacterInfo.Get()(this, ch, info, size, style);
}

void Font::InvokeTextureRebuilt_Internal()
{
    // With no callback set a rebuild passes silently. Setting the property to null is therefore
    // the way to stop listening.
    if (m_FontTextureRebuildCallback != nullptr)
        m_FontTextureRebuildCallback->Invoke();
}

Font::FontTextureRebuildCallback* Font::FontTextureRebuildCallback::Create(brask::Object* target,
                                                                           const char* methodName)
{
    // The lookup starts from the target's runtime class and asks for a method with 0 parameters,
    // matching Invoke, which passes no arguments. `target` must not be null, because its class is
    // read here.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 0);
    return static_cast<FontTextureRebuildCallback*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void Font::FontTextureRebuildCallback::Register(brask::ClassBuilder<FontTextureRebuildCallback>& c)
{
    // The plus sign is the runtime's separator for a nested type: the delegate is declared inside
    // Font.
    c.Name("KestoEngine", "Font+FontTextureRebuildCallback", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &FontTextureRebuildCallback::Invoke);
}

void CharacterInfo::Register(brask::ClassBuilder<CharacterInfo>& c)
{
    c.Name("KestoEngine", "CharacterInfo", brask::kEngineImage)
        .Field("index", &CharacterInfo::index)
        .Field("uv", &CharacterInfo::uv)
        .Field("vert", &CharacterInfo::vert)
        .Field("width", &CharacterInfo::width)
        .Field("size", &CharacterInfo::size)
        .Field("style", &CharacterInfo::style)
        .Field("flipped", &CharacterInfo::flipped);
}

// Only the three-argument RequestCharactersInTexture is registered, and brask::Overload is needed
// to pick it out of the three C++ overloads.
void Font::Register(brask::ClassBuilder<Font>& c)
{
    using Self = Font;
    // GetCharacterInfo's information goes out through a pointer, which the runtime's thunks do
    // not carry; scripts written in C++ call it directly.
    c.Name("KestoEngine", "Font", brask::kEngineImage)
        .Field("m_FontTextureRebuildCallback", &Self::m_FontTextureRebuildCallback, BRASK_FIELD_PRIVATE)
        .Method("get_material", &Self::get_material)
        .Method("get_fontNames", &Self::get_fontNames)
        .Method("get_dynamic", &Self::get_dynamic)
        .Method("get_fontSize", &Self::get_fontSize)
        .Method("HasCharacter", &Self::HasCharacter)
        .Method("RequestCharactersInTexture",
                brask::Overload<void(brask::String*, int32_t, FontStyle)>(&Self::RequestCharactersInTexture))
        .Method("get_textureRebuildCallback", &Self::get_textureRebuildCallback)
        .Method("set_textureRebuildCallback", &Self::set_textureRebuildCallback)
        .Method("InvokeTextureRebuilt_Internal", &Self::InvokeTextureRebuilt_Internal);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterFontClasses()
{
    brask::ClassOf<Font>();
}
} // namespace KestoEngine
