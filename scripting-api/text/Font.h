#pragma once
// KestoEngine.Font: the script handle of the engine's font asset. Scripts ask a dynamic font to
// put characters into its glyph texture, read back where a cached character lies (CharacterInfo),
// and set a callback that the engine invokes, by name through InvokeTextureRebuilt_Internal, each
// time the font's glyph texture was rebuilt (earlier character information is stale then).
#include <cstdint>

#include "scripting-api/core/Object.h"
#include "scripting-api/math/Shapes.h" // Rect
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Material;

enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};

// Where one cached character lies: its texture rectangle, its quad relative to the pen (x to the
// left edge, y to the top edge upwards from the line top, negative height) and its advance.
struct CharacterInfo
{
    BRASK_STRUCT(CharacterInfo)
    int32_t index; // the character code
    Rect uv;
    Rect vert;
    float width;
    int32_t size;
    FontStyle style;
    bool flipped; // stored transposed in the texture
};

class Font : public Object
{
    BRASK_CLASS(Font, Object)
public:
    // Invoked after the font's glyph texture was rebuilt.
    class FontTextureRebuildCallback : public System::MulticastDelegate
    {
        BRASK_CLASS(FontTextureRebuildCallback, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
        // A delegate calling the named method without arguments of `target`.
        static FontTextureRebuildCallback* Create(brask::Object* target, const char* methodName);
    };

    brask::Ref<FontTextureRebuildCallback> m_FontTextureRebuildCallback;

    Material* get_material();
    brask::Array<brask::Ref<brask::String>>* get_fontNames();
    // True for a font whose glyphs are rendered at run time.
    bool get_dynamic();
    int32_t get_fontSize();
    // Whether the font has the character (at its own size, normal style).
    bool HasCharacter(char16_t c);
    // Puts every character of `characters` into the glyph texture at that size and style.
    void RequestCharactersInTexture(brask::String* characters) { RequestCharactersInTexture(characters, 0); }
    void RequestCharactersInTexture(brask::String* characters, int32_t size)
    {
        RequestCharactersInTexture(characters, size, FontStyle::Normal);
    }
    void RequestCharactersInTexture(brask::String* characters, int32_t size, FontStyle style);
    // False, `info` untouched, when the character is not in the texture at that size and style.
    bool GetCharacterInfo(char16_t ch, CharacterInfo* info) { return GetCharacterInfo(ch, info, 0); }
    bool GetCharacterInfo(char16_t ch, CharacterInfo* info, int32_t size)
    {
        return GetCharacterInfo(ch, info, size, FontStyle::Normal);
    }
    bool GetCharacterInfo(char16_t ch, CharacterInfo* info, int32_t size, FontStyle style);

    FontTextureRebuildCallback* get_textureRebuildCallback() { return m_FontTextureRebuildCallback.Get(); }
    void set_textureRebuildCallback(FontTextureRebuildCallback* value) { m_FontTextureRebuildCallback = value; }
    // Called by the engine after a rebuild: invokes the callback when one is set.
    void InvokeTextureRebuilt_Internal();
};

// The native bodies of the font's internal calls (before the runtime starts), and the class under
// the engine's font class id (once it runs).
void RegisterFontInternalCalls();
void RegisterFontScriptingClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::FontStyle)
