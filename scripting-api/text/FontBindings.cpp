// Native bodies of KestoEngine.Font: they unwrap the handle and call the engine font's glyph
// cache and lookups.
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/Font.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

::Font& FontOf(Handle self)
{
    // The wrapper yields a reference, so the bodies below use the font without a null check of
    // their own.
    return ReadOnlyScriptingObjectOfType<::Font>(self).GetReference();
}

Handle Font_Get_Custom_PropMaterial(Handle self)
{
    return Scripting::ScriptingWrapperFor(static_cast<Material*>(FontOf(self).GetMaterial()));
}
Handle Font_Get_Custom_PropFontNames(Handle self)
{
    // Bound by reference to avoid copying the vector of strings; it is read only within this call.
    const std::vector<std::string>& names = FontOf(self).GetFontNames();
    // Sized from the list up front, so a font without names gives an empty array and not null. The
    // strings are new objects on each call, which makes repeated reads of the property allocate.
    auto* array = brask::Array<brask::Ref<brask::String>>::New(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        array->Data()[i] = brask::String::New(names[i]);
    return array;
}
bool Font_Get_Custom_PropDynamic(Handle self)
{
    return FontOf(self).IsDynamic();
}
int32_t Font_Get_Custom_PropFontSize(Handle self)
{
    return FontOf(self).GetFontSize();
}
bool Font_CUSTOM_HasCharacter(Handle self, char16_t c)
{
    // Size 0 with the normal style asks about the font's own size, so the answer says nothing
    // about a bold or a larger variant.
    return FontOf(self).HasCharacter(static_cast<UInt16>(c), 0, kFontStyleNormal);
}
void Font_CUSTOM_RequestCharactersInTexture(Handle self, brask::String* characters, int32_t size, K::FontStyle style)
{
    ::Font& font = FontOf(self);
    // A null string asks for nothing and is dropped before its characters and length are read. The
    // handle has already been unwrapped by then.
    if (characters == nullptr)
        return;
    // Read in place: a label asks for its characters each time it is filled.
    font.CacheFontForText(reinterpret_cast<const UInt16*>(characters->Chars()), characters->Length(), size,
                          static_cast<unsigned>(style));
}
bool Font_CUSTOM_GetCharacterInfo(Handle self, char16_t ch, K::CharacterInfo* info, int32_t size, K::FontStyle style)
{
    ::Font::ScriptCharacterInfo found;
    // The lookup fills a local first. On a miss the function leaves before touching `info`, which
    // keeps the caller's record as it was.
    if (!FontOf(self).GetCharacterInfo(static_cast<UInt16>(ch), size, static_cast<unsigned>(style), found))
        return false;
    info->index = ch;
    // Size and style repeat the request rather than a resolved value: a query with size 0 reports
    // size 0, not the font's actual size.
    info->size = size;
    info->style = style;
    // The engine and script rectangles are separate types, so they are converted member by member.
    info->uv = K::Rect(found.uv.x, found.uv.y, found.uv.width, found.uv.height);
    info->vert = K::Rect(found.vert.x, found.vert.y, found.vert.width, found.vert.height);
    info->width = found.width;
    info->flipped = found.flipped;
    return true;
}
} // namespace

namespace KestoEngine
{
void RegisterFontInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    // The names carry no parameter list, unlike the slot signatures on the script side. Mono
    // accepts this form for a method whose name needs no overload to tell it apart, and the
    // shorter overloads never reach native code. A new internal call needs a row here as well as a
    // slot.
    static const Entry kEntries[] = {
        {"KestoEngine.Font::get_material", (const void*)&Font_Get_Custom_PropMaterial},
        {"KestoEngine.Font::get_fontNames", (const void*)&Font_Get_Custom_PropFontNames},
        {"KestoEngine.Font::get_dynamic", (const void*)&Font_Get_Custom_PropDynamic},
        {"KestoEngine.Font::get_fontSize", (const void*)&Font_Get_Custom_PropFontSize},
        {"KestoEngine.Font::HasCharacter", (const void*)&Font_CUSTOM_HasCharacter},
        {"KestoEngine.Font::RequestCharactersInTexture", (const void*)&Font_CUSTOM_RequestCharactersInTexture},
        {"KestoEngine.Font::GetCharacterInfo", (const void*)&Font_CUSTOM_GetCharacterInfo},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterFontScriptingClasses()
{
    // Only Font is tied to an engine class id. The two StaticClass calls after it are made for
    // their effect and their results are dropped, since the character record and the delegate have
    // no engine object behind them.
    Scripting::RegisterScriptClassForClassID(ClassID(Font), Font::StaticClass());
    (void)CharacterInfo::StaticClass();
    (void)Font::FontTextureRebuildCallback::StaticClass();
}
} // namespace KestoEngine
