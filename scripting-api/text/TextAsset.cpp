// Script side of KestoEngine.TextAsset: both properties are internal calls, resolved on first use.
#include "scripting-api/text/TextAsset.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
// Both slots return a plain object handle, which the getters cast to the type they declare; the
// native bodies must therefore return a string and a byte array respectively.
ICallSlot<Handle (*)(Handle)> s_GetText{nullptr, "KestoEngine.TextAsset::get_text()"};
ICallSlot<Handle (*)(Handle)> s_GetBytes{nullptr, "KestoEngine.TextAsset::get_bytes()"};
} // namespace

brask::String* TextAsset::get_text()
{
    return static_cast<brask::String*>(s_GetText.Get()(this));
}

brask::Array<uint8_t>* TextAsset::get_bytes()
{
    return static_cast<brask::Array<uint8_t>*>(s_GetBytes.Get()(this));
}

void TextAsset::Register(brask::ClassBuilder<TextAsset>& c)
{
    // ToString is registered as well and returns get_text(), so converting the asset to a string
    // gives its contents.
    c.Name("KestoEngine", "TextAsset", brask::kEngineImage)
        .Method("get_text", &TextAsset::get_text)
        .Method("get_bytes", &TextAsset::get_bytes)
        .Method("ToString", &TextAsset::ToString);
}
} // namespace KestoEngine
