// Fuzz target: the glyph table a toolkit bitmap font brings with its asset, as the font reads it:
// line height, base and texture size, and the saved glyph list with its kerning lists exactly as
// stored (empty entries, a code twice, odd kerning lists and any numbers included); the index by
// code is rebuilt from it on the first lookup. Then the font is trimmed to its sprite's paddings
// and fixed texts with colour codes and symbols are measured, wrapped and printed with it.
//
// An input: four 16-bit little-endian numbers (line height, base, texture width and height), then
// glyph records: a flag byte (bit 0: an empty entry, nothing else follows), the 16-bit code, seven
// 16-bit signed numbers (x, y, width, height, offset x, offset y, advance), a kerning count byte and
// that many 16-bit signed entries. Seeds: the tables of the toolkit tests' box font writer.
#include <cstdio>
#include <cstring>

#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/zunda/ZundaTextFuzzEntry.h"
#include "tests/zunda/TestFonts.h"
#include "zunda/BMFont.h"
#include "zunda/UIFont.h"

namespace
{
size_t g_Tables = 0; // inputs whose table held a glyph

struct Reader
{
    const uint8_t* data;
    size_t size, at = 0;
    bool More() const { return at < size; }
    int32_t Int16()
    {
        uint16_t v = 0;
        if (at + 2 <= size)
            v = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
        at += 2;
        return static_cast<int16_t>(v);
    }
    uint8_t Byte() { return at < size ? data[at++] : (at++, 0); }
};

void Put16(std::vector<uint8_t>& out, int32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The table of `font` written in the input's form.
std::vector<uint8_t> Encode(zunda::BMFont* table)
{
    std::vector<uint8_t> out;
    for (int32_t v : {table->mSize, table->mBase, table->mWidth, table->mHeight})
        Put16(out, v);
    for (int32_t i = 0; i < table->mSaved->get_Count(); ++i)
    {
        zunda::BMGlyph* g = table->mSaved->get_Item(i).Get();
        out.push_back(g == nullptr ? 1 : 0);
        if (g == nullptr)
            continue;
        for (int32_t v : {g->index, g->x, g->y, g->width, g->height, g->offsetX, g->offsetY, g->advance})
            Put16(out, v);
        const int32_t kerning = g->kerning != nullptr ? g->kerning->get_Count() : 0;
        out.push_back(static_cast<uint8_t>(kerning));
        for (int32_t k = 0; k < kerning; ++k)
            Put16(out, g->kerning->get_Item(k));
    }
    return out;
}

std::vector<uint8_t> g_Original; // the entry font's own table, put back after each input
} // namespace

void KestoFuzzInitialize()
{
    ZundaTextFuzzInitialize();
    g_Original = Encode(ZundaFuzzFont()->get_bmFont());
}

static void Load(zunda::BMFont* table, const uint8_t* data, size_t size)
{
    Reader in{data, size};
    table->Clear();
    table->mSize = in.Int16();
    table->mBase = in.Int16();
    table->mWidth = in.Int16();
    table->mHeight = in.Int16();
    while (in.More())
    {
        if (in.Byte() & 1)
        {
            table->mSaved->Add(brask::Ref<zunda::BMGlyph>());
            continue;
        }
        zunda::BMGlyph* g = zunda::BMGlyph::New();
        g->index = static_cast<uint16_t>(in.Int16());
        g->x = in.Int16();
        g->y = in.Int16();
        g->width = in.Int16();
        g->height = in.Int16();
        g->offsetX = in.Int16();
        g->offsetY = in.Int16();
        g->advance = in.Int16();
        const int kerning = in.Byte();
        if (kerning > 0)
        {
            g->kerning = zunda::BMGlyph::KerningList::New();
            for (int k = 0; k < kerning; ++k)
                g->kerning->Add(in.Int16());
        }
        table->mSaved->Add(g);
    }
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    zunda::UIFont* font = ZundaFuzzFont();
    zunda::BMFont* table = font->get_bmFont();
    Load(table, data, size);
    if (table->get_glyphCount() > 0)
        ++g_Tables;
    font->MarkAsDirty();
    font->Trim();
    for (const char16_t* text :
         {u"abc [ff0000]def[-]\nz:)z", u"0123456789 0123456789 0123456789", u"b a\u00e9::\u6f22"})
        ZundaFuzzText(text);
    Load(table, g_Original.data(), g_Original.size());
    font->MarkAsDirty();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds = {g_Original};
    zundatest::BoxGlyphs narrow;
    narrow.size = 12;
    narrow.advance = 6;
    narrow.width = 5;
    narrow.height = 11;
    narrow.offsetX = -1;
    seeds.push_back(Encode(zundatest::MakeBoxFont(u"ab[]-:)", narrow)->get_bmFont()));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_Tables > 0 && ZundaFuzzPrintedTexts() > 0)
        return true;
    std::fprintf(stderr, "%zu inputs gave a glyph table, %zu texts printed\n", g_Tables, ZundaFuzzPrintedTexts());
    return false;
}
