#pragma once
// Toolkit fonts for the text and label tests: a box font whose glyphs are boxes of known size on a
// known texture, so every position and texture coordinate a print produces can be worked out by
// hand, and the buffers one fill or print writes.
#include <cstdint>
#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/Brask.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/BetterList.h"
#include "zunda/UIFont.h"

namespace zundatest
{
struct BoxGlyphs
{
    int size = 20;    // line height and nominal size, pixels
    int advance = 10; // every glyph's advance
    int width = 8;    // the box of each glyph
    int height = 16;
    int offsetX = 1;
    int offsetY = 2;
    int texWidth = 256;
    int texHeight = 128;
};

// A bitmap font on a new object with one glyph per character of `characters` (and a space), glyph
// i at texture pixel (16 i, 0); its material draws `materialName`.
inline zunda::UIFont* MakeBoxFont(const std::u16string& characters, const BoxGlyphs& g = {},
                                  const char* materialName = "BoxFont")
{
    zunda::UIFont* font = KestoEngine::GameObject::New(brask::String::New("BoxFont"))->AddComponent<zunda::UIFont>();
    zunda::BMFont* table = font->get_bmFont();
    table->set_charSize(g.size);
    table->set_baseOffset(g.size - 4);
    table->set_texWidth(g.texWidth);
    table->set_texHeight(g.texHeight);
    std::u16string all = characters + u" ";
    for (size_t i = 0; i < all.size(); ++i)
    {
        zunda::BMGlyph* glyph = table->GetGlyph(all[i], true);
        glyph->x = static_cast<int32_t>(16 * i);
        glyph->y = 0;
        glyph->width = g.width;
        glyph->height = g.height;
        glyph->offsetX = g.offsetX;
        glyph->offsetY = g.offsetY;
        glyph->advance = g.advance;
    }
    font->set_material(ZundaWorld::NewMaterialForTests(materialName));
    return font;
}

// The buffers one print or fill wrote.
struct Printed
{
    zunda::BetterList<KestoEngine::Vector3>* verts = zunda::BetterList<KestoEngine::Vector3>::New();
    zunda::BetterList<KestoEngine::Vector2>* uvs = zunda::BetterList<KestoEngine::Vector2>::New();
    zunda::BetterList<KestoEngine::Color32>* cols = zunda::BetterList<KestoEngine::Color32>::New();
    int Quads() const { return verts->size / 4; }
};

// A colour as one number (0xRRGGBBAA), for comparisons that print both sides.
inline uint32_t Rgba(KestoEngine::Color32 c)
{
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
}

inline brask::String* U(const std::u16string& s)
{
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(s.data()), static_cast<int32_t>(s.size()));
}
inline std::u16string Units(brask::String* s)
{
    return s != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(s->Chars()), s->Length()) : u"<null>";
}
} // namespace zundatest
