#pragma once
// A bitmap font of the letters a-z and the space for the benchmarks that print text: 10 pixels
// each, 20 high (no texture: only the glyph table is read).
#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIFont.h"

inline zunda::UIFont* LetterFont()
{
    zunda::UIFont* font = KestoEngine::GameObject::New(brask::String::New("Letters"))->AddComponent<zunda::UIFont>();
    zunda::BMFont* table = font->get_bmFont();
    table->set_charSize(20);
    table->set_baseOffset(16);
    table->set_texWidth(512);
    table->set_texHeight(64);
    const std::u16string characters = u"abcdefghijklmnopqrstuvwxyz ";
    for (size_t i = 0; i < characters.size(); ++i)
    {
        zunda::BMGlyph* glyph = table->GetGlyph(characters[i], true);
        glyph->x = static_cast<int32_t>(16 * i);
        glyph->width = 8;
        glyph->height = 16;
        glyph->offsetX = 1;
        glyph->offsetY = 2;
        glyph->advance = 10;
    }
    return font;
}
