#pragma once
// A dynamic font over the bytes of DejaVu Sans with a fresh cache texture, woken as the loader
// wakes it, with the line metrics of the face at its size set (line height and ascent).
#include <fstream>
#include <iterator>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"

inline Font* MakeDejaVuFont(int fontSize, float lineSpacing, float ascent)
{
    auto* font = static_cast<Font*>(Object::Produce(ClassID(Font)));
    font->SetTexture(static_cast<Texture*>(Object::Produce(ClassID(Texture2D))));
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(fontSize);
    font->SetLineSpacing(lineSpacing);
    font->SetAscent(ascent);
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->GetFontNames() = {"DejaVu Sans"};
    font->AwakeFromLoad(kDidLoadFromDisk);
    return font;
}
